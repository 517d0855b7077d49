#pragma once
#include <cstdint>

#include "engine/core/log.h"
#include "game/sim/simulation.h"

// A level that nobody plays (no bots, an empty tape) for `frames` frames, quiet but for errors: what the
// picture tests look at before any touch.
inline SimulationConfig UnplayedLevel(int level, std::int64_t frames) {
    SimulationConfig config;
    config.level = level;
    config.frames = frames;
    config.replay = InputTape{};
    config.consoleLevel = engine::LogLevel::Error;
    return config;
}
