/*
 * Creates and sets up 2D textures and draws a textured quad in immediate mode.
 */
#include "foundation/GLTexture.h"

#include <GL/gl.h>

namespace qvt::gl {

void SetUpTexture(unsigned int texture, TextureWrap wrap, TextureFilter filter)
{
    const GLint wrapMode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP;
    const GLint magnify = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Only minifying can use mipmaps. With them GL needs the full chain of levels, or the texture
    // counts as incomplete.
    const GLint minify = filter == TextureFilter::LinearMipmaps ? GL_LINEAR_MIPMAP_LINEAR : magnify;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    // Rows of an image may then have any byte length, such as 9 for three RGB pixels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

unsigned int NewTexture(TextureWrap wrap, TextureFilter filter)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    SetUpTexture(texture, wrap, filter);
    return texture;
}

void DrawTexturedQuad(float hx, float hy)
{
    // The corners run counter-clockwise seen from +z, which is GL's default front face.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-hx, hy, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-hx, -hy, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(hx, -hy, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(hx, hy, 0.0f);
    glEnd();
}

} // namespace qvt::gl
