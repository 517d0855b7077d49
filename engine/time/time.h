#pragma once
#include <cstdint>

namespace engine {

// Frame timing. Game time (`time`, `deltaTime`) pauses and scales with timeScale; unscaled time does not.
struct Time {
    double deltaTime = 0.0;         // seconds of game time in this frame
    double unscaledDeltaTime = 0.0; // seconds of real time in this frame
    double timeScale = 1.0;
    double time = 0.0;                 // game seconds since start
    double unscaledTime = 0.0;         // real seconds since start, advanced per frame
    double realtimeSinceStartup = 0.0; // real seconds since start
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;

    void Advance(double unscaledDeltaSeconds) {
        unscaledDeltaTime = unscaledDeltaSeconds;
        deltaTime = unscaledDeltaSeconds * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDeltaSeconds;
        realtimeSinceStartup += unscaledDeltaSeconds;
        ++frameCount;
    }
};

} // namespace engine
