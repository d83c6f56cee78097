#pragma once
// What a mouse and the keys do in the 3D and top views, without the window: the canvas forwards its presses,
// moves, releases, wheel turns and keys here with the window point and the modifier keys, and redraws when told.
//
// A left press in the 7-pixel bands along the edges flips panes. Otherwise the open tool sees it first when it
// takes presses; a press it did not consume picks what lies under the mouse (the window renders the pick), turns
// the chosen hit into a ToolHit (the open tool's handles, a performer, a form's handle, a path's point, a group's
// line ...) and hands the press to the tools through the link: the open tool, then the select-and-drag. The drag
// that follows goes to the tool that took the press and ends with the left release alone, once. A press on
// nothing that no tool takes clears the selection and, in performer mode, begins the rubber band of the field
// state, which the moves update and the release ends; in form mode it drags a square that selects forms. Moves
// without the button tell the tools what lies under the pointer. The right drag turns or pans the camera and the
// wheel zooms it. Keys go to the tools.

#include "foundation/Vector.h"
#include "views/ToolLink.h"

#include <wx/gdicmn.h>

#include <vector>

class Camera;

namespace qvt::views {

class FieldViewInput {
public:
    static constexpr int kPickBufferSize = 512;
    static constexpr unsigned int kPickTool = 800;

    // What the drag after the left press does: nothing (no press, or one taken without a drag), the rubber band
    // (a press on nothing), or the tool that took the press drags.
    enum class DragKind { None, Band, Tool };

    // What the input asks of the canvas.
    class Window {
    public:
        virtual ~Window() = default;
        virtual wxSize GetClientSize() const = 0;
        virtual Camera& GetCamera() = 0;
        // The field point under a window point.
        virtual VECTOR3 FieldPointAt(const wxPoint& point) = 0;
        // Renders what can be picked at the point into the buffer (kPickBufferSize entries); the hit count,
        // negative when the buffer overflowed.
        virtual int Pick(const wxPoint& point, std::vector<unsigned int>& buffer) = 0;
        // Draws the view now.
        virtual void Redraw() = 0;
        // Asks for a redraw when none is pending (the camera's right drag).
        virtual void RequestRedraw() {}
        virtual void Zoom(float step, const wxPoint& point) = 0;
        virtual void CaptureMouse() {}
        virtual void ReleaseMouse() {}
        virtual void TakeFocus() {}
    };

    explicit FieldViewInput(Window& window) : m_window(window) {}
    void SetLink(ToolLink* link) { m_link = link; }
    ToolLink& GetLink() const { return m_link ? *m_link : NoToolLink(); }

    void LeftDown(const wxPoint& point, int modifiers);
    // A right or middle press: the start of a camera drag.
    void OtherDown(const wxPoint& point);
    void Motion(const wxPoint& point, bool leftDown, bool rightDown, int modifiers);
    // button: wxMOUSE_BTN_LEFT, _RIGHT or _MIDDLE.
    void Up(int button, const wxPoint& point, int modifiers);
    void Wheel(int rotation, int delta, const wxPoint& point, bool ctrl);
    // True when a tool handled the key.
    bool KeyDown(int keyCode);
    void ResetHover();

    DragKind GetDragKind() const { return m_dragKind; }
    // What the last press hit.
    ToolHit::Kind GetPressHit() const { return m_pressHit; }
    bool IsLeftDragOpen() const { return m_leftDragOpen; }

private:
    ToolPointer Pointer(const VECTOR3& field, const wxPoint& point, int modifiers, ToolHit hit = {}) const;
    void PressPicked(int count, const std::vector<unsigned int>& buffer, const VECTOR3& field, const wxPoint& point,
                     int modifiers);
    void ClickOnNothing(int modifiers);
    void DragBy(const VECTOR3& field, const VECTOR3& previous, const wxPoint& point, int modifiers);

    Window& m_window;
    ToolLink* m_link = nullptr;
    DragKind m_dragKind = DragKind::None;
    ToolHit::Kind m_pressHit = ToolHit::Kind::None;
    // The drag is the open tool's own (a press it took before picking, or one on its handles): it goes on while
    // the tool restricts the program.
    bool m_openToolsDrag = false;
    bool m_leftDragOpen = false;
};

// The hit the names of a pick buffer's record stand for: of the first record (what the pointer is over), or of
// the record the pick priority chooses (what a press takes). Nothing for no record, or a damaged one.
ToolHit FirstHit(int count, const std::vector<unsigned int>& buffer);
ToolHit ChosenHit(int count, const std::vector<unsigned int>& buffer);

// The first name of the first hit of a pick buffer, when the hit has one; false for a record too short.
bool FirstHitName(int count, const std::vector<unsigned int>& buffer, unsigned int& name);

}  // namespace qvt::views
