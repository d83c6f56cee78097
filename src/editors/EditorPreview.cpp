/*
 * Makes a figure instance with the figure owner, aims the field camera at it and draws it between
 * two banners. The constructor saves the prop texture switch and pushes the camera state before
 * changing either, and the destructor restores both. An m_instance of -1 stands for no figure and
 * is checked before the number is used. CaptureStrip needs no preview object: it works on the view
 * it is given.
 */
#include "editors/EditorPreview.h"

#include "field/Gui.h"
#include "figures/ModelGroup.h"
#include "foundation/GlobalSettings.h"
#include "views/Camera.h"
#include "views/GL_Window.h"

#include <wx/filefn.h>

#include <algorithm>
#include <vector>

#include <GL/gl.h>

namespace qvt::editors {

namespace {

// Used by both SetupCamera and Draw, so the camera's aim moves with the figure and the banners.
constexpr float kFloor = -0.3f;

// The field itself serves as figure owner when it exists; otherwise the separate owner does, and
// the callers check for null.
ModelControl* Figures()
{
    return Gui::HasInstance() ? Gui::GetInstance() : ModelControl::GetFigureOwner();
}

}  // namespace

Camera* EditorPreview::FieldCamera()
{
    return Gui::HasInstance() ? dynamic_cast<Camera*>(Gui::GetInstance()->GetCamera()) : nullptr;
}

// The front-left three-quarter view, from far enough back for figures of our size.
const VECTOR3 EditorPreview::kUniformViewpoint(-0.675f, -0.75f, 0.75f);

EditorPreview::EditorPreview(const wxString& figure, const wxString& item, const VECTOR3& viewpoint)
    : m_figure(figure), m_viewpoint(viewpoint), m_savedPropTextures(GlobalSettings::GetInstance()->GetPropTexturesEnabled())
{
    GlobalSettings::GetInstance()->SetPropTexturesEnabled(true);
    m_banner.SetType(PROP_RECTANGULAR_PRISM, true);
    m_banner.SetSize(VECTOR3(0.16f, 0.01f, 0.22f));
    m_banner.SetColour(VECTOR3(0.93f, 0.93f, 0.95f));
    if (Camera* camera = FieldCamera()) {
        // Pushed before SetupCamera changes the lock, view and position, so that the destructor's
        // PopState finds the user's own view.
        camera->PushState();
        SetupCamera();
    }
    MakeInstance(item);
}

EditorPreview::~EditorPreview()
{
    ReleaseInstance();
    GlobalSettings::GetInstance()->SetPropTexturesEnabled(m_savedPropTextures);
    if (Camera* camera = FieldCamera()) {
        camera->SetLocked(false);
        camera->PopState();
    }
}

void EditorPreview::SetFigure(const wxString& figure, const wxString& item)
{
    // Released before m_figure changes, because ReleaseInstance finds the group by that name; the
    // other way round, the old number would be deleted from the new figure's group.
    ReleaseInstance();
    m_figure = figure;
    MakeInstance(item);
}

void EditorPreview::MakeInstance(const wxString& item)
{
    ModelControl* owner = Figures();
    if (!owner || !owner->GetModelGroup(m_figure))
        return;
    m_instance = owner->NewModelSetInstance(m_figure);
    // A negative number stays in m_instance, and MakeCurrent then reports that there is no figure.
    if (m_instance < 0)
        return;
    owner->SetCurrentModel(m_figure, m_instance);
    owner->SetEquipment(item);
    owner->UpdateAnimation(0.0f, figures::kBothHalves);
}

void EditorPreview::ReleaseInstance()
{
    ModelControl* owner = Figures();
    ModelGroup* group = owner ? owner->GetModelGroup(m_figure) : nullptr;
    if (group && m_instance >= 0)
        group->DeleteModelSetInstance(m_instance);
    m_instance = -1;
}

bool EditorPreview::MakeCurrent() const
{
    ModelControl* owner = Figures();
    return owner && m_instance >= 0 && owner->SetCurrentModel(m_figure, m_instance);
}

void EditorPreview::SetBanner(const wxString& path)
{
    // Only a file that is there: the prop would otherwise ask the user where it went.
    bool shown = !path.empty() && wxFileExists(path);
    // If the front fails to load, shown turns false and the back is not tried. The second loop
    // then gives both faces the same answer, so a banner cannot show its picture on one side only.
    for (int face : {PROP_FACE_FRONT, PROP_FACE_BACK}) {
        m_banner.GetFace(face).Reset();
        shown = shown && m_banner.LoadTexture(path, face, false);
    }
    for (int face : {PROP_FACE_FRONT, PROP_FACE_BACK})
        m_banner.GetFace(face).enabled = shown;
}

void EditorPreview::SetBanner(const wxImage& picture)
{
    for (int face : {PROP_FACE_FRONT, PROP_FACE_BACK}) {
        m_banner.GetFace(face).Reset();
        if (picture.IsOk())
            m_banner.SetTextureImage(picture, face);
        m_banner.GetFace(face).enabled = picture.IsOk();
    }
}

bool EditorPreview::HasBannerImage() const
{
    // Both SetBanner functions switch front and back alike, so the front answers for both.
    return m_banner.GetFace(PROP_FACE_FRONT).enabled;
}

void EditorPreview::SetupCamera()
{
    Camera* camera = FieldCamera();
    if (!camera)
        return;
    camera->SetLocked(false);
    camera->SetViewType(701);
    camera->SetMaxZoom(3.0f, 701);
    camera->SetViewType(704);
    camera->SetLocked(true);
    camera->SetPanMode(false);
    // Our figures stand about 0.75 units tall from the floor at kFloor, so the view looks at their middle from
    // far enough back to show them whole, hat to shoes (or flag top), with both banners at the sides.
    const VECTOR3 middle(0.0f, 0.0f, kFloor + 0.36f);
    // With kFloor at -0.3 the middle lies at height 0.06, and kUniformViewpoint puts the camera at
    // (-0.675, -0.75, 0.81).
    camera->SetLocationAndFocus(middle + m_viewpoint, middle);
}

void EditorPreview::Draw(unsigned int renderMode, const std::function<void()>& dress,
                         const std::function<void()>& undress)
{
    if (renderMode != GL_RENDER || !Gui::HasInstance())
        return;
    Gui& gui = *Gui::GetInstance();
    gui.DrawEditorBackdrop();
    for (float side : {1.0f, -1.0f}) {
        glPushMatrix();
        // One banner stands at (0.5, 0.5) turned by -45 degrees, the other at (-0.5, 0.5) turned
        // by 45, so the broad side of each faces the middle.
        glTranslatef(0.5f * side, 0.5f, kFloor);
        glRotatef(-45.0f * side, 0.0f, 0.0f, 1.0f);
        m_banner.Draw(0, false, VECTOR3(), 1.0f);
        glPopMatrix();
    }
    // Without a figure the room and banners are still drawn. The return comes before dress, so
    // dress does not run without its undress.
    if (!MakeCurrent())
        return;
    if (dress)
        dress();
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, kFloor);
    for (int half : {913, 912}) {
        glPushMatrix();
        gui.RenderCurrentModel(half);
        glPopMatrix();
    }
    glPopMatrix();
    if (undress)
        undress();
}

// For a view of 1200 by 1000 the strip is 800 high and 355 wide, with its left edge at 423 and its
// bottom at 200, so it reaches the top edge.
wxRect EditorPreview::StripOf(const wxSize& view)
{
    const int height = static_cast<int>(view.GetHeight() * 0.8);
    const int width = height * 4 / 9;
    return wxRect(view.GetWidth() / 2 - width / 2, view.GetHeight() - height, width, height);
}

wxImage EditorPreview::CaptureStrip(GL_Window* view)
{
    if (!view || !view->IsShownOnScreen() || !view->SetCurrentContext())
        return wxImage();
    // Scaled from window units to pixels, which is what the GL calls below count in.
    const wxSize size = view->GetClientSize() * view->GetContentScaleFactor();
    const wxRect strip = StripOf(size);
    if (strip.width <= 0 || strip.height <= 0)
        return wxImage();
    // Drawn off the screen: what a window's front buffer holds after its buffers swap is up to the system (the
    // software renderer gives black), and a window over the view would be in it.
    const wxImage frame = view->RenderFrame(size.x, size.y);
    // The strip's y counts from the bottom and an image's rows from the top, hence the conversion:
    // 1000 - 200 - 800 gives row 0 in a view 1000 high.
    if (frame.IsOk())
        return frame.GetSubImage(wxRect(strip.x, size.y - strip.y - strip.height, strip.width, strip.height));
    view->display();
    glFinish();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(strip.width) * strip.height * 3);
    // With GL's default alignment of 4, a row of 355 pixels (1065 bytes) would be padded to 1068
    // and the read would run past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_FRONT);
    glReadPixels(strip.x, strip.y, strip.width, strip.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    wxImage image(strip.width, strip.height, false);
    const std::size_t row = static_cast<std::size_t>(strip.width) * 3;
    for (int y = 0; y < strip.height; ++y)  // GL's rows run bottom to top
        std::copy_n(pixels.data() + row * static_cast<std::size_t>(strip.height - 1 - y), row,
                    image.GetData() + row * static_cast<std::size_t>(y));
    return image;
}

}  // namespace qvt::editors
