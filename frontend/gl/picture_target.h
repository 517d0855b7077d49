#pragma once
#include "frontend/gl/gl_api.h"

namespace frontend {

// A colour and depth target of a picture's size, drawn into instead of a window (screenshots and the
// frame benchmark); bound while it lives.
class PictureTarget {
public:
    PictureTarget(int width, int height);
    ~PictureTarget();
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;

    bool ok() const { return ok_; }
    GLuint id() const { return framebuffer_; }

private:
    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {};
    bool ok_ = false;
};

} // namespace frontend
