#pragma once
// What a mouse does on the drill page, without the window: the page forwards its presses, moves, releases and wheel
// turns here with the page point and the modifier keys, and paints what the model then holds.
//
// A left press on the lock icon toggles the lock on its release. Otherwise the open tool sees it first when it
// takes presses; a press it did not consume picks, in this order, a performer's label, a print arrow's node, a
// text box (each handed to the tool whose catalog row takes that kind of hit) or a performer within one step (x
// and y only), whom the tools select (as a Performer hit); a press on empty paper starts a selection square that
// selects the performers strictly inside it. The drag and release after a press the tool took go to the tool. A right
// drag pans the page unless it is locked, and the wheel zooms it; each gesture is one undo step of the subset, a
// right press that moved nothing none.

#include "foundation/Vector.h"
#include "groups/PerformerGroup.h"
#include "views/ToolLink.h"

#include <wx/gdicmn.h>

#include <memory>
#include <utility>
#include <vector>

class Bezier;
class DrillSet;
class PageMapping;
class Subset;

namespace qvt::edits {
class EditCommit;
}

namespace qvt::views {

class DrillPageInput {
public:
    // Closer than one step (0.1875 field units), in x and y only, squared.
    static constexpr double kPickDistanceSquared = 0.03515625;

    // What the input asks of the page's window.
    class Window {
    public:
        virtual ~Window() = default;
        virtual PageMapping& GetMapping() = 0;
        virtual VECTOR3 PageToField(const wxPoint& point) = 0;
        virtual wxRect FieldRectToPageRect(float x1, float y1, float x2, float y2) = 0;
        // The set the page shows and its current subset.
        virtual DrillSet* GetDrillSet() = 0;
        virtual Subset* GetCurrentSubset() = 0;
        // The print origin after a pan by the pixels given.
        virtual VECTOR2 PannedOrigin(int dx, int dy) = 0;
        virtual void Zoom(float step) = 0;
        virtual bool IsLocked() const = 0;
        virtual void ToggleLock() = 0;
        virtual bool IsPointInLockIcon(const wxPoint& point) const = 0;
        // Repaints the lock icon; shows the hand cursor over it.
        virtual void RefreshLockIcon() = 0;
        virtual void SetHandCursor(bool hand) = 0;
        // The selection square, drawn while shown; its extent in page pixels (empty while not shown).
        virtual void ShowSelectionSquare(bool show) = 0;
        virtual wxRect GetSelectionSquareRect() = 0;
        virtual void RefreshRect(const wxRect& rect) = 0;
        // Repaints the whole page now (with the background when erase is set).
        virtual void Redraw(bool erase) = 0;
        virtual void TakeFocus() = 0;
    };

    explicit DrillPageInput(Window& window);
    ~DrillPageInput();
    void SetLink(ToolLink* link) { m_link = link; }
    ToolLink& GetLink() const { return m_link ? *m_link : NoToolLink(); }

    void LeftDown(const wxPoint& point, int modifiers);
    void LeftUp(const wxPoint& point, int modifiers);
    void RightDown(const wxPoint& point);
    void RightUp();
    void MiddleDown(const wxPoint& point) { m_lastPoint = point; }
    void Motion(const wxPoint& point, bool leftDown, bool rightDown, int modifiers);
    // The pointer left the page (onto a panel's button, say): no text box is under it any longer.
    void Leave() { HoverTextBoxes(nullptr); }
    void Wheel(int rotation, int delta, int modifiers);

    // The performers the square holds now, in a group of the input's own.
    const PerformerGroup& GetSquare() const { return m_square; }
    bool IsToolDragging() const { return m_toolDrag; }
    bool IsLockHovered() const { return m_lockHover; }
    bool IsLockPressed() const { return m_lockPressed; }

private:
    ToolPointer Pointer(const VECTOR3& field, const wxPoint& point, int modifiers, ToolHit hit = {}) const;
    bool PickLabel(const VECTOR3& field);
    bool PickArrowNode(const VECTOR3& field);
    bool PickTextBox();
    bool PickPerformer(const VECTOR3& field, const wxPoint& point, int modifiers);
    void DragSquare(const VECTOR3& field);
    // Shows the handles of the text box under the pointer (none for null) and hides the others'.
    void HoverTextBoxes(const wxPoint* point);
    void EndViewGesture();
    // Records the press on an arrow node as one step when a node of its arrow has moved since.
    void EndArrowGesture();

    Window& m_window;
    ToolLink* m_link = nullptr;
    wxPoint m_lastPoint;
    wxRect m_squareRect;
    bool m_lockPressed = false;
    bool m_lockHover = false;
    bool m_toolDrag = false;
    PerformerGroup m_square;
    // The subset at a right press, recorded when the release finds its view moved.
    std::unique_ptr<edits::EditCommit> m_viewGesture;
    std::pair<double, double> m_pressScale;
    VECTOR2 m_pressOrigin;
    // The subset at a press on an arrow node, and where that arrow's nodes stood.
    std::unique_ptr<edits::EditCommit> m_arrowGesture;
    std::shared_ptr<Bezier> m_pressArrow;
    std::vector<VECTOR3> m_pressNodes;
};

}  // namespace qvt::views
