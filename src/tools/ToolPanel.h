#pragma once
// The base of every docked panel: the panel of each tool, the information panel, the timeline panel, the
// welcome panel and the editor panels.
//
// It gives them one look and behaviour: up to four collapsible sections, each a skinned header (window ids 0
// to 3) above a vertical sizer that the concrete panel fills; vertical scrolling of the whole content without
// native scroll bars (the panel moves its children itself, driven by a thin skinned slider at its right edge,
// the wheel, and dragging on the background); a painted background (a shared fade strip and a shadow under
// each header); and the hooks through which the open tool answers Undo and Redo locally and refreshes its
// controls (UpdateToolDisplay). No handler lets its event continue.
//
// The panels of the tools and editors (those built with the slider) are read at the system's GUI font, as the
// menus are: their texts wrap where the panel is too narrow for them, a text or button that changes its size lays
// the content out again where it was scrolled to, and the wheel over a choice scrolls the panel rather than turn
// the choice.

#include "platform/SkinWindow.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <vector>

class Tool;

namespace qvt::platform {
class SkinButton;
class SkinSlider;
}  // namespace qvt::platform

class ToolPanel : public wxPanel, public qvt::platform::SkinBackground {
public:
    static constexpr int kSectionCount = 4;
    static constexpr int kSliderX = 142;
    static constexpr int kSliderWidth = 13;
    static constexpr int kHeaderHeight = 18;
    static constexpr int kFadeWidth = 155;
    // A header's caption starts right of its sign.
    static constexpr int kHeaderCaptionX = 11;

    // Texts and controls stand left of this, with the room of a small margin before the slider.
    static constexpr int kContentRight = kSliderX - 4;

    // flag is not used by the base.
    ToolPanel(wxWindow* parent, bool flag, bool withSlider);

    // The font of the tool panels' texts and buttons: the system's GUI font, as the menus have it.
    static wxFont TextFont();
    // Whether a window made on parent is part of a tool or editor panel (one built with the slider), whose texts are
    // in TextFont; the information and timeline panels keep their own small texts.
    static bool IsToolPanelPart(const wxWindow* parent);
    // The panel a window is part of, or null.
    static ToolPanel* PanelOf(wxWindow* window);
    ~ToolPanel() override;

    virtual bool CanRedo() { return false; }
    virtual bool CanUndo() { return false; }
    virtual void PaintBackground(wxDC& dc);
    virtual bool HasLocalUndo() { return false; }
    virtual void OnPaint(wxPaintEvent& event);
    virtual bool Undo() { return false; }
    virtual bool Redo() { return false; }
    virtual void UpdateToolDisplay() {}

    void PaintSkinBackground(wxDC& dc) override { PaintBackground(dc); }

    void CreateSection0(const wxString& title) { CreateSection(0, title); }
    void CreateSection1(const wxString& title) { CreateSection(1, title); }
    void CreateSection2(const wxString& title) { CreateSection(2, title); }
    void CreateSection3(const wxString& title) { CreateSection(3, title); }
    void LayoutSections();
    void EnableSection(int section, bool enable);
    void CollapseSection0(bool remove) { CollapseSection(0, remove); }
    void CollapseSection1(bool remove) { CollapseSection(1, remove); }
    void CollapseSection2(bool remove) { CollapseSection(2, remove); }
    void ExpandSection0() { ExpandSection(0); }
    void ExpandSection1() { ExpandSection(1); }
    void ExpandSection2() { ExpandSection(2); }

    bool Layout() override;
    // Moves the content by delta pixels, positive towards the top, within the allowed offsets.
    void ScrollContent(int delta);
    // Lays the content out again after a text or control changed its size or was shown or hidden: texts too wide
    // for the panel wrap, and the content stays where it was scrolled to (as far as its new height allows).
    // Nothing before the sections are laid out.
    void RefitContent();
    // The wheel over the control scrolls the panel and never reaches the control: a choice turned by the wheel
    // while the user scrolls the panel would change a setting unseen. The panel does it for every choice and combo
    // box it holds when it lays its sections out; a control made later asks for it here.
    void ScrollOnWheel(wxWindow* control);
    void SetFocus() override;
    // A button whose command may close this panel (the frame's Delete, which switches tools first) hands its
    // click to the panel's parent once the click has returned: the panel is never destroyed under the handler
    // that is still dispatching the click.
    void ForwardClickToParentLater(wxWindow* button);
    void SetTool(Tool* tool) { m_tool = tool; }
    Tool* GetTool() const { return m_tool; }

    int GetScrollOffset() const { return m_scrollOffset; }
    qvt::platform::SkinSlider* GetScrollSlider() const { return m_scrollSlider; }
    wxBoxSizer* GetSectionSizer(int section) const { return m_sectionSizers[section]; }
    qvt::platform::SkinButton* GetSectionHeader(int section) const { return m_headers[section]; }
    bool IsSectionShown(int section) const;
    bool IsDragging() const { return m_dragging; }

protected:
    void CreateSection(int section, const wxString& title);
    void CollapseSection(int section, bool remove);
    void ExpandSection(int section);
    void ToggleSection(int section);
    // The sizer hides or shows every window of a section; these keep hidden the windows the panel itself hid
    // (a prompt shown only while a name is typed, a warning), which showing the section would bring up.
    void HideSectionContent(int section);
    void ShowSectionContent(int section);
    void SetHeaderLook(int section, bool expanded);
    int ContentHeight() const;
    // Wraps every shown text that reaches past the content's right edge to the room it has; true when one changed.
    bool WrapWideTexts();
    void ScrollOnWheelAll(wxWindow& parent);
    void OnControlWheel(wxMouseEvent& event);

    void OnClose(wxCloseEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnButtonClear(wxCommandEvent& event);
    void OnButtonSection0(wxCommandEvent&) { ToggleSection(0); }
    void OnButtonSection1(wxCommandEvent&) { ToggleSection(1); }
    void OnButtonSection2(wxCommandEvent&) { ToggleSection(2); }
    void OnButtonSection3(wxCommandEvent&) { ToggleSection(3); }
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMouseRightDown(wxMouseEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSlider(wxCommandEvent& event);
    void OnScroll(wxScrollWinEvent&) {}
    void OnActivate(wxActivateEvent&) {}
    void OnHibernate(wxActivateEvent&) {}
    void OnChildFocus(wxChildFocusEvent&) {}

    wxBoxSizer* m_mainSizer;
    wxBoxSizer* m_outerSizer;
    wxBoxSizer* m_sectionSizers[kSectionCount] = {};
    qvt::platform::SkinButton* m_headers[kSectionCount] = {};
    qvt::platform::SkinSlider* m_scrollSlider = nullptr;
    bool m_removed[kSectionCount] = {};
    bool m_collapsed[kSectionCount] = {};
    std::vector<wxWeakRef<wxWindow>> m_keptHidden[kSectionCount];
    int m_lastMouseY = 0;
    int m_scrollOffset = 0;
    bool m_dragging = false;
    bool m_laidOut = false;
    bool m_refitting = false;
    Tool* m_tool = nullptr;

private:
    void ReleaseCapture();
    void MoveChildren(int dy);

    wxDECLARE_EVENT_TABLE();
};
