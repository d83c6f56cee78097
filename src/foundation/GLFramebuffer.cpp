/*
 * Fetches the frame-buffer entry points at run time and builds two things on them: a query for the
 * size now drawn into, and an off-screen target that can be read back as an image. The table of
 * entry points is shared and handed out whole or not at all, so callers test one pointer. A target
 * leaves its constructor bound; if something else was bound since, it has to be bound again before
 * drawing or reading.
 */
#include "foundation/GLFramebuffer.h"

#include "foundation/GLContext.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace qvt::gl {

const FramebufferApi* Framebuffers()
{
    static FramebufferApi api;
    static bool loaded = false;
    // A failed fetch is not remembered: while loaded is false, each call with a context current
    // tries again.
    if (!loaded && HasCurrentContext()) {
        auto get = [](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(GetProcAddress(name));
            return fn != nullptr;
        };
        // The chain stops at the first name not found, leaving a half-filled table that the return
        // below withholds.
        loaded = get(api.genFramebuffers, "glGenFramebuffers") && get(api.bindFramebuffer, "glBindFramebuffer") &&
                 get(api.deleteFramebuffers, "glDeleteFramebuffers") &&
                 get(api.genRenderbuffers, "glGenRenderbuffers") && get(api.bindRenderbuffer, "glBindRenderbuffer") &&
                 get(api.deleteRenderbuffers, "glDeleteRenderbuffers") &&
                 get(api.renderbufferStorage, "glRenderbufferStorage") &&
                 get(api.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
                 get(api.framebufferTexture2D, "glFramebufferTexture2D") &&
                 get(api.checkFramebufferStatus, "glCheckFramebufferStatus") &&
                 get(api.blitFramebuffer, "glBlitFramebuffer") &&
                 get(api.getFramebufferAttachmentParameteriv, "glGetFramebufferAttachmentParameteriv") &&
                 get(api.getRenderbufferParameteriv, "glGetRenderbufferParameteriv");
    }
    return loaded ? &api : nullptr;
}

bool DrawnFramebufferSize(int& width, int& height)
{
    // Without the frame-buffer entry points nothing but the window can be drawn into.
    const FramebufferApi* api = Framebuffers();
    GLint drawn = 0;
    if (api)
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    // Binding 0 is the window. This return also covers a missing table, so api is not null from
    // here on.
    if (drawn == 0)
        return CurrentDrawableSize(width, height);
    // Colour comes first; depth decides only for a frame buffer without colour.
    for (GLenum attachment : {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT}) {
        GLint type = GL_NONE, name = 0;
        api->getFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                                 GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type == GL_NONE)
            continue;
        if (type != GL_RENDERBUFFER)
            return false;
        api->getFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                                 GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        GLint bound = 0, w = 0, h = 0;
        // Sizes can be asked only of the bound render buffer, so the caller's binding is noted and
        // put back.
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
        api->bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(name));
        api->getRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &w);
        api->getRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &h);
        api->bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(bound));
        width = w;
        height = h;
        return w > 0 && h > 0;
    }
    return false;
}

FramebufferTarget::FramebufferTarget(int width, int height) : m_width(width), m_height(height)
{
    // On the early return the names stay 0 and IsOk is false; Bind and the destructor then do
    // nothing.
    const FramebufferApi* api = Framebuffers();
    if (!api || width <= 0 || height <= 0)
        return;
    api->genFramebuffers(1, &m_framebuffer);
    api->bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    api->genRenderbuffers(1, &m_colour);
    api->bindRenderbuffer(GL_RENDERBUFFER, m_colour);
    api->renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    api->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    api->genRenderbuffers(1, &m_depth);
    api->bindRenderbuffer(GL_RENDERBUFFER, m_depth);
    api->renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    api->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    m_ok = api->checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glViewport(0, 0, width, height);
}

FramebufferTarget::~FramebufferTarget()
{
    const FramebufferApi* api = Framebuffers();
    if (!api || m_framebuffer == 0 || !HasCurrentContext())
        return;
    api->bindFramebuffer(GL_FRAMEBUFFER, 0);
    api->deleteFramebuffers(1, &m_framebuffer);
    api->deleteRenderbuffers(1, &m_colour);
    api->deleteRenderbuffers(1, &m_depth);
}

void FramebufferTarget::Bind() const
{
    // A name other than 0 proves the table was loaded, and loaded never turns false again, so the
    // result needs no test.
    if (m_framebuffer != 0)
        Framebuffers()->bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

wxImage FramebufferTarget::ReadImage() const
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(m_width) * m_height * 3);
    // Rows are packed without padding: at the default alignment of 4, a width of 5 would take 16
    // bytes a row instead of 15 and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    wxImage image(m_width, m_height, false);
    const std::size_t row = static_cast<std::size_t>(m_width) * 3;
    // GL hands over the bottom row first: with a height of 3, image row 0 is copied from row 2.
    for (int y = 0; y < m_height; ++y)
        std::copy_n(pixels.data() + (m_height - 1 - y) * row, row, image.GetData() + y * row);
    return image;
}

} // namespace qvt::gl
