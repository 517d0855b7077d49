#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/sim/level_timeline.h"

// What a designer reads off one level of a run, worked out from its record.
namespace level_figures {

struct Stretch {
    double from = 0.0; // simulated seconds since the run began
    double to = 0.0;
    double Minutes() const { return (to - from) / 60.0; }
};

// The longest span of samples in a row with nothing the level sells affordable; empty when there was none.
std::optional<Stretch> LongestWait(const LevelRecord& level);
// Money earned by packing (gifts left out) per minute of the level, from entering it to its key (or the
// last sample).
double IncomePerMinute(const LevelRecord& level);
// The same over each whole minute since the level began: [minute 0-1, minute 1-2, ...].
std::vector<double> IncomeByMinute(const LevelRecord& level);
// Minutes from entering the level to the first sample with each milestone's deliveries (empty: not reached).
std::vector<std::optional<double>> MilestoneMinutes(const LevelRecord& level);
// The offered upgrades no purchase of the level was labelled with, in the level's order.
std::vector<std::string> NeverBought(const LevelRecord& level);
// The end of the level's span: its key, or the last sample when the run stopped before it.
double LevelEnd(const LevelRecord& level);

// One per-level figure of the summary, the sweep and the report. New figures are rows of Counters().
struct Counter {
    const char* key;                                                // the summary's member name
    const char* heading;                                            // the report's column heading
    int decimals;                                                   // digits shown after the point
    std::function<std::optional<double>(const LevelRecord&)> value; // empty: not known for this run
};
const std::vector<Counter>& Counters();

// The p-th percentile (0..100) of `values`, interpolated between the two nearest ranks; `values` not empty.
double Percentile(std::vector<double> values, double p);

} // namespace level_figures
