/*
 * Builds a process-wide EGL display and OpenGL ES 3.0 context on first use, then makes that
 * context current on each call.
 */
#include "frontend/gl/headless_gl.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace frontend {

namespace {
struct Headless {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    std::string error;
};

Headless Start() {
    Headless h;
    // Mesa's surfaceless platform needs no display server; any other EGL's default display will do.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") &&
        epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base"))
        h.display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Also the way out when the surfaceless platform gave no display.
    if (h.display == EGL_NO_DISPLAY) h.display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (h.display == EGL_NO_DISPLAY || !eglInitialize(h.display, &major, &minor)) {
        h.error = "no EGL display for headless drawing";
        return h;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    // Left out, the surface type would default to window-capable configurations; 0 asks for no
    // kind of surface, as none is made here.
    const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked too.
    if (!eglChooseConfig(h.display, wanted, &config, 1, &found) || found == 0) {
        h.error = "no EGL configuration for OpenGL ES 3.0";
        return h;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    h.context = eglCreateContext(h.display, config, EGL_NO_CONTEXT, attributes);
    if (h.context == EGL_NO_CONTEXT) h.error = "no OpenGL ES 3.0 context from EGL";
    return h;
}
} // namespace

bool MakeHeadlessGlCurrent(std::string& error) {
    // The static runs Start once, even with several threads calling. A failure is kept as well:
    // later calls return the same error without a new attempt.
    static const Headless headless = Start();
    if (!headless.error.empty()) {
        error = headless.error;
        return false;
    }
    // Repeated at each call because a context is current per thread and another may have taken its
    // place since.
    if (!eglMakeCurrent(headless.display, EGL_NO_SURFACE, EGL_NO_SURFACE, headless.context)) {
        error = "the headless OpenGL ES context could not be made current";
        return false;
    }
    return true;
}

} // namespace frontend
