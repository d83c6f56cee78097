// The field state's images and GL resources: the floor image, texture sizing, the skybox, display lists.
// Everything that touches GL runs only with a current context (see GLContext.h).

#include "field/Gui.h"

#include "field/GLContext.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <GL/gl.h>

namespace {

constexpr int kMaxTextureSide = 2048;

// The smallest power of two of 2 .. 2048 that is at least n (2048 for anything larger).
int PowerOfTwoAtLeast(int n)
{
    int p = 2;
    while (p < n && p < kMaxTextureSide)
        p *= 2;
    return p;
}

void DeleteTexture(unsigned int& name)
{
    if (name != 0) {
        GLuint texture = name;
        glDeleteTextures(1, &texture);
        name = 0;
    }
}

void DeleteList(unsigned int& name)
{
    if (name != 0) {
        glDeleteLists(name, 1);
        name = 0;
    }
}

} // namespace

void Gui::SizeImageForTexture(wxImage& image, VECTOR2& fraction)
{
    if (!image.IsOk()) {
        fraction.Set(0.0f, 0.0f);
        return;
    }
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (w > kMaxTextureSide || h > kMaxTextureSide) {
        image.Rescale(kMaxTextureSide, kMaxTextureSide, wxIMAGE_QUALITY_HIGH);
        fraction.Set(1.0f, 1.0f);
        return;
    }
    fraction.Set(static_cast<float>(w), static_cast<float>(h));
    // The picture keeps its pixels at the top-left corner; only the canvas grows.
    if (w == h) {
        const int p = PowerOfTwoAtLeast(w);
        if (p != w)
            image.Resize(wxSize(p, p), wxPoint(0, 0));
    } else {
        image.Resize(wxSize(PowerOfTwoAtLeast(w), PowerOfTwoAtLeast(h)), wxPoint(0, 0));
    }
    const int newWidth = image.GetWidth();
    const int newHeight = image.GetHeight();
    if (newWidth != 0 && newHeight != 0)
        fraction.Set(static_cast<float>(w) / static_cast<float>(newWidth),
                     static_cast<float>(h) / static_cast<float>(newHeight));
    else
        fraction.Set(0.0f, 0.0f);
}

bool Gui::LoadAndSizeTextureForGL(const wxString& path, wxImage& image, VECTOR2& extent)
{
    if (!wxFileExists(path)) {
        wxLogError("IMAGE %s Does Not Exist!!!", path);
        return false;
    }
    wxImage loaded;
    {
        wxLogNull quiet;  // the failure is reported below in the program's own words
        loaded.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    if (!loaded.IsOk()) {
        wxLogError("IMAGE %s exists but will not load.", path);
        return false;
    }
    image = loaded;
    SizeImageForTexture(image, extent);
    return true;
}

wxString Gui::prv_FindFile(wxString path)
{
    qvt::misc::FixPathSeparators(path);
    if (!path.empty() && wxFileExists(path))
        return wxFileName(path).GetFullPath();
    const wxString inCanvases = qvt::misc::GetCanvasesDir(true) + wxFileName(path).GetFullName();
    if (!wxFileName(path).GetFullName().empty() && wxFileExists(inCanvases))
        return inCanvases;
    wxString chosen = path;
    if (qvt::misc::FindMissingFile(chosen) && wxFileExists(chosen))
        return chosen;
    return wxString();
}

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
        wxLogNull quiet;
        picture.LoadFile(found, wxBITMAP_TYPE_ANY);
    }
    if (!picture.IsOk())
        return false;

    floorBitmap = wxBitmap(picture);
    ClearFloorTexture();
    floorTexturePath = wxFileName(found).GetFullPath();
    floorTextureExtent[0] = extent.x;
    floorTextureExtent[1] = extent.y;

    if (!prv_CanBuildGL())
        return true;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    wxLogDebug("glGenTextures %d", static_cast<int>(texture));
    fieldTextures[kFloorTextureSlot] = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, sized.GetWidth(), sized.GetHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                 sized.GetData());
    return true;
}

void Gui::ClearFloorTexture()
{
    floorTexturePath.clear();
    if (fieldTextures[kFloorTextureSlot] != 0 && prv_CanBuildGL())
        DeleteTexture(fieldTextures[kFloorTextureSlot]);
    fieldTextures[kFloorTextureSlot] = 0;
}

wxString Gui::prv_ChooseSkyboxFolder() const
{
    const DisplaySettings* settings = GetCurrentDisplaySettings();
    if (settings && settings->GetCanvasTexture() == CANVAS_TEXTURE_PAPER)
        return "PaperBox/";
    return fieldType == FIELD_CUSTOM ? "IndoorBox/" : "GrassBox/";
}

void Gui::CreateSkyboxTextures()
{
    m_skyboxFolder = prv_ChooseSkyboxFolder();
    if (!prv_CanBuildGL())
        return;
    static const char* const kFaces[6] = {"posz", "negx", "negz", "posx", "posy", "negy"};
    for (int i = 0; i < 6; ++i) {
        const wxString path = "bitmaps/Skybox/" + m_skyboxFolder + kFaces[i] + ".jpg";
        wxImage image;
        if (wxFileExists(path)) {
            wxLogNull quiet;
            image.LoadFile(path, wxBITMAP_TYPE_JPEG);
        }
        if (!image.IsOk()) {
            wxLogError("Gui::CreateSkyboxTextures: UNABLE TO LOAD Skybox file: %s", path);
            continue;
        }
        DeleteTexture(skyboxTextures[i]);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        skyboxTextures[i] = texture;
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.GetWidth(), image.GetHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                     image.GetData());
    }
}

void Gui::prv_FetchEntryPoints()
{
    if (!prv_CanBuildGL())
        return;
    glActiveTextureARB = reinterpret_cast<ActiveTextureFn>(qvt::gl::GetProcAddress("glActiveTextureARB"));
    glClientActiveTextureARB =
        reinterpret_cast<ActiveTextureFn>(qvt::gl::GetProcAddress("glClientActiveTextureARB"));
}

void Gui::prv_SetUpTextures()
{
    isUsingTexture = false;
    floorTextureExtent[0] = floorTextureExtent[1] = 1.0f;
    CreateSkyboxTextures();
}

void Gui::prv_GenerateLists()
{
    if (!prv_CanBuildGL())
        return;
    if (hashMarkList == 0)
        hashMarkList = glGenLists(1);
    if (gridList == 0)
        gridList = glGenLists(1);
    if (fieldList == 0)
        fieldList = glGenLists(1);
}

void Gui::prv_DeleteLists()
{
    if (!prv_CanBuildGL()) {
        // The names died with their context.
        hashMarkList = gridList = fieldList = 0;
        return;
    }
    DeleteList(hashMarkList);
    DeleteList(gridList);
    DeleteList(fieldList);
}

// The lists are compiled empty here; the 3D field drawing fills them from the same grid lines and colours.
void Gui::prv_CompileGridList()
{
    glNewList(gridList, GL_COMPILE);
    glEndList();
}

void Gui::prv_CompileFieldList()
{
    glNewList(fieldList, GL_COMPILE);
    glEndList();
}

void Gui::prv_ReleaseGL()
{
    s_loadTexturesOnce = true;
    if (!prv_CanBuildGL())
        return;
    DeleteList(fieldList);
    DeleteList(gridList);
    DeleteList(hashMarkList);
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
