/*
 * Creates the window's GL ES context through SDL and keeps it only if epoxy finds version 3.0 or
 * newer; otherwise context_ stays null and error_ holds the reason. The attributes come first
 * because SDL chooses the window's pixel format from them.
 */
#include "frontend/gl/gl_context.h"

#include <epoxy/gl.h>

namespace frontend {

void GlContext::RequestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

GlContext::GlContext(SDL_Window* window) {
    context_ = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context_) {
        error_ = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window, context_);
    // epoxy asks the current context, so this has to follow SDL_GL_MakeCurrent; 3.0 counts as 30.
    if (epoxy_gl_version() < 30) {
        error_ = "the OpenGL ES context is older than 3.0";
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
}

GlContext::~GlContext() {
    if (context_) SDL_GL_DeleteContext(context_);
}

std::string GlContext::rendererName() const {
    const auto* name = ok() ? glGetString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

} // namespace frontend
