#include "app/event_line.h"

#include <vector>

#include "engine/time/date_time.h"

using engine::json::Json;

namespace {

// Events carry one object of parameters at most; printing copies and walks the value recursively, so a
// hostile line nested a million deep must never reach it.
constexpr std::size_t kMaxDepth = 8;

bool NestedDeeperThan(const Json& root, std::size_t limit) {
    std::vector<std::pair<const Json*, std::size_t>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) continue;
        if (depth > limit) return true;
        for (const Json& child : *value)
            pending.emplace_back(&child, depth + 1);
    }
    return false;
}

// A member the line may leave out, but not give as another kind.
template <class IsKind>
bool AbsentOr(const Json& line, const char* key, IsKind isKind) {
    const auto it = line.find(key);
    return it == line.end() || isKind(*it);
}

bool IsText(const Json& value) {
    return value.is_string();
}
bool IsWholeNumber(const Json& value) {
    return value.is_number_integer();
}
// Ticks of the engine clock: from year 1 to the end of year 9999, as the clock's dates go.
bool IsTime(const Json& value) {
    static const std::int64_t last = engine::DateTime::FromCivil(10000, 1, 1).ticks - 1;
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(last);
    return value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= last;
}

} // namespace

std::optional<EventLine> DescribeEventLine(const Json& line) {
    if (!line.is_object() || NestedDeeperThan(line, kMaxDepth) || !AbsentOr(line, "service", IsText) ||
        !AbsentOr(line, "kind", IsText) || !AbsentOr(line, "utc", IsTime) ||
        !AbsentOr(line, "seq", IsWholeNumber))
        return std::nullopt;
    EventLine event;
    std::string time = "-";
    if (const auto it = line.find("utc"); it != line.end()) {
        event.utc = it->get<std::int64_t>();
        time = engine::DateTime{event.utc, engine::DateTimeKind::Utc}.ToString();
    }
    Json rest = line;
    for (const char* key : {"service", "seq", "utc", "kind"})
        rest.erase(key);
    event.text = time + " " + line.value("service", std::string("?")) + " " +
                 line.value("kind", std::string("?")) + " " + rest.dump();
    return event;
}
