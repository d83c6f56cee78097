#pragma once
// What the text-box tool does to the text boxes of the printed pages, without windows: arming and dragging out a
// new box, selecting a box for typing or for a drag of one of its handles (a corner resizes it, the centre moves
// it), choosing its font, deleting, copying and pasting it on the current page or on every other page. Each of
// these is one undo step of the drill; a press on a handle that moved nothing leaves no step.
//
// The drill page holds the boxes' native text controls, the copied box and the settings a new box takes; the
// editor reaches them through its Page. States: armed (a drag on the page makes a box), selected (typing goes
// into the box), dragging (a handle follows the mouse), idle.

#include "sets/DrillTextCtrlObj.h"
#include "sets/SetSubsetCount.h"

#include <wx/gdicmn.h>

#include <memory>
#include <optional>

namespace qvt::edits {
class EditCommit;
}

namespace qvt::printing {

class TextBoxEditor {
public:
    // What the editor asks of the drill page.
    class Page {
    public:
        virtual ~Page() = default;
        // A height in page pixels as field units.
        virtual float PixelsToField(float pixels) = 0;
        // The settings (no text) a newly drawn box takes; empty until the first box.
        virtual const std::optional<DrillTextCtrlObj>& GetDefaults() = 0;
        virtual void StoreDefaults(const DrillTextCtrlObj& box) = 0;
        // The copied box with its text, and the moment it was copied at.
        virtual const std::optional<DrillTextCtrlObj>& GetCopied() = 0;
        virtual SetSubsetCount GetCopiedMoment() = 0;
        virtual void StoreCopied(const DrillTextCtrlObj& box, const SetSubsetCount& moment) = 0;
        // The square drawn from the press to the mouse while a new box is dragged out.
        virtual void ShowCreationSquare(bool show) = 0;
        // Places the boxes' controls on their boxes again (and hides them).
        virtual void LayoutTextBoxes() = 0;
        virtual void TakeFocus() = 0;
        virtual void Redraw() = 0;
    };

    explicit TextBoxEditor(Page& page);
    ~TextBoxEditor();

    bool IsCreating() const { return m_creating; }
    bool IsDragging() const { return m_dragging; }
    // New Text Box: the next drag on the page makes a box.
    void ArmCreation() { m_creating = true; }
    // Whether the selected box still lives in the subset it was selected in (it may have gone by an undo).
    bool HasSelection();
    DrillTextCtrlObj* GetSelection() { return HasSelection() ? m_selected : nullptr; }
    int GetSelectedHandle() const { return m_handle; }

    // Selects a box of the current subset (or none): handle 0 for typing (its control shown and focused), a
    // handle from 903 to 908 to drag it. Disarms creation.
    void SetCurrentSelection(DrillTextCtrlObj* box, int handle);

    // The current page changed: a box selected on another page is let go.
    void FollowMoment();
    // The drill was replaced: nothing of the old one is held any more (no step is pushed).
    void Forget();

    // ---- The drill page's mouse --------------------------------------------------------------------------------
    // A press: the selection goes; while armed the press starts a new box.
    void PagePress(const wxPoint& page, const VECTOR3& field);
    // Whether the field point lies within a box of the current page: a press there goes to the box, not to a
    // new one.
    static bool IsOnBox(const VECTOR3& field);
    void Drag(const VECTOR3& field);
    void Release(const wxPoint& page, const VECTOR3& field);

    // ---- The panel's buttons -------------------------------------------------------------------------------
    // Ends typing: the box is deselected, its text stays.
    void Confirm();
    // The selected box's font and size, one step; the next new box takes them.
    bool ChangeFont(const wxFont& font);
    bool DeleteSelected();
    // The selected box with its text becomes the copied box.
    bool CopySelected();
    // A copy of the copied box on the current page, selected for typing; null without a copied box.
    DrillTextCtrlObj* PasteNew(bool withText);
    // A copy of the copied box on every page but the one it was copied from (compared by set and subset), all
    // in one step; the number of boxes added.
    int PasteToAllPages(bool withText);
    bool HasCopied() { return m_page.GetCopied().has_value(); }

    // Adds a copy of box to the subset of target (the current moment when none): its control made, its text
    // written in when asked, selected for typing when asked. The stored box.
    DrillTextCtrlObj& AddTextBox(const DrillTextCtrlObj& box, bool withText, const SetSubsetCount* target,
                                 bool select);

private:
    void prv_DropDrag();

    Page& m_page;
    wxPoint m_pressPixel;
    VECTOR3 m_pressPoint;
    int m_selectedId = 0;
    DrillTextCtrlObj* m_selected = nullptr;
    int m_selectedSet = 1;
    int m_selectedSubset = 0;
    int m_handle = 0;
    bool m_creating = true;
    bool m_dragging = false;
    // The box as a drag found it, pushed as one step when the drag changed it.
    std::unique_ptr<edits::EditCommit> m_dragCommit;
    TextBoxCorners m_dragStart;
};

}  // namespace qvt::printing
