#pragma once
#include <cstdint>

namespace engine {

// What frames cost, split by the systems of the frame, in nanoseconds of wall time. `last` is the latest
// frame; `total` sums every measured frame since the record was reset.
struct FrameCost {
    std::int64_t input = 0;   // input delivery and background scene loads
    std::int64_t updates = 0; // Start and Update
    std::int64_t routines = 0;
    std::int64_t tweens = 0;
    std::int64_t lateUpdates = 0;
    std::int64_t endOfFrame = 0; // end-of-frame routines
    std::int64_t destroys = 0;
    std::int64_t draw = 0;
    std::int64_t whole() const {
        return input + updates + routines + tweens + lateUpdates + endOfFrame + destroys + draw;
    }
    FrameCost& operator+=(const FrameCost& o) {
        input += o.input;
        updates += o.updates;
        routines += o.routines;
        tweens += o.tweens;
        lateUpdates += o.lateUpdates;
        endOfFrame += o.endOfFrame;
        destroys += o.destroys;
        draw += o.draw;
        return *this;
    }
};

struct FrameStats {
    FrameCost last;
    FrameCost total;
    std::int64_t frames = 0; // frames measured into `total`
};

} // namespace engine
