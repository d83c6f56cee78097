#pragma once
// The 3D canvas of the main panel: the field and the drill in the top view (702), the perspective (701), the
// canvas editor's top view (703) and the model editors' view (704). It owns the GL context and the camera, runs the
// display pass (field, labels, selection, forms, paths, the open tool, the draw functions of the performer list's
// group "PLS", venue props, the edge bar), and turns mouse input into edits: a press picks what lies under the
// mouse in GL selection mode and hands the chosen hit to its owner (the open tool, the forms, the performer
// list, the groups tool); the drag that follows goes to the same owner; a press on nothing starts a rubber band.
//
// GL_Window.cpp holds the window and the display pass, GL_WindowInput.cpp hands the mouse and the keys to the
// windowless input (FieldViewInput.h). The tools and the frame are reached through the tool link (ToolLink.h).

#include "foundation/Vector.h"
#include "views/Camera.h"
#include "views/FieldViewInput.h"
#include "views/ToolLink.h"

#include <wx/glcanvas.h>

#include <memory>
#include <vector>

class PanelMain;

class GL_Window : public wxGLCanvas {
public:
    static constexpr int kPickBufferSize = qvt::views::FieldViewInput::kPickBufferSize;
    static constexpr unsigned int kPickTool = qvt::views::FieldViewInput::kPickTool;

    GL_Window(wxWindow* parent, const wxGLAttributes& attributes, wxWindowID id, const wxPoint& position,
              const wxSize& size, long style, const wxString& name);
    ~GL_Window() override;

    // Creates the GL context and the GL state; the main panel becomes known.
    void InitGL(PanelMain* panel);
    bool HasContext() const { return m_context != nullptr; }
    // The display pass: draws nothing before InitGL, nor while the drill page is shown.
    void display();
    // False (with a warning) while the canvas is not shown on screen.
    bool SetCurrentContext();
    // The display pass into a frame buffer of width x height pixels, as the camera sees it at that size; an empty
    // image when it cannot be drawn (no context, the canvas not shown, no frame buffers).
    wxImage RenderFrame(int width, int height);
    void SetCameraViewType(int viewType);
    void Zoom(float step, int x, int y);
    void ResetHover();
    void CameraFollowPerformer();

    Camera& GetCamera() { return m_camera; }
    qvt::views::FieldViewInput::DragKind GetDragKind() const { return m_input.GetDragKind(); }
    void SetLink(qvt::views::ToolLink* link) { m_input.SetLink(link); }
    qvt::views::ToolLink& GetLink() const { return m_input.GetLink(); }
    qvt::views::FieldViewInput& GetInput() { return m_input; }

    // The field point under a window point.
    VECTOR3 GetFieldPoint(int x, int y) const;
    // Renders what can be picked at the window point in selection mode; the hit count (negative on overflow).
    int Pick(int x, int y, std::vector<unsigned int>& buffer);

    static int GetPendingRedraws() { return s_pendingRedraws; }

private:
    // ---- GL_Window.cpp --------------------------------------------------------------------------------------
    void OnIdle(wxIdleEvent& event);
    void OnRedraw(wxEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void prv_ApplySize();
    // Draws at once (a key let go, the pointer gone, the input's own redraw), or before the first paint asks for
    // that paint, which is on its way: the first frame, the costly one, is drawn once and by the paint.
    void prv_Redraw();
    void prv_PrepareCamera();
    // The display mode the panel shows (0 without a panel).
    int prv_ShownMode() const;
    void DrawEdgeBar();

    // ---- GL_WindowInput.cpp -----------------------------------------------------------------------------------
    class InputWindow;
    std::unique_ptr<qvt::views::FieldViewInput::Window> MakeInputWindow();
    void leftMouseDown(wxMouseEvent& event);
    void otherMouseDown(wxMouseEvent& event);
    void mouseMotion(wxMouseEvent& event);
    void mouseUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);

    Camera m_camera;
    PanelMain* m_panel = nullptr;
    bool m_painted = false;      // the window has had its first paint
    bool m_repaintAsked = false; // and has asked to be painted again for the textures left out of it
    std::unique_ptr<wxGLContext> m_context;
    std::unique_ptr<qvt::views::FieldViewInput::Window> m_inputWindow;
    qvt::views::FieldViewInput m_input;

    static int s_pendingRedraws;
};
