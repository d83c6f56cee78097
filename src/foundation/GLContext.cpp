#include "foundation/GLContext.h"

#include <dlfcn.h>

namespace qvt::gl {

namespace {

using GetCurrentContextFn = void* (*)();

// The toolkit's GL canvas uses GLX on X11 and EGL on Wayland; ask whichever is loaded in the process, so that
// this library needs neither at link time.
GetCurrentContextFn Lookup(const char* name)
{
    return reinterpret_cast<GetCurrentContextFn>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

void* CurrentContext()
{
    static const GetCurrentContextFn glx = Lookup("glXGetCurrentContext");
    static const GetCurrentContextFn egl = Lookup("eglGetCurrentContext");
    if (void* context = glx ? glx() : nullptr)
        return context;
    return egl ? egl() : nullptr;
}

bool HasCurrentContext()
{
    return CurrentContext() != nullptr;
}

} // namespace qvt::gl

namespace qvt::gl {

void* GetProcAddress(const char* name)
{
    using LookupFn = void* (*)(const char*);
    static const LookupFn glx = reinterpret_cast<LookupFn>(dlsym(RTLD_DEFAULT, "glXGetProcAddressARB"));
    static const LookupFn egl = reinterpret_cast<LookupFn>(dlsym(RTLD_DEFAULT, "eglGetProcAddress"));
    if (glx)
        if (void* address = glx(name))
            return address;
    return egl ? egl(name) : nullptr;
}

} // namespace qvt::gl
