#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/sim/level_timeline.h"

class ProgressBar;

// Seeds first to last, inclusive.
struct SeedRange {
    std::uint64_t first = 1;
    std::uint64_t last = 1;
    std::uint64_t count() const { return last - first + 1; }
};
// "A-B" or "A", A <= B, at most `maxCount` seeds; nothing for any other text.
std::optional<SeedRange> ParseSeedRange(const std::string& text, std::uint64_t maxCount);

// One seed's run as a worker played it.
struct SeedRun {
    std::uint64_t seed = 0;
    LevelTimeline timeline;
    std::string stoppedBy; // "key", "minutes" or "cap"
};

struct SweepOptions {
    std::string program;                   // this executable
    std::vector<std::string> runArguments; // the sim options every run takes (levels, minutes, ads, content)
    SeedRange seeds;
    int jobs = 1;
};

// Plays every seed in its own worker process, `jobs` at a time; the runs come back in seed order. Empty
// with `error` set when a worker failed (its stderr quoted).
std::optional<std::vector<SeedRun>> RunSweep(const SweepOptions& options, ProgressBar& progress,
                                             std::string& error);

// Per level: how many runs reached it and collected its key, and for each of level_figures::Counters() the
// 10th percentile, median and 90th percentile over the runs that have it; the same for each named tally under
// "counts".
nlohmann::ordered_json SweepLevels(const std::vector<SeedRun>& runs);
