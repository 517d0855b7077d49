#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/sim/level_timeline.h"

// One content folder's runs, one per seed.
struct ReportSeries {
    struct Run {
        std::uint64_t seed = 1;
        const LevelTimeline* timeline = nullptr;
    };
    std::string content; // the content folder played, or empty for the shipped one
    std::vector<Run> runs;
};

// A self-contained HTML page (inline SVG, no scripts) that answers a designer's questions per level: the
// minutes to each milestone and to the key, money over time with the key's price, each purchase named with
// its price and each gift as income, the longest stretch with nothing affordable shaded, income per minute,
// deliveries against the milestones, what was never bought and the ads shown. With several seeds the
// money and income plots draw the 10th to 90th percentile band and the median; a second series (a
// compared content folder) is drawn on the same axes in its own colour.
std::string HtmlReport(const std::vector<ReportSeries>& series);

// One run of one content folder.
struct ReportHeading {
    std::uint64_t seed = 1;
    std::string content; // the content folder played, or empty for the shipped one
};
std::string HtmlReport(const LevelTimeline& timeline, const ReportHeading& heading);
