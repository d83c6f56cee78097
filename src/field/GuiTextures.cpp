// The field state's images and GL resources that do not depend on the field's size: the floor image, texture
// sizing, the skybox, the highlighters, the form dot, the marbles, the set-up order and the release.
// Everything that touches GL runs only with a current context (see GLContext.h).

#include "field/Gui.h"

#include "field/MarkerAtlas.h"

#include "field/GuiGL.h"
#include "field/MarkerAtlas.h"
#include "figures/CallyModel.h"
#include "foundation/GLContext.h"
#include "foundation/GLTexture.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ImageAlpha.h"
#include "foundation/Misc.h"
#include "foundation/ResourcePaths.h"
#include "foundation/TextureSize.h"
#include "platform/RegularFile.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <GL/gl.h>

using qvt::field::DeleteList;
using qvt::field::DeleteTexture;

void Gui::SizeImageForTexture(wxImage& image, VECTOR2& fraction)
{
    qvt::SizeImageForTexture(image, fraction);
}

bool Gui::LoadAndSizeTextureForGL(const wxString& path, wxImage& image, VECTOR2& extent)
{
    return qvt::LoadImageForTexture(path, image, extent);
}

wxString Gui::prv_FindFile(wxString path)
{
    qvt::misc::FixPathSeparators(path);
    if (!path.empty() && qvt::platform::IsRegularFile(path))
        return wxFileName(path).GetFullPath();
    const wxString inCanvases = qvt::misc::GetCanvasesDir(true) + wxFileName(path).GetFullName();
    if (!wxFileName(path).GetFullName().empty() && qvt::platform::IsRegularFile(inCanvases))
        return inCanvases;
    // FindMissingFile works on a copy and may change it, so its answer is tested again before it
    // is accepted.
    wxString chosen = path;
    if (qvt::misc::FindMissingFile(chosen) && qvt::platform::IsRegularFile(chosen))
        return chosen;
    return wxString();
}

// Finds and decodes everything before touching the state, so a failed load leaves the former floor
// image in place. The file is read twice: once sized for GL, with the extent that goes with it,
// and once in its own size for floorBitmap.
bool Gui::LoadFloorTexture(const wxString& path)
{
    const wxString found = prv_FindFile(path);
    if (found.empty())
        return false;

    wxImage sized;
    VECTOR2 extent;
    if (!LoadAndSizeTextureForGL(found, sized, extent))
        return false;
    wxImage picture;
    {
        // Silences wxWidgets' own messages for this scope; a picture that cannot be read is
        // reported through the return value.
        wxLogNull quiet;
        picture.LoadFile(found, wxBITMAP_TYPE_ANY);
    }
    if (!picture.IsOk())
        return false;

    floorBitmap = wxBitmap(picture);
    // Has to come before the new path is stored, because it empties floorTexturePath along with
    // deleting the old texture.
    ClearFloorTexture();
    prv_BackdropChanged();
    floorTexturePath = wxFileName(found).GetFullPath();
    floorTextureExtent[0] = extent.x;
    floorTextureExtent[1] = extent.y;

    // Without a usable context the bitmap, path and extent are still recorded and the load counts
    // as a success; just the GL texture is left out.
    if (!prv_CanBuildGL())
        return true;
    const GLuint texture = qvt::gl::NewTexture(qvt::gl::TextureWrap::Repeat, qvt::gl::TextureFilter::Linear);
    wxLogDebug("glGenTextures %d", static_cast<int>(texture));
    fieldTextures[kFloorTextureSlot] = texture;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, sized.GetWidth(), sized.GetHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                 sized.GetData());
    return true;
}

// The slot is set to 0 even when no context allows a delete, so that a stale name is not used
// later.
void Gui::ClearFloorTexture()
{
    prv_BackdropChanged();
    floorTexturePath.clear();
    if (fieldTextures[kFloorTextureSlot] != 0 && prv_CanBuildGL())
        DeleteTexture(fieldTextures[kFloorTextureSlot]);
    fieldTextures[kFloorTextureSlot] = 0;
}

// The paper canvas setting wins over the field type. Without display settings the field type alone
// decides.
wxString Gui::prv_ChooseSkyboxFolder() const
{
    const DisplaySettings* settings = GetCurrentDisplaySettings();
    if (settings && settings->GetCanvasTexture() == CANVAS_TEXTURE_PAPER)
        return "PaperBox/";
    return fieldType == FIELD_CUSTOM ? "IndoorBox/" : "GrassBox/";
}

// The folder is recorded before the context check, so m_skyboxFolder is up to date even when no
// texture can be made.
void Gui::CreateSkyboxTextures()
{
    prv_BackdropChanged();
    m_skyboxFolder = prv_ChooseSkyboxFolder();
    if (!prv_CanBuildGL())
        return;
    // The order of the names fixes which slot of skyboxTextures holds which face, so code that
    // draws by slot depends on it.
    static const char* const kFaces[6] = {"posz", "negx", "negz", "posx", "posy", "negy"};
    for (int i = 0; i < 6; ++i) {
        const wxString path = qvt::ResourcePaths::GetPath("bitmaps/Skybox/" + m_skyboxFolder + kFaces[i] + ".jpg");
        wxImage image;
        if (!qvt::field::LoadImageQuietly(image, path, wxBITMAP_TYPE_JPEG)) {
            wxLogError("Gui::CreateSkyboxTextures: UNABLE TO LOAD Skybox file: %s", path);
            continue;
        }
        // The old face is deleted once its replacement has been decoded. A face whose file fails
        // keeps its former texture while the loop goes on to the others.
        DeleteTexture(skyboxTextures[i]);
        skyboxTextures[i] = qvt::gl::NewTexture(qvt::gl::TextureWrap::Clamp, qvt::gl::TextureFilter::Nearest);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.GetWidth(), image.GetHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                     image.GetData());
    }
}

// Entry points are looked up through the GL context, so this has to run with one current and
// before the figures draw materials with two maps. Without a context the pointers stay as they
// were.
void Gui::prv_FetchEntryPoints()
{
    if (!prv_CanBuildGL())
        return;
    glActiveTextureARB = reinterpret_cast<ActiveTextureFn>(qvt::gl::GetProcAddress("glActiveTextureARB"));
    glClientActiveTextureARB =
        reinterpret_cast<ActiveTextureFn>(qvt::gl::GetProcAddress("glClientActiveTextureARB"));
    // The figures draw materials with two maps through them.
    qvt::figures::CallyModel::SetMultitexture(glActiveTextureARB, glClientActiveTextureARB);
}

// On failure the caller's texture name is left untouched. On success it is overwritten with the
// new name, which the caller then has to release.
bool Gui::CreateRGBGLTexture(unsigned int& texture, const wxString& path, wxBitmapType type)
{
    wxImage image;
    if (!qvt::field::LoadImageQuietly(image, path, type)) {
        wxLogError("Gui::CreateGLTexture could not load texture %s", path);
        return false;
    }
    texture = qvt::gl::NewTexture(qvt::gl::TextureWrap::Clamp, qvt::gl::TextureFilter::Nearest);
    wxLogStatus("Gui::CreateGLTexture image %s loaded successfully", path);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.GetWidth(), image.GetHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image.GetData());
    return true;
}

// Fills the caller's image, so the pixels, with their alpha added, remain available after the
// upload. The texture has to exist before the list is compiled, since the list is built from its
// name. A failed load leaves texture and list unchanged.
bool Gui::CreateSelectionTexture(wxImage& image, const wxString& path, unsigned int& texture, unsigned int& list,
                                 float halfSize)
{
    if (!qvt::field::LoadImageQuietly(image, path))
        return false;
    qvt::EnsureShapeAlpha(image);
    texture = qvt::field::UploadAlphaTexture(image);
    list = qvt::field::CompileTexturedQuad(texture, halfSize, true);
    return true;
}

bool Gui::CreateDotTexture()
{
    return CreateSelectionTexture(dotImage, qvt::ResourcePaths::GetPath("bitmaps/Dots/Dot_3.png"), dotTexture,
                                  dotList, 0.09375f);
}

// Differs from CreateSelectionTexture in keeping no image for the caller and in uploading full
// colour with alpha instead of alpha alone.
bool Gui::CreateMarbleTexture(const wxString& path, unsigned int& texture, unsigned int& list, float halfSize)
{
    wxImage image;
    if (!qvt::field::LoadImageQuietly(image, path))
        return false;
    qvt::EnsureAlpha(image);
    texture = qvt::field::UploadRgbaTexture(image, false);
    list = qvt::field::CompileTexturedQuad(texture, halfSize, false);
    return true;
}

// Works in the order circle, square, triangle and stops at the first image that fails to load, so
// the later ones are then not attempted.
void Gui::prv_CreateHighlighters()
{
    wxImage circle;
    if (!CreateSelectionTexture(circle, qvt::ResourcePaths::GetPath("bitmaps/Highlighter/HiCircle.png"),
                                circleHighlighterTexture, circleHighlighterList, 0.1875f))
        return;
    if (!CreateSelectionTexture(squareHighlighterImage, qvt::ResourcePaths::GetPath("bitmaps/Highlighter/HiSquare.png"),
                                squareHighlighterTexture, squareHighlighterList, 0.234375f))
        return;
    CreateSelectionTexture(triangleHighlighterImage, qvt::ResourcePaths::GetPath("bitmaps/Highlighter/HiTri.png"),
                           triangleHighlighterTexture, triangleHighlighterList, 0.1875f);
}

void Gui::prv_CreateMarbles()
{
    // Files in the order blue, yellow, orange, green, red; slot blocks in the order blue, green, orange, red,
    // yellow. Yellow and green are two thirds of the base size, red half of it.
    const double s = 0.140625;
    const struct {
        const char* colour;
        int block;
        float halfSize;
    } marbles[] = {
        {"Blue", 0, static_cast<float>(s)},       {"Yellow", 4, static_cast<float>(s * 0.666)},
        {"Orange", 2, static_cast<float>(s)},     {"Green", 1, static_cast<float>(s * 0.666)},
        {"Red", 3, static_cast<float>(s * 0.5)},
    };
    const char* const variants[3] = {"Solid", "T1", "T2"};
    // Each colour's block holds its three variant textures in entries 0 to 2 and the matching
    // display lists in 3 to 5. Green T1 is block 1 with v = 1, so its texture goes to [1][1] and
    // its list to [1][4]. prv_ReleaseGL counts on this split.
    for (const auto& marble : marbles)
        for (int v = 0; v < 3; ++v) {
            const wxString file = wxString("bitmaps/Marbles/M") + marble.colour + "_" + variants[v] + ".png";
            CreateMarbleTexture(qvt::ResourcePaths::GetPath(file), marbleTextures[marble.block][v],
                                marbleTextures[marble.block][v + 3], marble.halfSize);
        }
}

// Makes the highlighters, marbles and dot once. The flag is set after the context check, so a call
// made too early does not use up the one chance and a later call can still make them.
void Gui::prv_MakeMarkerTextures()
{
    if (m_markerTexturesMade || !prv_CanBuildGL())
        return;
    m_markerTexturesMade = true;
    prv_CreateHighlighters();
    prv_CreateMarbles();
    CreateDotTexture();
}

// Makes the marker textures on demand, which serves the case where set-up deferred them. The
// colour is a block number in slot order (blue, green, orange, red, yellow), not in file order,
// and the variant must be 0 to 2, because higher entries hold lists.
unsigned int Gui::prv_MarbleTexture(int colour)
{
    prv_MakeMarkerTextures();
    return marbleTextures[colour][marbleVariant];
}

// Resets the texture state and then either builds the textures or, when a deferral was asked for,
// leaves them for later. The number lists are reserved in both cases.
void Gui::prv_SetUpTextures()
{
    isUsingTexture = false;
    floorTextureExtent[0] = floorTextureExtent[1] = 1.0f;
    m_texturesDeferred = m_deferSlowTextures;
    // The request to defer holds for one set-up; m_texturesDeferred remembers that it was used.
    m_deferSlowTextures = false;
    // Has to be cleared before prv_MakeMarkerTextures is called below, which would otherwise
    // return at once and keep names from an earlier set-up.
    m_markerTexturesMade = false;
    prv_ReserveFieldNumberLists();
    if (m_texturesDeferred)
        return;
    prv_MakeMarkerTextures();
    CreateSkyboxTextures();
    CreateGrassTextures();
    CreateFieldNumbersTextures();
    prv_LoadGlyphMarkers();
}

// What the model needs whether or not a view exists: the equipment list and the names of the markers.
void Gui::prv_LoadContent()
{
    // Guards against registering the equipment and markers again on a later call. Nothing clears
    // the flag here, and it does not depend on a context.
    if (m_contentLoaded)
        return;
    m_contentLoaded = true;
    CreateEquipmentTextures();
    RegisterPerformerMarkers();
}

// A list name is requested just when there is none, so repeated calls keep the existing names
// instead of leaking them.
void Gui::prv_GenerateLists()
{
    if (!prv_CanBuildGL())
        return;
    if (gridList == 0)
        gridList = glGenLists(1);
    if (fieldList == 0)
        fieldList = glGenLists(1);
}

void Gui::prv_DeleteLists()
{
    if (!prv_CanBuildGL()) {
        // The names died with their context.
        gridList = fieldList = 0;
        return;
    }
    DeleteList(gridList);
    DeleteList(fieldList);
}

// Resets the flags first, so that a later set-up makes its textures again whether or not GL can be
// reached now.
void Gui::prv_ReleaseGL()
{
    s_loadTexturesOnce = true;
    m_texturesDeferred = false;
    m_markerTexturesMade = false;
    prv_BackdropChanged();
    // Comes before the early return because the backdrop has to let go in either case; the
    // argument tells it whether GL may be called.
    m_backdrop.Release(prv_CanBuildGL());
    if (!prv_CanBuildGL())
        return;
    if (m_markerAtlas)
        m_markerAtlas->Release();
    DeleteList(fieldList);
    DeleteList(gridList);
    DeleteList(circleHighlighterList);
    for (auto& colour : marbleTextures)
        for (int i = 3; i < 6; ++i)
            DeleteList(colour[i]);
    equipmentTextures.clear();
    for (unsigned int& face : skyboxTextures) {
        wxLogDebug("glDeleteTextures%d %d", 1, static_cast<int>(face));
        DeleteTexture(face);
    }
}
