#include "foundation/GLFramebuffer.h"

#include "foundation/GLContext.h"

#include <type_traits>

namespace qvt::gl {

const FramebufferApi* Framebuffers()
{
    static FramebufferApi api;
    static bool loaded = false;
    if (!loaded && HasCurrentContext()) {
        auto get = [](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(GetProcAddress(name));
            return fn != nullptr;
        };
        loaded = get(api.genFramebuffers, "glGenFramebuffers") && get(api.bindFramebuffer, "glBindFramebuffer") &&
                 get(api.deleteFramebuffers, "glDeleteFramebuffers") &&
                 get(api.genRenderbuffers, "glGenRenderbuffers") && get(api.bindRenderbuffer, "glBindRenderbuffer") &&
                 get(api.deleteRenderbuffers, "glDeleteRenderbuffers") &&
                 get(api.renderbufferStorage, "glRenderbufferStorage") &&
                 get(api.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
                 get(api.checkFramebufferStatus, "glCheckFramebufferStatus") &&
                 get(api.blitFramebuffer, "glBlitFramebuffer");
    }
    return loaded ? &api : nullptr;
}

} // namespace qvt::gl
