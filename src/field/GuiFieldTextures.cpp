// The 3D field's textures: grass and paper surfaces with their line paints (every mip level from its own file),
// the shading and cloud passes, and the yard-number digits with their lists.

#include "field/Gui.h"

#include "field/GuiGL.h"
#include "foundation/GLTexture.h"
#include "foundation/ImageAlpha.h"
#include "foundation/ResourcePaths.h"

#include <wx/log.h>

#include <GL/gl.h>

namespace {

// Uploads "<base><size>.<ext>" for size 512 down to 1 as mip levels 0 to 9 of a new texture.
unsigned int CreateMipmappedTexture(const wxString& base, const wxString& extension)
{
    // The uploads below go to whichever texture is bound, so the loop relies on NewTexture leaving
    // its new texture bound.
    const GLuint texture = qvt::gl::NewTexture(qvt::gl::TextureWrap::Repeat, qvt::gl::TextureFilter::LinearMipmaps);
    wxLogDebug("glGenTextures %d", static_cast<int>(texture));
    // Halving 512 nine times reaches 1 at level 9; the next halving gives 0 and ends the loop.
    for (int level = 0, size = 512; size >= 1; ++level, size /= 2) {
        wxImage image;
        const wxString path = qvt::ResourcePaths::GetPath(wxString::Format("%s%d.%s", base, size, extension));
        // A file that cannot be read skips its upload only: level and size still advance together,
        // so the later files keep their own levels, and the texture name is returned either way.
        if (!qvt::field::LoadImageQuietly(image, path))
            continue;
        // The dimensions come from the image itself, not from the size in its file name. Rows are
        // tightly packed RGB, which needs the unpack alignment of 1 that CreateGrassTextures sets.
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGB, image.GetWidth(), image.GetHeight(), 0, GL_RGB,
                     GL_UNSIGNED_BYTE, image.GetData());
    }
    return texture;
}

} // namespace

void Gui::CreateGrassTextures()
{
    prv_BackdropChanged();
    if (!CreateRGBGLTexture(fieldTextures[TEXTURE_GRASS_SHADING],
                            qvt::ResourcePaths::GetPath("bitmaps/Grass/DiffuseFieldGrass.tga"), wxBITMAP_TYPE_TGA))
        wxLogError("Diffuse field texture did not load");
    if (!CreateRGBGLTexture(fieldTextures[TEXTURE_PAPER_SHADING],
                            qvt::ResourcePaths::GetPath("bitmaps/Grass/DiffuseFieldPaper.tga"), wxBITMAP_TYPE_TGA))
        wxLogError("Diffuse field texture did not load");
    if (!CreateRGBGLTexture(fieldTextures[TEXTURE_CLOUDS], qvt::ResourcePaths::GetPath("bitmaps/Grass/DifClouds.tga"),
                            wxBITMAP_TYPE_TGA))
        wxLogError("Diffuse Clouds Image did not load");
    // wxImage packs its rows without padding, while GL by default expects each to start on a
    // 4-byte boundary. A level 2 pixels wide has 6-byte rows, which GL would read as 8. The
    // setting stays in force after this method.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    fieldTextures[TEXTURE_GRASS_LINES] = CreateMipmappedTexture("bitmaps/Grass/GrassWhite_", "bmp");
    fieldTextures[TEXTURE_GRASS_SURFACE] = CreateMipmappedTexture("bitmaps/Grass/GrassGreen_", "bmp");
    fieldTextures[TEXTURE_PAPER_SURFACE] = CreateMipmappedTexture("bitmaps/Grass/Paper_", "png");
    fieldTextures[TEXTURE_PAPER_LINES] = CreateMipmappedTexture("bitmaps/Grass/PaperBlack_", "bmp");
}

void Gui::prv_ReserveFieldNumberLists()
{
    // glGenLists returns the first of six consecutive names, so a first name of 10 gives the
    // digits 10 to 15. CreateFieldNumbersTextures compiles into these names and needs them
    // reserved beforehand.
    for (auto& lists : fieldNumberLists) {
        const GLuint first = glGenLists(6);
        for (int digit = 0; digit < 6; ++digit)
            lists[digit] = first + digit;
    }
}

void Gui::MakeDeferredTextures()
{
    if (!m_texturesDeferred)
        return;
    // Cleared before the work starts, so a further call, even one made from a step below, returns
    // at once.
    m_texturesDeferred = false;
    prv_MakeMarkerTextures();
    CreateSkyboxTextures();
    CreateGrassTextures();
    CreateFieldNumbersTextures();
    prv_LoadGlyphMarkers();
    CreateField();
}

void Gui::CreateFieldNumbersTextures()
{
    prv_BackdropChanged();
    // Digit 3 comes from 3_1024.png in set 0 and from 3_1024B.png in set 1.
    const char* const suffixes[2] = {".png", "B.png"};
    for (int set = 0; set < 2; ++set) {
        for (int digit = 0; digit < 6; ++digit) {
            wxImage image;
            const wxString path =
                qvt::ResourcePaths::GetPath(wxString::Format("bitmaps/FieldNumbers/%d_1024%s", digit, suffixes[set]));
            if (!qvt::field::LoadImageQuietly(image, path))
                continue;  // the digit's list stays empty
            qvt::EnsureAlpha(image);
            fieldNumberTextures[set][digit] = qvt::field::UploadRgbaTexture(image, true);
            // The digit's quad, 0.3 wide and 0.6 high, its right edge at x = 0 and its foot at y = 0.
            glNewList(fieldNumberLists[set][digit], GL_COMPILE);
            // GL_COMPILE records these calls without running them. The texture name is recorded as
            // a number, so the upload has to come first, and a digit with a new texture needs its
            // list compiled again.
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, fieldNumberTextures[set][digit]);
            glBegin(GL_QUADS);
            glTexCoord2f(0.0f, 0.0f);
            glVertex3f(-0.3f, 0.6f, 0.0f);
            // Coordinates stop at 0.8, so the quad shows only the first 80 percent of the image
            // each way, about 819 of 1024 pixels. The image's first row is at 0, the quad's top
            // edge.
            glTexCoord2f(0.0f, 0.8f);
            glVertex3f(-0.3f, 0.0f, 0.0f);
            glTexCoord2f(0.8f, 0.8f);
            glVertex3f(0.0f, 0.0f, 0.0f);
            glTexCoord2f(0.8f, 0.0f);
            glVertex3f(0.0f, 0.6f, 0.0f);
            glEnd();
            glDisable(GL_TEXTURE_2D);
            glEndList();
        }
    }
}
