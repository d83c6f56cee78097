/*
 * Asks the window system's GL layer about the current context, the size of its drawable and the
 * addresses of GL functions. Each entry point is found by name among the libraries already loaded,
 * with GLX asked before EGL. The lookups are kept in static variables, and a failed one is kept
 * too, so the first call belongs after the toolkit has loaded its GL library.
 */
#include "foundation/GLContext.h"

#include <dlfcn.h>

namespace qvt::gl {

namespace {

using GetCurrentContextFn = void* (*)();

// The toolkit's GL canvas uses GLX on X11 and EGL on Wayland; ask whichever is loaded in the process, so that
// this library needs neither at link time.
GetCurrentContextFn Lookup(const char* name)
{
    // Gives null when no loaded library exports the name, so each result is tested before it is
    // called.
    return reinterpret_cast<GetCurrentContextFn>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

void* CurrentContext()
{
    static const GetCurrentContextFn glx = Lookup("glXGetCurrentContext");
    static const GetCurrentContextFn egl = Lookup("eglGetCurrentContext");
    // Both libraries can be loaded at once. GLX returns null when it has no current context on
    // this thread, and only then is EGL asked.
    if (void* context = glx ? glx() : nullptr)
        return context;
    return egl ? egl() : nullptr;
}

bool HasCurrentContext()
{
    return CurrentContext() != nullptr;
}

namespace {

// The drawable of the current GLX context, by glXQueryDrawable (GLX_WIDTH, GLX_HEIGHT).
bool GlxDrawableSize(int& width, int& height)
{
    using DisplayFn = void* (*)();
    using DrawableFn = unsigned long (*)();
    using QueryFn = void (*)(void*, unsigned long, int, unsigned int*);
    static const GetCurrentContextFn context = Lookup("glXGetCurrentContext");
    static const auto display = reinterpret_cast<DisplayFn>(dlsym(RTLD_DEFAULT, "glXGetCurrentDisplay"));
    static const auto drawable = reinterpret_cast<DrawableFn>(dlsym(RTLD_DEFAULT, "glXGetCurrentDrawable"));
    static const auto query = reinterpret_cast<QueryFn>(dlsym(RTLD_DEFAULT, "glXQueryDrawable"));
    constexpr int kWidth = 0x801D, kHeight = 0x801E;
    // The order matters: the function pointers are tested before they are called, and nothing is
    // queried without a context, a display and a drawable.
    if (!context || !context() || !display || !drawable || !query || !display() || !drawable())
        return false;
    // The sizes start at zero, so a query that writes nothing counts as a failure below.
    unsigned int w = 0, h = 0;
    query(display(), drawable(), kWidth, &w);
    query(display(), drawable(), kHeight, &h);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return w > 0 && h > 0;
}

// The draw surface of the current EGL context, by eglQuerySurface (EGL_WIDTH, EGL_HEIGHT).
bool EglDrawableSize(int& width, int& height)
{
    using DisplayFn = void* (*)();
    using SurfaceFn = void* (*)(int);
    using QueryFn = unsigned int (*)(void*, void*, int, int*);
    static const GetCurrentContextFn context = Lookup("eglGetCurrentContext");
    static const auto display = reinterpret_cast<DisplayFn>(dlsym(RTLD_DEFAULT, "eglGetCurrentDisplay"));
    static const auto surface = reinterpret_cast<SurfaceFn>(dlsym(RTLD_DEFAULT, "eglGetCurrentSurface"));
    static const auto query = reinterpret_cast<QueryFn>(dlsym(RTLD_DEFAULT, "eglQuerySurface"));
    constexpr int kDraw = 0x3059, kWidth = 0x3057, kHeight = 0x3056;
    // A context can be current without a draw surface, and then there is no size to report.
    if (!context || !context() || !display || !surface || !query || !display() || !surface(kDraw))
        return false;
    int w = 0, h = 0;
    if (!query(display(), surface(kDraw), kWidth, &w) || !query(display(), surface(kDraw), kHeight, &h))
        return false;
    width = w;
    height = h;
    return w > 0 && h > 0;
}

} // namespace

bool CurrentDrawableSize(int& width, int& height)
{
    // The result must be checked before the sizes are used, because a failed GLX attempt may
    // already have written zeros to them.
    return GlxDrawableSize(width, height) || EglDrawableSize(width, height);
}

} // namespace qvt::gl

namespace qvt::gl {

void* GetProcAddress(const char* name)
{
    using LookupFn = void* (*)(const char*);
    static const LookupFn glx = reinterpret_cast<LookupFn>(dlsym(RTLD_DEFAULT, "glXGetProcAddressARB"));
    static const LookupFn egl = reinterpret_cast<LookupFn>(dlsym(RTLD_DEFAULT, "eglGetProcAddress"));
    // GLX may return an address even for a function the driver does not support, so a result that
    // is not null does not prove that the function can be used. EGL is asked when GLX is absent or
    // returns null.
    if (glx)
        if (void* address = glx(name))
            return address;
    return egl ? egl(name) : nullptr;
}

} // namespace qvt::gl
