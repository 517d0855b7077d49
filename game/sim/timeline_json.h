#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/sim/level_timeline.h"

// A run's level records as JSON, so a sweep's worker can hand its run to the process that reports on it.
// Samples are [time, money, deliveries, earned, affordable (0/1)]; purchases [time, what, label, price];
// counts an object of the named tallies.
nlohmann::ordered_json TimelineToJson(const LevelTimeline& timeline);
// Reads what TimelineToJson wrote; empty with `error` naming `where` and the field on anything else.
std::optional<LevelTimeline> TimelineFromJson(const nlohmann::ordered_json& in, const std::string& where,
                                              std::string& error);
