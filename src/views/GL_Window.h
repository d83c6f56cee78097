#pragma once
// The 3D canvas of the main panel: the field and the drill in the top view (702), the perspective (701), the
// canvas editor's top view (703) and the model editors' view (704). It owns the GL context and the camera, runs the
// display pass (field, labels, selection, forms, paths, the open tool, the draw functions of the performer list's
// group "PLS", venue props, the edge bar), and turns mouse input into edits: a press picks what lies under the
// mouse in GL selection mode and hands the chosen hit to its owner (the open tool, the forms, the performer
// list, the groups tool); the drag that follows goes to the same owner; a press on nothing starts a rubber band.
//
// GL_Window.cpp holds the window and the display pass, GL_WindowInput.cpp the mouse, picking and keys. The
// tools and the frame are reached through CanvasLink.

#include "foundation/Vector.h"
#include "views/Camera.h"
#include "views/CanvasLink.h"

#include <wx/glcanvas.h>

#include <memory>
#include <vector>

class PanelMain;
class UndoAction;

class GL_Window : public wxGLCanvas {
public:
    static constexpr int kPickBufferSize = 512;
    static constexpr unsigned int kPickTool = 800;
    static constexpr unsigned int kPickForms = 203;
    static constexpr unsigned int kPickPerformers = 204;
    static constexpr unsigned int kPickGroups = 1082;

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
    void SetCameraViewType(int viewType);
    void Zoom(float step, int x, int y);
    void ResetHover();
    void CameraFollowPerformer();

    Camera& GetCamera() { return m_camera; }
    int GetDragKind() const { return m_dragKind; }
    int GetHoverKind() const { return m_hoverKind; }
    void SetLink(CanvasLink* link) { m_link = link; }
    CanvasLink& GetLink() const;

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
    void prv_PrepareCamera();
    void DrawEdgeBar();

    // ---- GL_WindowInput.cpp -----------------------------------------------------------------------------------
    void leftMouseDown(wxMouseEvent& event);
    void rightMouseDown(wxMouseEvent& event);
    void middleMouseDown(wxMouseEvent& event);
    void mouseMotion(wxMouseEvent& event);
    void mouseUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void processHits(int count, const unsigned int* buffer);
    void prv_ClickOnNothing();
    void prv_HoverHits(int count, const unsigned int* buffer);
    void prv_CompleteInvalidForm();
    void prv_ShowSelectedCount();

    Camera m_camera;
    PanelMain* m_panel = nullptr;
    std::unique_ptr<wxGLContext> m_context;
    CanvasLink* m_link = nullptr;
    int m_dragKind = -1;
    int m_hoverKind = -1;
    // A left press opened a drag that its left release has not ended yet.
    bool m_leftDragOpen = false;
    // The move action that the current press pushed (null when it pushed none); only it is completed on release.
    UndoAction* m_pressAction = nullptr;

    static int s_pendingRedraws;
};
