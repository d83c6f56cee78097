// The 3D canvas's mouse and keys, handed to its windowless input (FieldViewInput.h) with the window point and the
// modifier keys; the window only picks, redraws and holds the mouse when asked.

#include "views/GL_Window.h"

#include "performerlist/PerformerListSingleton.h"
#include "platform/KeyState.h"
#include "views/CanvasGeometry.h"
#include "views/ViewScene.h"

#include <wx/log.h>

// What the input asks of the canvas.
class GL_Window::InputWindow : public qvt::views::FieldViewInput::Window {
public:
    explicit InputWindow(GL_Window& canvas) : m_canvas(canvas) {}
    wxSize GetClientSize() const override { return m_canvas.GetClientSize(); }
    Camera& GetCamera() override { return m_canvas.m_camera; }
    VECTOR3 FieldPointAt(const wxPoint& point) override { return m_canvas.GetFieldPoint(point.x, point.y); }
    int Pick(const wxPoint& point, std::vector<unsigned int>& buffer) override
    {
        return m_canvas.Pick(point.x, point.y, buffer);
    }
    void Redraw() override { m_canvas.prv_Redraw(); }
    void RequestRedraw() override
    {
        // The count lets one requested paint be outstanding at a time: at 0 it goes to 1, and
        // further requests do nothing until display() takes it back to 0 as its first step, even
        // when it then draws nothing. Refresh comes before Update because Update paints only what
        // is already marked invalid.
        if (s_pendingRedraws < 1) {
            ++s_pendingRedraws;
            m_canvas.Refresh(false);
            m_canvas.Update();
        }
    }
    void Zoom(float step, const wxPoint& point) override { m_canvas.Zoom(step, point.x, point.y); }
    void CaptureMouse() override
    {
        // wxWidgets asserts when a window that holds the mouse captures it again, so a second
        // press during a drag must not get through.
        if (!m_canvas.HasCapture())
            m_canvas.CaptureMouse();
    }
    void ReleaseMouse() override
    {
        if (m_canvas.HasCapture())
            m_canvas.ReleaseMouse();
    }
    void TakeFocus() override
    {
        wxLogStatus("GL_Window::leftMouseDown SetFocus()");
        m_canvas.SetFocus();
    }

private:
    GL_Window& m_canvas;
};

// Runs in the constructor's initializer list, before m_input is bound to the result, so the
// adapter may only store the canvas reference here and not call into it.
std::unique_ptr<qvt::views::FieldViewInput::Window> GL_Window::MakeInputWindow()
{
    return std::make_unique<InputWindow>(*this);
}

VECTOR3 GL_Window::GetFieldPoint(int x, int y) const
{
    return qvt::views::FieldPointUnder(m_camera, x, y);
}

int GL_Window::Pick(int x, int y, std::vector<unsigned int>& buffer)
{
    // Sized and zeroed before the context check, so the caller has all 512 entries to read even
    // when the count is 0.
    buffer.assign(kPickBufferSize, 0);
    if (!m_context || !SetCurrentContext())
        return 0;
    // Takes the same mode as the display pass, so picking follows the view being shown.
    return qvt::views::PickScene(m_camera, GetLink(), x, y, buffer, prv_ShownMode());
}

// The modifier keys as the keyboard holds them now (the tests script them the same way).
static int CanvasModifiers()
{
    return qvt::platform::GetModifiers();
}

void GL_Window::leftMouseDown(wxMouseEvent& event)
{
    m_input.LeftDown(event.GetPosition(), CanvasModifiers());
}

void GL_Window::otherMouseDown(wxMouseEvent& event)
{
    m_input.OtherDown(event.GetPosition());
}

void GL_Window::mouseMotion(wxMouseEvent& event)
{
    int modifiers = CanvasModifiers();
    // Alt counts here when either the key state or the event reports it; presses and releases go
    // by the key state alone.
    if (event.AltDown())
        modifiers |= wxMOD_ALT;
    m_input.Motion(event.GetPosition(), event.LeftIsDown(), event.RightIsDown(), modifiers);
}

void GL_Window::mouseUp(wxMouseEvent& event)
{
    m_input.Up(event.GetButton(), event.GetPosition(), CanvasModifiers());
}

void GL_Window::OnMouseWheel(wxMouseEvent& event)
{
    m_input.Wheel(event.GetWheelRotation(), event.GetWheelDelta(), event.GetPosition(), event.ControlDown());
}

void GL_Window::OnCharHook(wxKeyEvent& event)
{
    // A key no tool handled is skipped so that normal key processing goes on; a handled one stops
    // here. The view is refreshed either way.
    if (!m_input.KeyDown(event.GetKeyCode()))
        event.Skip();
    Refresh(false);
}
