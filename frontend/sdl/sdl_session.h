#pragma once
#include <string>

namespace frontend {

// SDL started for the lifetime of this object. Offscreen sessions use SDL's dummy video driver, so they
// need no display.
class SdlSession {
public:
    enum class Video { Window, Offscreen };
    explicit SdlSession(Video video);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = false;
    std::string error_;
};

} // namespace frontend
