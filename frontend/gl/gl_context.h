#pragma once
#include <SDL.h>

#include <string>

namespace frontend {

// The window's OpenGL ES 3.0 context, made current while this object lives. (Headless pictures draw on
// the process's EGL context instead, see headless_gl.h.)
class GlContext {
public:
    // The GL attributes to set before the window is created.
    static void RequestAttributes();
    explicit GlContext(SDL_Window* window);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    // What drives it, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string rendererName() const;

private:
    SDL_GLContext context_ = nullptr;
    std::string error_;
};

} // namespace frontend
