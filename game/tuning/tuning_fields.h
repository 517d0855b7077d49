#pragma once
#include <string>
#include <vector>

#include "engine/json/json.h"

// One number of a level file a designer tunes, as the tuning panel lists it.
struct TuningField {
    std::string label; // as the panel shows it: "Unlock price"
    std::string name;  // as the checks name it: "gridObjects[0].upgradeCost._levels[0].value"
    engine::json::Json::json_pointer at;
    // Numbers that move with it while they hold the same value (the key popup's price, the last gift).
    std::vector<engine::json::Json::json_pointer> alsoAt;
    double step = 1.0;
    bool whole = true;    // money, counts and thresholds stay whole numbers
    double minimum = 0.0; // the lowest value a step may reach
};

// A page of the panel: a heading and the fields under it.
struct TuningPage {
    std::string title;
    std::vector<TuningField> fields;
};

// At most this many fields stand on one page; a longer section goes on over several pages.
inline constexpr std::size_t TuningRowsPerPage = 10;

// The fields of a level file, in pages: the key and the delivery milestones, the global upgrades, the
// boosters, then each loading dock (its prices, packing times, earnings and sizes). Only numbers the file
// holds are listed.
std::vector<TuningPage> TuningPages(const engine::json::Json& level);

// A step about a tenth of the value, rounded down to 1, 2 or 5 times a power of ten (at least 1 for a
// whole number): 150 steps by 10, 2000 by 200, 2.0 by 0.2, 0.8 by 0.05.
double TuningStep(double value, bool whole);
