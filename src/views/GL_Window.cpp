// The 3D canvas as a window: its GL context and state, its events, the display pass and the edge bar.

#include "views/GL_Window.h"

#include "foundation/GLFramebuffer.h"

#include "foundation/GLContext.h"
#include "field/Gui.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "performerlist/PerformerListSingleton.h"
#include "performers/Performer.h"
#include "views/CanvasGeometry.h"
#include "views/FieldScene.h"
#include "views/PanelMain.h"
#include "views/ViewScene.h"

#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <GL/gl.h>

#include <vector>

namespace {

// Field units around the canvas for the numbering drawn beyond its edges.
constexpr float kCanvasBorder = 1.0f;

} // namespace

int GL_Window::s_pendingRedraws = 0;

GL_Window::GL_Window(wxWindow* parent, const wxGLAttributes& attributes, wxWindowID id, const wxPoint& position,
                     const wxSize& size, long style, const wxString& name)
    : wxGLCanvas(parent, attributes, id, position, size, style, name),
      m_inputWindow(MakeInputWindow()),
      m_input(*m_inputWindow)
{
    SetBackgroundColour(wxColour("DARK GREY"));
    m_camera.SetFollowQuery([] {
        return PerformerListSingleton::HasInstance() &&
               PerformerListSingleton::GetInstance()->IsCameraFollowingPerformer();
    });
    Gui::GetInstance()->SetCamera(&m_camera);
    wxLogStatus("GL_Window::GL_Window");

    Bind(wxEVT_IDLE, &GL_Window::OnIdle, this);
    Bind(wxEVT_LEAVE_WINDOW, &GL_Window::OnRedraw, this);
    Bind(wxEVT_LEFT_DOWN, &GL_Window::leftMouseDown, this);
    Bind(wxEVT_RIGHT_DOWN, &GL_Window::otherMouseDown, this);
    Bind(wxEVT_LEFT_UP, &GL_Window::mouseUp, this);
    Bind(wxEVT_RIGHT_UP, &GL_Window::mouseUp, this);
    Bind(wxEVT_MIDDLE_DOWN, &GL_Window::otherMouseDown, this);
    Bind(wxEVT_MIDDLE_UP, &GL_Window::mouseUp, this);
    Bind(wxEVT_MOTION, &GL_Window::mouseMotion, this);
    Bind(wxEVT_MOUSEWHEEL, &GL_Window::OnMouseWheel, this);
    Bind(wxEVT_CHAR_HOOK, &GL_Window::OnCharHook, this);
    Bind(wxEVT_KEY_UP, &GL_Window::OnRedraw, this);
    Bind(wxEVT_SIZE, &GL_Window::OnSize, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &GL_Window::OnCaptureLost, this);
    Bind(wxEVT_ERASE_BACKGROUND, &GL_Window::OnEraseBackground, this);
    Bind(wxEVT_PAINT, &GL_Window::OnPaint, this);
}

GL_Window::~GL_Window()
{
    if (Gui::HasInstance() && Gui::GetInstance()->GetCamera() == &m_camera)
        Gui::GetInstance()->SetCamera(nullptr);
    m_context.reset();
}

void GL_Window::InitGL(PanelMain* panel)
{
    m_panel = panel;
    m_context.reset();
    // The toolkit leaves the direct-rendering and render-type flags unset until PlatformDefaults(); left as they
    // were, whatever the stack held goes to the X server, which refuses a flag that is neither 0 nor 1.
    wxGLContextAttrs attributes;
    attributes.PlatformDefaults().CompatibilityProfile().OGLVersion(1, 4).EndList();
    m_context = std::make_unique<wxGLContext>(this, nullptr, &attributes);
    if (!m_context->IsOK())
        m_context = std::make_unique<wxGLContext>(this);
    SetCurrentContext();
    qvt::views::SetUpViewGLState();
    prv_ApplySize();
}

bool GL_Window::SetCurrentContext()
{
    if (!IsShownOnScreen()) {
        wxLogWarning("GL_Window::SetCurrentContext Cannot set hidden GLContext as current");
        return false;
    }
    return m_context && SetCurrent(*m_context);
}

void GL_Window::SetCameraViewType(int viewType)
{
    m_camera.SetViewType(viewType);
}

void GL_Window::Zoom(float step, int x, int y)
{
    m_camera.Zoom(step, x, y);
    m_camera.UpdateFitScale(PerformerListSingleton::GetInstance()->IsPlaying());
    Refresh(false);
}

void GL_Window::ResetHover()
{
    m_input.ResetHover();
}

// ---- Events ---------------------------------------------------------------------------------------------------

void GL_Window::OnIdle(wxIdleEvent& event)
{
    // The first paint showed the field without what the field state left for later (the sky, the grass and line
    // images, the yard numbers, the scenery): once everything that came with it is done (other paints among it),
    // the view draws again with them.
    if (m_painted && !m_repaintAsked && Gui::GetInstance()->HasDeferredTextures()) {
        m_repaintAsked = true;
        Refresh(false);
    }
    if (PerformerListSingleton::GetInstance()->IsPlaying() && m_panel) {
        m_panel->UpdateViews();
        event.RequestMore();
    }
}

void GL_Window::OnRedraw(wxEvent& event)
{
    prv_Redraw();
    event.Skip();
}

void GL_Window::prv_Redraw()
{
    if (m_painted)
        display();
    else
        Refresh(false);
}

void GL_Window::OnSize(wxSizeEvent& event)
{
    prv_ApplySize();
    // The picture drawn for the old size is anchored at the window's lower left: it is drawn again at once.
    Refresh(false);
    event.Skip();
}

void GL_Window::prv_ApplySize()
{
    const wxSize size = GetClientSize();
    if (m_context && IsShownOnScreen())
        SetCurrent(*m_context);
    m_camera.SetViewport(size.x, size.y);
    m_camera.SetContentScale(GetContentScaleFactor());
    m_camera.ApplyProjection(false);
}

void GL_Window::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    display();
    m_painted = true;
}

void GL_Window::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/)
{
    if (HasCapture())
        ReleaseMouse();
}

void GL_Window::OnEraseBackground(wxEraseEvent& event)
{
    event.Skip();
}

// ---- The display pass -----------------------------------------------------------------------------------------

void GL_Window::display()
{
    if (s_pendingRedraws > 0)
        --s_pendingRedraws;
    if (!m_context || !m_panel || m_panel->GetDisplayMode() == PanelMain::kDrillPage)
        return;
    if (!SetCurrentContext()) {
        wxLogWarning("GL_Window::display could not set GLContext as current");
        return;
    }
    Gui* gui = Gui::GetInstance();
    gui->PrepareGL();
    if (m_repaintAsked)
        gui->MakeDeferredTextures();
    // A size the camera never heard of (the frame resized by a window manager while the view was hidden or not
    // yet on the screen) is taken now, so the picture fills the window and keeps its middle.
    if (GetClientSize() != wxSize(m_camera.GetViewportWidth(), m_camera.GetViewportHeight()))
        prv_ApplySize();
    prv_PrepareCamera();
    CameraFollowPerformer();
    m_camera.ApplyProjection(false);
    qvt::views::DrawViewScene(m_camera, GetLink(), prv_ShownMode());
    DrawEdgeBar();
    SwapBuffers();
}

int GL_Window::prv_ShownMode() const
{
    return m_panel ? m_panel->GetDisplayMode() : 0;
}

wxImage GL_Window::RenderFrame(int width, int height)
{
    if (!m_context || !m_panel || m_panel->GetDisplayMode() == PanelMain::kDrillPage || !SetCurrentContext())
        return wxImage();
    wxImage image;
    const int windowWidth = m_camera.GetViewportWidth();
    const int windowHeight = m_camera.GetViewportHeight();
    {
        qvt::gl::FramebufferTarget target(width, height);
        if (!target.IsOk())
            return wxImage();
        Gui::GetInstance()->PrepareGL();
        m_camera.SetViewport(width, height);
        CameraFollowPerformer();
        m_camera.ApplyProjection(false);
        qvt::views::DrawViewScene(m_camera, GetLink(), prv_ShownMode());
        glFinish();
        image = target.ReadImage();
    }
    m_camera.SetViewport(windowWidth, windowHeight);
    glViewport(0, 0, windowWidth, windowHeight);
    return image;
}

void GL_Window::prv_PrepareCamera()
{
    // The canvas editor's view holds the whole canvas, with its numbering border, whatever its size.
    if (prv_ShownMode() == PanelMain::kCanvasEditor) {
        const VECTOR2 half = Gui::GetInstance()->GetHalfSize() + VECTOR2(kCanvasBorder, kCanvasBorder);
        m_camera.FrameArea(VECTOR2(-half.x, -half.y), half, 0.06f);
        return;
    }
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    if (!performers->IsPlaying()) {
        m_camera.ResetFit();
        return;
    }
    const DisplaySettings* settings = GetCurrentDisplaySettings();
    if (performers->IsCameraFollowingPerformer() || !settings || !settings->GetAutoFitPerformers())
        return;
    const wxMouseState mouse = wxGetMouseState();
    if (mouse.LeftIsDown() || mouse.MiddleIsDown())
        return;
    const wxSize size = GetClientSize();
    m_camera.FitToPerformers(*performers, size.x, size.y);
}

void GL_Window::CameraFollowPerformer()
{
    PerformerListSingleton* performers = PerformerListSingleton::GetInstance();
    if (performers->GetNumberOfPerformers() == 0 || !performers->IsCameraFollowingPerformer())
        return;
    auto followed = performers->GetFollowedPerformer();
    if (!followed) {
        wxLogError("GL_Window::CameraFollowPerformer: Performer doesn't exist");
        return;
    }
    if (wxGetMouseState().LeftIsDown())
        return;
    VECTOR3 focus = followed->GetCurrentPosition().GetPosition();
    focus.y -= 0.25f;
    m_camera.SetFocus(focus);
}

void GL_Window::DrawEdgeBar()
{
    const double scale = m_camera.GetContentScale();
    const wxPoint mouse = ScreenToClient(wxGetMousePosition());
    const wxSize client = GetClientSize();
    const int x = static_cast<int>(mouse.x * scale), y = static_cast<int>(mouse.y * scale);
    const int w = static_cast<int>(client.x * scale), h = static_cast<int>(client.y * scale);
    const qvt::views::CanvasEdge edge = qvt::views::EdgeBarAt(x, y, w, h);
    if (edge == qvt::views::CanvasEdge::None)
        return;
    const bool across = edge == qvt::views::CanvasEdge::Bottom || edge == qvt::views::CanvasEdge::Top;
    const int bitsWide = across ? w : 8;
    const int rows = across ? 7 : h;
    const int bytesPerRow = across ? w / 8 + 1 : 1;
    const std::vector<GLubyte> bits(static_cast<size_t>(bytesPerRow) * rows, 0xFF);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(0.0f, 0.0f, 0.8f, 0.5f);
    const int rasterX = edge == qvt::views::CanvasEdge::Right ? w - 7 : 0;
    const int rasterY = edge == qvt::views::CanvasEdge::Top ? h - 7 : 0;
    glRasterPos2i(rasterX, rasterY);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBitmap(bitsWide, rows, 0, 0, 0, 0, bits.data());
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
