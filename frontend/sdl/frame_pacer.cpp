#include "frontend/sdl/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

int FramePacer::Advance(double elapsedSeconds) {
    if (!(elapsedSeconds > 0.0)) return 0; // also refuses NaN
    backlog_ = std::min(backlog_ + elapsedSeconds, stepSeconds_ * maxStepsPerFrame_);
    // A hair of slack so a frame of exactly one step's length is not lost to rounding.
    const int steps = static_cast<int>(std::floor(backlog_ / stepSeconds_ + 1e-6));
    backlog_ = std::max(0.0, backlog_ - steps * stepSeconds_);
    return steps;
}

} // namespace frontend
