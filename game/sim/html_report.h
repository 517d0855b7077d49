#pragma once
#include <cstdint>
#include <string>

#include "game/sim/level_timeline.h"

// A self-contained HTML page of a run (inline SVG, no scripts): a table of the time each level took, then per
// level a plot of money over time and one of deliveries against the level's milestones, with the
// purchases marked on the timeline.
struct ReportHeading {
    std::uint64_t seed = 1;
    std::string content; // the content folder played, or empty for the shipped one
};
std::string HtmlReport(const LevelTimeline& timeline, const ReportHeading& heading);
