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

// What a run was played with besides its input: a replay under other settings would not follow it.
struct TapeSettings {
    bool ads = false;
    std::string content; // the content folder, as a canonical path; empty = the shipped content
    bool operator==(const TapeSettings&) const = default;
};

// A run's input, with what it needs to be replayed: the level, the seed, the frames run, and (from
// version 2 on) whether ads were served and the content folder played.
struct InputTape {
    static constexpr const char* Magic = "crateworks-input";
    static constexpr int Version = 2;
    // The longest run a tape (or the simulator) may ask for: three simulated days. A level takes under half
    // an hour and all six about two hours, so this leaves room for any soak run, while a run asked for by
    // mistake still ends (about six minutes of a debug build, at some 40,000 frames a second).
    static constexpr std::int64_t MaxFrames = std::int64_t{3} * 24 * 60 * 60 * 60;
    static constexpr const char* MaxFramesInWords = "three simulated days";

    int level = 1; // 1-based, as the level files are numbered; at most LevelCount()
    std::uint64_t seed = 1;
    std::int64_t frames = 0;
    std::vector<TapeEvent> events; // in frame order
    // Empty for a version 1 tape, which does not record them (it is written back as version 1).
    std::optional<TapeSettings> settings;

    // The levels the game has, numbered from 1.
    static int LevelCount();

    std::string ToText() const;
    // Reads a tape written by ToText. On a fault (also a level the game doesn't have, or more frames than
    // MaxFrames) returns nothing and sets `error` to a message naming `fileName`, the line and the field.
    static std::optional<InputTape> FromText(const std::string& text, const std::string& fileName,
                                             std::string& error);
};

// Why a run with `run` settings can't replay a tape recorded with `recorded`, naming each difference;
// empty when they match or the tape records none.
std::string TapeSettingsMismatch(const std::optional<TapeSettings>& recorded, const TapeSettings& run);
