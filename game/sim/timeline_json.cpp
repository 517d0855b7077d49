/*
 * Turns a timeline into JSON and back, so a saved run can be read again with its records intact.
 * The two functions mirror each other: keys and the positions inside sample and purchase rows must
 * match on both sides, so a change to one needs the same change to the other. Reading is all or
 * nothing, and the first bad field ends it.
 */
#include "game/sim/timeline_json.h"

#include <fmt/format.h>

using Json = nlohmann::ordered_json;

nlohmann::ordered_json TimelineToJson(const LevelTimeline& timeline) {
    Json out = Json::array();
    for (const LevelRecord& level : timeline.levels()) {
        Json entry;
        entry["level"] = level.level;
        entry["city"] = level.city;
        entry["entered"] = level.entered;
        // A level whose key was not collected is written as null, so the entry still has the field
        // the reader asks for.
        entry["completed"] = level.completed ? Json(*level.completed) : Json();
        entry["milestones"] = level.milestones;
        entry["keyPrice"] = level.keyPrice;
        entry["offers"] = level.offers;
        entry["adsShown"] = level.adsShown;
        entry["counts"] = level.counts;
        Json samples = Json::array();
        // Rows are plain arrays, read back by position: time, money, deliveries, earned, then
        // affordable as 1 or 0.
        for (const auto& s : level.samples)
            samples.push_back({s.time, s.money, s.deliveries, s.earned, s.affordable ? 1 : 0});
        entry["samples"] = std::move(samples);
        Json purchases = Json::array();
        for (const auto& p : level.purchases)
            purchases.push_back({p.time, p.what, p.label, p.price});
        entry["purchases"] = std::move(purchases);
        out.push_back(std::move(entry));
    }
    return out;
}

// On failure returns nothing and fills `error`; on success `error` is left as it was.
std::optional<LevelTimeline> TimelineFromJson(const nlohmann::ordered_json& in, const std::string& where,
                                              std::string& error) {
    std::vector<LevelRecord> levels;
    // Set before each read, so the handler can name the field that failed: a bad city in the third
    // entry is reported as `where`, then "[2].city", then the cause.
    std::string field = "levels";
    try {
        if (!in.is_array()) throw std::runtime_error("not an array");
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Json& entry = in[i];
            const std::string at = fmt::format("[{}]", i);
            LevelRecord level;
            field = at + ".level";
            level.level = entry.at("level").get<int>();
            field = at + ".city";
            level.city = entry.at("city").get<std::string>();
            field = at + ".entered";
            level.entered = entry.at("entered").get<double>();
            field = at + ".completed";
            // Null means not completed, but the key itself must be there, since at() throws on a
            // missing one.
            if (!entry.at("completed").is_null()) level.completed = entry.at("completed").get<double>();
            field = at + ".milestones";
            level.milestones = entry.at("milestones").get<std::vector<std::int64_t>>();
            field = at + ".keyPrice";
            level.keyPrice = entry.at("keyPrice").get<double>();
            field = at + ".offers";
            level.offers = entry.at("offers").get<std::vector<std::string>>();
            field = at + ".adsShown";
            level.adsShown = entry.at("adsShown").get<std::int64_t>();
            field = at + ".counts";
            level.counts = entry.at("counts").get<std::map<std::string, std::int64_t>>();
            field = at + ".samples";
            // A row that is too short throws through at() and fails the whole read; extra elements
            // at its end are ignored.
            for (const Json& s : entry.at("samples"))
                level.samples.push_back({s.at(0).get<double>(), s.at(1).get<double>(),
                                         s.at(2).get<std::int64_t>(), s.at(3).get<double>(),
                                         s.at(4).get<int>() != 0});
            field = at + ".purchases";
            for (const Json& p : entry.at("purchases"))
                level.purchases.push_back({p.at(0).get<double>(), p.at(1).get<std::string>(),
                                           p.at(2).get<std::string>(), p.at(3).get<double>()});
            levels.push_back(std::move(level));
        }
    } catch (const std::exception& e) {
        error = fmt::format("{}: {}: {}", where, field, e.what());
        return std::nullopt;
    }
    // The result holds records but no playfield, so levels() and Completed answer from what was
    // read.
    return LevelTimeline(std::move(levels));
}
