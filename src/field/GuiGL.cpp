/*
 * Turns loaded images into GL textures and manages the names of textures and display lists. An
 * image read by LoadImageQuietly goes to one of the upload functions, which take a new texture
 * from the local NewTexture and fill its level 0. The resulting name can be compiled into a quad's
 * list. Callers own the returned names and give them back through the delete helpers, where 0
 * stands for no object.
 */
#include "field/GuiGL.h"

#include "foundation/GLTexture.h"

#include <wx/log.h>

#include <GL/gl.h>

#include <memory>

namespace qvt::field {

void DeleteTexture(unsigned int& name)
{
    // Resetting the caller's variable to 0 makes a second call do nothing.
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

bool LoadImageQuietly(wxImage& image, const wxString& path, wxBitmapType type)
{
    // wxLogNull silences wx logging until it goes out of scope, which covers the whole load.
    wxLogNull quiet;
    return wxFileExists(path) && image.LoadFile(path, type) && image.IsOk();
}

unsigned int CompileTexturedQuad(unsigned int texture, float h, bool blendEnvironment)
{
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    if (blendEnvironment)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture);
    qvt::gl::DrawTexturedQuad(h, h);
    // The mode is set to modulate, not restored: a caller that used another mode must set it again
    // after the list.
    if (blendEnvironment)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glEndList();
    return list;
}

namespace {

GLuint NewTexture(bool mipmaps)
{
    using namespace qvt::gl;
    const GLuint texture = qvt::gl::NewTexture(TextureWrap::Repeat,
                                               mipmaps ? TextureFilter::LinearMipmaps : TextureFilter::Linear);
    // Must be set before level 0 is uploaded, since that upload is what triggers the generation.
    if (mipmaps)
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    return texture;
}

} // namespace

unsigned int UploadAlphaTexture(const wxImage& image)
{
    // The image must have an alpha channel. Its rows are one byte per pixel, so widths that are
    // not multiples of 4 need an unpack alignment of 1.
    const GLuint texture = NewTexture(false);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, image.GetWidth(), image.GetHeight(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 image.GetAlpha());
    return texture;
}

unsigned int UploadRgbaTexture(const wxImage& image, bool mipmaps)
{
    const int width = image.GetWidth(), height = image.GetHeight();
    // Every byte is written below: left unset until then (a 1024 px digit is 4 MB).
    const std::unique_ptr<unsigned char[]> rgba(new unsigned char[static_cast<std::size_t>(width) * height * 4]);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    // Interleaves the two planes: pixel 2 takes colour bytes 6 to 8 and alpha byte 2 and fills
    // bytes 8 to 11. Without an alpha plane each pixel becomes opaque.
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        rgba[i * 4] = rgb[i * 3];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        rgba[i * 4 + 3] = alpha ? alpha[i] : 255;
    }
    const GLuint texture = NewTexture(mipmaps);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.get());
    return texture;
}

} // namespace qvt::field
