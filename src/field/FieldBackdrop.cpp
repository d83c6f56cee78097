/*
 * Saves a rectangle of freshly drawn pixels and puts it back in later frames whose View compares
 * equal. A frame tries Restore first; when that returns false the caller draws and calls Keep,
 * which copies by blit into a frame buffer of its own or, failing that, straight into a texture.
 * m_blitted remembers which, and Restore goes back the same way. One texture serves both, as the
 * blit's colour attachment or the quad's image. The GL names mean something only in m_context, so
 * Restore, Keep and CanKeepDepth begin by forgetting those of another context.
 */
#include "field/FieldBackdrop.h"

#include "foundation/GLContext.h"
#include "foundation/GLFramebuffer.h"

#include <GL/gl.h>

namespace {

// In selection or feedback mode GL writes no pixels, so there is nothing to copy or to cover.
bool Rendering()
{
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    return mode == GL_RENDER;
}

// The depth format of the frame buffer drawn into, for a copy that a blit can take: the formats must match.
GLenum DepthFormatDrawnInto()
{
    GLint depth = 0, stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    // Depth 24 with stencil 8 gives the packed format; depth 16 with a stencil matches no case and
    // gives 0, which means that the depth cannot be kept.
    if (depth == 24)
        return stencil > 0 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
    if (depth == 16 && stencil == 0)
        return GL_DEPTH_COMPONENT16;
    if (depth == 32 && stencil == 0)
        return GL_DEPTH_COMPONENT32;
    return 0;
}

// A blit of the buffers of the mask (colour, depth) of a rectangle between two frame buffers, as it stands (the
// scissor, which a blit obeys, off meanwhile); true without a GL error.
bool Blit(const qvt::gl::FramebufferApi& api, GLuint from, const int fromRect[4], GLuint to, const int toRect[4],
          GLbitfield mask)
{
    // Errors left by earlier calls are drained, so that the check after the blit speaks only for
    // the calls made here.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint drawn = 0, read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glDisable(GL_SCISSOR_TEST);
    api.bindFramebuffer(GL_READ_FRAMEBUFFER, from);
    api.bindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // The rectangles are x, y, width, height, while the call takes corners: {10, 20, 800, 600}
    // becomes (10, 20) to (810, 620). With depth in the mask GL accepts no filter but GL_NEAREST.
    api.blitFramebuffer(fromRect[0], fromRect[1], fromRect[0] + fromRect[2], fromRect[1] + fromRect[3], toRect[0],
                        toRect[1], toRect[0] + toRect[2], toRect[1] + toRect[3],
                        mask, GL_NEAREST);
    const bool ok = glGetError() == GL_NO_ERROR;
    api.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    api.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    return ok;
}

// Whether the viewport lies inside the frame buffer drawn into, so that every pixel of it was drawn. A window can
// be painted for a size it does not have yet: without a window manager the toolkit lays out and paints a grown
// frame while its X window, and so the GL buffers, still have the old size; what lies beyond them was never drawn.
// When the size cannot be told, the viewport is taken to fit.
bool ViewportDrawnWhole(const std::array<int, 4>& viewport)
{
    int width = 0, height = 0;
    if (!qvt::gl::DrawnFramebufferSize(width, height))
        return true;
    // A viewport {0, 0, 800, 600} over a buffer of 640 x 480 fails, as 800 > 640.
    return viewport[0] >= 0 && viewport[1] >= 0 && viewport[0] + viewport[2] <= width &&
           viewport[1] + viewport[3] <= height;
}

} // namespace

bool FieldBackdrop::View::operator==(const View& other) const
{
    // The matrices are compared exactly, so the slightest camera change counts as another view and
    // costs a redraw.
    return projection == other.projection && modelview == other.modelview && viewport == other.viewport &&
           viewType == other.viewType && eye == other.eye && switches == other.switches && revision == other.revision &&
           scenery == other.scenery;
}

FieldBackdrop::View FieldBackdrop::View::Current(int viewType, const VECTOR3& eye, std::uint64_t revision)
{
    View view;
    glGetFloatv(GL_PROJECTION_MATRIX, view.projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, view.modelview.data());
    glGetIntegerv(GL_VIEWPORT, view.viewport.data());
    view.viewType = viewType;
    view.eye = eye;
    const GLenum switches[] = {GL_LIGHTING, GL_BLEND, GL_FOG, GL_LINE_SMOOTH, GL_POLYGON_SMOOTH, GL_TEXTURE_2D,
                               GL_ALPHA_TEST, GL_CULL_FACE, GL_COLOR_MATERIAL};
    // Bit i stands for entry i: lighting and 2D texturing alone give 1 + 32 = 33. scenery is not
    // read from GL and stays 0 for the caller to set.
    for (unsigned int i = 0; i < sizeof switches / sizeof switches[0]; ++i)
        if (glIsEnabled(switches[i]))
            view.switches |= 1u << i;
    view.revision = revision;
    return view;
}

void FieldBackdrop::ForgetOtherContext()
{
    // The old names are dropped, not deleted: in the context now current the same numbers may
    // belong to other objects. Clearing m_blitFailed gives the new context its own try at
    // blitting, while m_blitsRefused, the caller's choice, stays.
    if (m_context != qvt::gl::CurrentContext()) {
        m_framebuffer = m_depthBuffer = m_depthFormat = m_framebufferTexture = 0;
        m_blitted = m_keptDepth = m_blitFailed = false;
        m_texture = m_textureLayout = 0;
        m_width = 0;
        m_height = 0;
        m_valid = false;
        m_context = qvt::gl::CurrentContext();
    }
}

bool FieldBackdrop::Restore(const View& view)
{
    ForgetOtherContext();
    if (!m_valid || !(view == m_view) || !Rendering())
        return false;
    // The way back follows how the copy was made, not what AllowBlits permits now; a change there
    // takes effect at the next Keep.
    if (!m_blitted) {
        prv_RestoreByQuad(view);
        return true;
    }
    if (prv_RestoreByBlit(view))
        return true;
    // Not again: the caller draws the backdrop, and the next keep copies it as a texture, without its depth.
    m_blitFailed = true;
    m_valid = false;
    return false;
}

void FieldBackdrop::prv_RestoreByQuad(const View& view)
{
    const int width = view.viewport[2];
    const int height = view.viewport[3];
    // The attribute stack saves the enables, the texture binding and the matrix mode, but not the
    // matrices, which are therefore pushed one by one.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel of the viewport, and the texture has the viewport's size, so each
    // texel lands on its own pixel.
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // With the depth test off the quad writes no depth either: the depth buffer stays as the
    // caller left it.
    for (GLenum state : {GL_DEPTH_TEST, GL_LIGHTING, GL_BLEND, GL_ALPHA_TEST, GL_FOG, GL_CULL_FACE, GL_DITHER,
                         GL_STENCIL_TEST, GL_COLOR_MATERIAL, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
        glDisable(state);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(0, 0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(width, 0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(width, height);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(0, height);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Brings back the caller's matrix mode too, so it has to come after the matrix pops.
    glPopAttrib();
}

bool FieldBackdrop::CanKeepDepth()
{
    // Done first so that a blit that failed in another context does not count against this one.
    ForgetOtherContext();
    return prv_CanBlit(true);
}

bool FieldBackdrop::prv_CanBlit(bool depth)
{
    return !m_blitFailed && !m_blitsRefused && qvt::gl::Framebuffers() && (!depth || DepthFormatDrawnInto() != 0);
}

void FieldBackdrop::Keep(const View& view, bool depth)
{
    ForgetOtherContext();
    // Cleared before the early returns below, so that a Keep that gives up cannot leave an older
    // copy to be restored.
    m_valid = false;
    m_blitted = m_keptDepth = false;
    const int width = view.viewport[2];
    const int height = view.viewport[3];
    // Kept, a part never drawn would come back black in every frame of the view, long after the window has its
    // size: nothing is kept, and the next frame draws the backdrop afresh and keeps that.
    if (width <= 0 || height <= 0 || !Rendering() || !ViewportDrawnWhole(view.viewport))
        return;
    // The texture must exist before the blit is tried, because prv_KeepByBlit attaches it as the
    // colour buffer.
    prv_MakeTexture(width, height);
    if (prv_CanBlit(depth)) {
        if (prv_KeepByBlit(view, depth)) {
            m_blitted = true;
            m_keptDepth = depth;
            m_view = view;
            m_valid = true;
            return;
        }
        // Holds until another context is met, so later calls skip the blit. A copy without depth
        // still goes on to the texture path below in this same call.
        m_blitFailed = true;
    }
    // The texture path saves colour only, which is not enough for a caller that needs the depth.
    if (depth)
        return;
    glPushAttrib(GL_TEXTURE_BIT);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, view.viewport[0], view.viewport[1], width, height);
    glPopAttrib();
    m_view = view;
    m_valid = true;
}

void FieldBackdrop::prv_MakeTexture(int width, int height)
{
    // The layout the drawn buffer reads in is the one it lies in: a copy in the same layout is a plain copy.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint layout = GL_RGBA;
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &layout);
    // A context that does not know the query raises an error, and a layout other than GL_BGRA is
    // not used; both fall back to GL_RGBA.
    if (glGetError() != GL_NO_ERROR || layout != GL_BGRA)
        layout = GL_RGBA;
    // Same size and layout: the storage is reused, and the copy that follows overwrites its
    // pixels.
    if (m_texture != 0 && width == m_width && height == m_height && static_cast<unsigned int>(layout) == m_textureLayout)
        return;
    glPushAttrib(GL_TEXTURE_BIT);
    if (m_texture == 0)
        glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Null data only reserves storage; the contents are undefined until Keep has copied into it,
    // which is why m_valid is set only after the copy.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, static_cast<GLenum>(layout), GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture lacks, and would leave it
    // unusable for the quad.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPopAttrib();
    m_width = width;
    m_height = height;
    m_textureLayout = static_cast<unsigned int>(layout);
}

bool FieldBackdrop::prv_KeepByBlit(const View& view, bool depth)
{
    const qvt::gl::FramebufferApi& api = *qvt::gl::Framebuffers();
    const int width = view.viewport[2];
    const int height = view.viewport[3];
    // Asked before the frame buffer below is bound, since the depth queries answer for the one
    // currently drawn into.
    const GLenum depthFormat = DepthFormatDrawnInto();
    // The attachments must match the view's size, the drawn buffer's depth format and the current
    // texture; a change in one of them rebuilds the whole frame buffer.
    if (m_framebuffer == 0 || width != m_bufferWidth || height != m_bufferHeight || depthFormat != m_depthFormat ||
        m_texture != m_framebufferTexture) {
        prv_DeleteFramebuffer();
        GLint drawn = 0, read = 0, renderbuffer = 0;
        // Binding GL_FRAMEBUFFER replaces the draw and the read binding together, so both are
        // saved and later put back separately.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
        api.genFramebuffers(1, &m_framebuffer);
        api.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        api.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        if (depthFormat != 0) {
            api.genRenderbuffers(1, &m_depthBuffer);
            api.bindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
            api.renderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
            // The packed format holds depth and stencil in one buffer and needs the combined
            // attachment point.
            api.framebufferRenderbuffer(GL_FRAMEBUFFER,
                                        depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT
                                                                           : GL_DEPTH_ATTACHMENT,
                                        GL_RENDERBUFFER, m_depthBuffer);
        }
        const bool complete = api.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // The caller's bindings are restored before the result is looked at, so the failing path
        // leaves them intact too.
        api.bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer));
        api.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
        api.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
        if (!complete) {
            prv_DeleteFramebuffer();
            return false;
        }
        m_bufferWidth = width;
        m_bufferHeight = height;
        m_depthFormat = depthFormat;
        m_framebufferTexture = m_texture;
    }
    if (depth && m_depthBuffer == 0)
        return false;
    // The source is whatever frame buffer the caller draws into, which need not be the window's
    // own (0).
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    const int kept[4] = {0, 0, width, height};
    return Blit(api, static_cast<GLuint>(drawn), view.viewport.data(), m_framebuffer, kept,
                GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

bool FieldBackdrop::prv_RestoreByBlit(const View& view)
{
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    const int kept[4] = {0, 0, view.viewport[2], view.viewport[3]};
    // The kept rectangle starts at 0, 0 and goes back to the viewport's own origin. Framebuffers()
    // can be dereferenced because m_blitted is set only after prv_CanBlit found it in this
    // context.
    return Blit(*qvt::gl::Framebuffers(), m_framebuffer, kept, static_cast<GLuint>(drawn), view.viewport.data(),
                GL_COLOR_BUFFER_BIT | (m_keptDepth ? GL_DEPTH_BUFFER_BIT : 0));
}

void FieldBackdrop::prv_DeleteFramebuffer()
{
    const qvt::gl::FramebufferApi* api = qvt::gl::Framebuffers();
    // Deletes only in the context that made the names; otherwise they are just forgotten. The
    // colour texture is left alone, as prv_MakeTexture manages it separately.
    if (api && m_framebuffer != 0 && m_context == qvt::gl::CurrentContext()) {
        api->deleteFramebuffers(1, &m_framebuffer);
        if (m_depthBuffer != 0)
            api->deleteRenderbuffers(1, &m_depthBuffer);
    }
    m_framebuffer = m_depthBuffer = m_depthFormat = m_framebufferTexture = 0;
}

void FieldBackdrop::Release(bool contextCurrent)
{
    if (contextCurrent)
        prv_DeleteFramebuffer();
    // Repeated here for the case without a current context, where the call above is skipped.
    m_framebuffer = m_depthBuffer = m_depthFormat = m_framebufferTexture = 0;
    m_blitted = m_keptDepth = false;
    // Even with a context current, the texture is deleted only if that context is the one it was
    // made in.
    if (m_texture != 0 && contextCurrent && m_context == qvt::gl::CurrentContext())
        glDeleteTextures(1, &m_texture);
    m_texture = m_textureLayout = 0;
    m_width = 0;
    m_height = 0;
    m_valid = false;
}
