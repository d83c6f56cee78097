#pragma once
// What a mouse and the keys do in the 3D and top views, without the window: the canvas forwards its presses,
// moves, releases, wheel turns and keys here with the window point and the modifier keys, and redraws when told.
//
// A left press in the 7-pixel bands along the edges flips panes. Otherwise the open tool sees it first when it
// takes presses; a press it did not consume picks what lies under the mouse (the window renders the pick) and
// hands the chosen hit to its owner: the open tool's handles (800), the forms (203), the performers (204) or the
// group lines (1082). The drag that follows goes to the same owner and ends with the left release alone, once. A
// press on nothing in performer mode begins the rubber band of the field state, which the moves update and the
// release ends; in form mode it drags a square that selects forms. The right drag turns or pans the camera and
// the wheel zooms it. Delete and Backspace close the open tool, then delete the selected forms (form mode) or,
// Backspace, the selected performers after a question.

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
    static constexpr unsigned int kPickForms = 203;
    static constexpr unsigned int kPickPerformers = 204;
    static constexpr unsigned int kPickGroups = 1082;
    static constexpr int kNoDrag = -1;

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
    // True when the key was Delete or Backspace and is handled here.
    bool KeyDown(int keyCode);
    void ResetHover();

    // The first name of the hit the press chose (-1 none; 0 a press the tool consumed without a drag).
    int GetDragKind() const { return m_dragKind; }
    int GetHoverKind() const { return m_hoverKind; }
    bool IsLeftDragOpen() const { return m_leftDragOpen; }

private:
    ToolPointer Pointer(const VECTOR3& field, const wxPoint& point, int modifiers) const;
    void ProcessHits(int count, const std::vector<unsigned int>& buffer, int modifiers);
    void ClickOnNothing(int modifiers);
    void HoverHits(int count, const std::vector<unsigned int>& buffer);
    void DragBy(const VECTOR3& field, const VECTOR3& previous, const wxPoint& point, int modifiers);
    void ShowSelectedCount();

    Window& m_window;
    ToolLink* m_link = nullptr;
    int m_dragKind = kNoDrag;
    int m_hoverKind = kNoDrag;
    bool m_leftDragOpen = false;
};

// The first name of the first hit of a pick buffer, when the hit has one; false for a record too short.
bool FirstHitName(int count, const std::vector<unsigned int>& buffer, unsigned int& name);

}  // namespace qvt::views
