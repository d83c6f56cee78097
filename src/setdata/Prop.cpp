/*
 * Holds the state of one prop and turns its files into things GL can draw: model configurations
 * through an exchangeable loader, and face images through a search, a resize and an upload. The
 * type decides which of the two matters, and a model prop without a loaded model is drawn as a
 * box. A face keeps its image beside its texture, so a face filled while no GL context is current
 * is uploaded by the next draw. Copies share face textures but load a model of their own.
 */
#include "setdata/Prop.h"

#include "setdata/PropFigureModel.h"

#include "foundation/FilePathGuard.h"
#include "foundation/GLContext.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"
#include "foundation/TextureSize.h"

#include <GL/gl.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <vector>

namespace {

// Returns a reference to one shared loader, which SetModelLoader replaces in place. While it is
// empty, LoadModel turns to PropFigureModel::Load.
PropModelLoader& ModelLoader()
{
    static PropModelLoader loader;
    return loader;
}

// Prepares an image for a GL texture in place (power-of-two sides of at most 2048 pixels) and answers the part of
// the texture the image covers. The padding shows nothing, also through a cutout's alpha test.
VECTOR2 PrepareTextureImage(wxImage& image)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    VECTOR2 fraction;
    qvt::SizeImageForTexture(image, fraction);
    // Only an image that shrank on neither side still has its picture in the first width columns
    // and height rows. If 300 x 200 became 512 x 256, columns 300 to 511 and rows 200 to 255 get
    // alpha 0.
    if (image.HasAlpha() && (image.GetWidth() != width || image.GetHeight() != height) &&
        width <= image.GetWidth() && height <= image.GetHeight()) {
        unsigned char* alpha = image.GetAlpha();
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (x >= width || y >= height)
                    alpha[y * image.GetWidth() + x] = 0;
    }
    return fraction;
}

}  // namespace

Prop::Prop() = default;

// The model pointer cannot be copied and starts null. If loading fails, the copy is still of model
// type and draws as a box.
Prop::Prop(const Prop& other)
    : PropBase(),
      m_size(other.m_size),
      m_colour(other.m_colour),
      m_type(other.m_type),
      m_modelName(other.m_modelName),
      m_faces(other.m_faces),
      m_standable(other.m_standable),
      m_angle(other.m_angle),
      m_position(other.m_position)
{
    // A copy draws as the same model, not as its box (the undo stack's copies among them).
    if (m_type == PROP_MODEL)
        LoadModel(m_modelName);
}

Prop& Prop::operator=(const Prop& other)
{
    if (this == &other)
        return *this;
    m_size = other.m_size;
    m_colour = other.m_colour;
    m_modelName = other.m_modelName;
    // Applying the type (not storing it first) lets a model target release its old model.
    SetType(other.m_type, true);
    // This must follow SetType, which resets faces front to right for a box or cutout and would
    // wipe the copied ones.
    CopyPlacementAndFaces(other);
    return *this;
}

void Prop::CopyPlacementAndFaces(const Prop& other)
{
    m_faces = other.m_faces;
    m_standable = other.m_standable;
    m_angle = other.m_angle;
    m_position = other.m_position;
}

Prop::~Prop()
{
    ReleaseModel();
}

float Prop::GetStandHeightAt(const VECTOR2& point, const VECTOR2& origin, float baseAngle) const
{
    if (!m_standable)
        return 0.0f;
    // A point further from the origin than any corner can reach, however the prop is turned, is off it: most of a
    // band is far from any one prop, and this spares them the turning.
    const double reach = VECTOR2(m_position).GetLength() + VECTOR2(m_size.x, m_size.y).GetLength();
    // By the triangle inequality no corner lies beyond reach: position (3, 4) and half sides (0.6,
    // 0.8) give 5 + 1 = 6. The small surplus keeps rounding from rejecting a point right at a
    // corner.
    if ((point - origin).GetLengthSquared() > reach * reach * 1.0001 + 1e-6)
        return 0.0f;
    // The carrier's turn moves the prop's centre about origin. The point is then turned back by
    // both angles, so that the box lies along the axes for the test below.
    const VECTOR2 centre = origin + RotateVector2(VECTOR2(m_position), baseAngle);
    const VECTOR2 local = RotateVector2(point - centre, -(baseAngle + m_angle));
    // The sizes are half extents and the comparison is strict, so a point exactly on an edge is
    // off the prop. With the default size, local x 0.374 is inside, 0.375 is not, and the height
    // returned is 2 x 0.5 = 1.
    const bool inside = -m_size.x < local.x && local.x < m_size.x && -m_size.y < local.y && local.y < m_size.y;
    return inside ? 2.0f * m_size.z : 0.0f;
}

void Prop::SetType(int type, bool force)
{
    if (type == m_type && !force)
        return;
    // Tests the old type, so it has to come before the new one is stored. Moving to the model type
    // leaves the faces alone, and the type stays even when the model fails to load.
    if (m_type == PROP_MODEL)
        ReleaseModel();
    m_type = type;
    if (type == PROP_MODEL)
        LoadModel(m_modelName);
    else
        ResetFaces();
}

wxString Prop::GetModelFolder()
{
    return qvt::ResourcePaths::GetPath("data/Pit");
}

// Releases the old model first, so any failure leaves none. The name is not stored here; a caller
// that wants it kept, and used by later copies, calls SetModelName.
bool Prop::LoadModel(const wxString& name)
{
    ReleaseModel();
    wxString path = name;
    qvt::misc::FixPathSeparators(path);
    // The separators are made the platform's own first, otherwise a name with foreign ones could
    // pass for a bare name. "Marimba" becomes Marimba.cfg in the model folder.
    if (path.Find(wxFileName::GetPathSeparator()) == wxNOT_FOUND)
        path = GetModelFolder() + wxFileName::GetPathSeparator() + name + ".cfg";
    if (!wxFileName::FileExists(path))
        return false;
    m_model = ModelLoader() ? ModelLoader()(path) : PropFigureModel::Load(path);
    return m_model != nullptr;
}

void Prop::ReleaseModel()
{
    m_model.reset();
}

// Affects later loads only; models already loaded stay. Passing the returned loader back in
// restores the earlier state, also when it was empty.
PropModelLoader Prop::SetModelLoader(PropModelLoader loader)
{
    PropModelLoader previous = std::move(ModelLoader());
    ModelLoader() = std::move(loader);
    return previous;
}

void Prop::SetModelAlpha(float alpha)
{
    // The cast cuts off the fraction, so 0.5 gives 127. Alpha has to stay within 0..1, as a value
    // beyond an unsigned char's range has no defined conversion.
    if (m_type == PROP_MODEL && m_model)
        m_model->SetMaterialColour(255, 255, 255, static_cast<unsigned char>(alpha * 255.0f));
}

wxColour Prop::GetWxColour() const
{
    return wxColour(static_cast<unsigned char>(m_colour.x * 255.0f), static_cast<unsigned char>(m_colour.y * 255.0f),
                    static_cast<unsigned char>(m_colour.z * 255.0f), 255);
}

wxString Prop::GetTypeName(int type)
{
    switch (type) {
    case PROP_RECTANGULAR_PRISM:
        return "rectangularPrism";
    case PROP_MODEL:
        return "model";
    default:
        return "cutout";
    }
}

wxString Prop::GetTypeName() const
{
    return GetTypeName(m_type);
}

bool Prop::prv_LoadImage(const wxString& path, wxImage& image) const
{
    if (!wxFileName::FileExists(path)) {
        wxLogError(wxString("Prop::") + "prv_LoadImage: " + "image %s Does Not Exist!", path);
        return false;
    }
    bool loaded = false;
    {
        // The inner block ends the silence before the error below is logged; without it that line
        // would be swallowed too.
        wxLogNull quiet;  // our own line below says what failed
        loaded = image.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    if (!loaded) {
        wxLogError(wxString("Prop::") + "prv_LoadImage: " + "image %s exists but will not load.", path);
        return false;
    }
    return true;
}

bool Prop::LoadTexture(const wxString& requested, int face, bool mirror)
{
    if (face < 0 || face >= PROP_FACE_COUNT)
        return false;
    wxString path = requested;
    qvt::misc::FixPathSeparators(path);
    if (path.empty())
        return false;

    wxImage image;
    if (!prv_LoadImage(path, image)) {
        // Only the file name is carried over to the Props folder. This is tried even when the
        // given file exists but does not load, so the picture there can stand in for it.
        const wxString inProps = qvt::misc::GetPropsDir(true) + wxFileName(path).GetFullName();
        if (prv_LoadImage(inProps, image)) {
            path = inProps;
        } else if (wxFileName::FileExists(path)) {
            return false;  // there, but no picture: nothing to look for (the log says why)
        } else {
            wxString located = path;
            if (!qvt::misc::FindMissingFile(located) || !prv_LoadImage(located, image))
                return false;
            path = located;
        }
    }

    // The mirrored back must start from the unpadded picture. Mirroring a 300 pixel wide picture
    // already padded to 512 would move it to column 212, while the scale counts from column 0.
    const wxImage original = image;
    PropTexture& target = m_faces[face];
    target.scale = PrepareTextureImage(image);
    target.image = image;
    target.path = path;
    GenerateGLTexture(face);

    if (mirror && m_type == PROP_CUTOUT && face == PROP_FACE_FRONT) {
        PropTexture& back = m_faces[PROP_FACE_BACK];
        wxImage mirrored = original.Mirror(true);
        back.scale = PrepareTextureImage(mirrored);
        back.image = mirrored;
        // The empty path marks the back as having no file of its own, which is what
        // LoadAllTextures looks at.
        back.path.clear();
        GenerateGLTexture(PROP_FACE_BACK);
    }
    return true;
}

void Prop::LoadAllTextures()
{
    const bool backPathEmpty = m_faces[PROP_FACE_BACK].path.empty();
    for (int face = 0; face < PROP_FACE_COUNT; ++face) {
        const wxString path = m_faces[face].path;
        if (LoadTexture(path, face, backPathEmpty))
            continue;
        // An empty path makes LoadTexture return before it touches the face, so the mirrored image
        // set while loading the front, which comes first, is still there.
        if (face == PROP_FACE_BACK && m_type == PROP_CUTOUT && backPathEmpty)
            continue;  // it shows the mirrored front
        m_faces[face].Reset();
    }
}

void Prop::ResetFaces()
{
    // Relies on the order of the enum: 0 to 4 runs from front to right, and the bottom is 5.
    for (int face = PROP_FACE_FRONT; face <= PROP_FACE_RIGHT; ++face)
        m_faces[face].Reset();
}

void Prop::GenerateGLTexture(int face)
{
    PropTexture& target = m_faces[face];
    if (!target.image.IsOk() || !qvt::gl::HasCurrentContext()) {
        target.texture.reset();  // made at the next draw
        return;
    }

    const wxImage& image = target.image;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // Transparency counts only for a cutout. The type at the time of upload decides, so a box's
    // texture drops the alpha.
    const bool withAlpha = image.HasAlpha() && m_type == PROP_CUTOUT;
    std::vector<unsigned char> rgba;
    // wxImage keeps colour and alpha in separate arrays, while GL wants them interleaved: pixel 2
    // takes bytes 6 to 8 and alpha 2, and goes to bytes 8 to 11.
    if (withAlpha) {
        const unsigned char* rgb = image.GetData();
        const unsigned char* alpha = image.GetAlpha();
        rgba.resize(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
            rgba[i * 4 + 0] = rgb[i * 3 + 0];
            rgba[i * 4 + 1] = rgb[i * 3 + 1];
            rgba[i * 4 + 2] = rgb[i * 3 + 2];
            rgba[i * 4 + 3] = alpha[i];
        }
    }

    // The rows are packed tightly, but GL expects them to start at multiples of 4 by default. An
    // RGB row 2 pixels wide has 6 bytes and would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The old texture goes once no copy of this face uses it.
    target.texture = std::make_shared<PropGLTexture>();
    wxLogDebug("glGenTextures %d", target.GetTextureName());
    glBindTexture(GL_TEXTURE_2D, target.GetTextureName());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Only level 0 is uploaded. GL's default minifying filter wants mipmaps, and without them the
    // texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (withAlpha)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
}

// The image is uploaded at its own size, without the resize LoadTexture does. Having no path, the
// face is reset by a later LoadAllTextures, unless it is the back of a cutout.
void Prop::SetTextureImage(const wxImage& image, int face)
{
    PropTexture& target = m_faces[face];
    target.image = image;
    target.path.clear();
    target.scale.Set(1.0f, 1.0f);
    GenerateGLTexture(face);
}

void Prop::RestrictFacePaths(const wxString& who)
{
    // The guard measures against the file being read at this moment, so call this during the read,
    // while that reference is set.
    const qvt::FilePathGuard guard(qvt::FilePathGuard::CurrentReferenceFile());
    for (PropTexture& face : m_faces) {
        if (face.path.empty())
            continue;
        const wxString kept = guard.RestrictFile(face.path, who);
        // A refused image is looked for by its name in the Props folder only.
        face.path = wxFileName(kept).IsAbsolute() ? kept : qvt::misc::GetPropsDir(true) + kept;
    }
}
