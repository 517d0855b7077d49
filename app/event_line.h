#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/json.h"

// One line of an analytics file as `crateworks events` prints it, with the time it is sorted by.
struct EventLine {
    std::int64_t utc = 0; // engine ticks; 0 when the line has no time
    std::string text;     // "2026-03-10 09:00:00 firebase event {"name":"LevelStarted_2",...}"
};

// Nothing when the line is not one the stand-in services write: a member of the wrong kind ("service" or
// "kind" not text, "seq" not a whole number, "utc" not a time of the clock) or nesting deeper than any event
// has.
std::optional<EventLine> DescribeEventLine(const engine::json::Json& line);
