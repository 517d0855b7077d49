#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"

// One input event of a run and the frame it was delivered in.
struct TapeEvent {
    std::int64_t frame = 0; // 0 = the first simulated frame
    engine::Input::InputEvent event{engine::Input::EventKind::Press};
};

// A run's input, with what it needs to be replayed: the level, the seed and the frames run.
struct InputTape {
    static constexpr const char* Magic = "crateworks-input";
    static constexpr int Version = 1;

    int level = 1; // 1-based, as the level files are numbered
    std::uint64_t seed = 1;
    std::int64_t frames = 0;
    std::vector<TapeEvent> events; // in frame order

    std::string ToText() const;
    // Reads a tape written by ToText. On a fault returns nothing and sets `error` to a message naming
    // `fileName`, the line and the field.
    static std::optional<InputTape> FromText(const std::string& text, const std::string& fileName,
                                             std::string& error);
};
