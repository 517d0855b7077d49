/*
 * Reads, checks and writes the tunables shared by item stacks. Load fetches the JSON asset, starts
 * from the built-in defaults and lets FromJson overlay the members present; any parse or range
 * error surfaces as an exception that Load logs and turns into an empty result. Callers therefore
 * get either a complete configuration or none.
 */
#include "game/items/stacking_config.h"

#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/resources/resources.h"

namespace Kiln::Idle::ItemVisualization {

namespace json = engine::json;

namespace {

// Parses into a local curve first, so a malformed one throws without touching `out`. An absent or
// null key keeps the curve `out` already holds.
void ReadCurve(const json::Json& in, const char* key, AnimationCurve& out, const std::string& where) {
    const auto it = in.find(key);
    if (it == in.end() || it->is_null()) return;
    const std::string at = json::Field(where, key);
    if (!it->is_object()) throw json::JsonError(at + ": expected object, got " + json::KindName(*it));
    AnimationCurve curve;
    curve.FromJson(*it, at);
    out = std::move(curve);
}

// Durations and speeds divide; a zero or negative one would stall flights or turn leans into NaN.
void RequirePositive(float value, const char* key, const std::string& where) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // rejected too; isfinite then catches infinity.
    if (!(value > 0.0f) || !std::isfinite(value))
        throw json::JsonError(json::Field(where, key) + ": expected a positive number, got " +
                              std::to_string(value));
}

} // namespace

// Works on a copy of the current values: applied to the defaults, {"MaxSpeed": 8} changes that one
// member and leaves AnimDuration at 0.35. The two range checks run on the merged result, so they
// also cover values the JSON did not mention, and a throw leaves this object unchanged.
void StackingConfig::FromJson(const json::Json& in, const std::string& where) {
    StackingConfig read = *this;
    json::Read(in, "AnimDuration", read.AnimDuration, where);
    json::Read(in, "MaxElevation", read.MaxElevation, where);
    json::Read(in, "MaxLean", read.MaxLean, where);
    json::Read(in, "MaxSpeed", read.MaxSpeed, where);
    ReadCurve(in, "StackLeanCurve", read.StackLeanCurve, where);
    ReadCurve(in, "ElevationChange", read.ElevationChange, where);
    ReadCurve(in, "MoveCurve", read.MoveCurve, where);
    json::Read(in, "PlayerPickupSpeedOverride", read.PlayerPickupSpeedOverride, where);
    json::Read(in, "_pickupDelay", read._pickupDelay, where);
    RequirePositive(read.AnimDuration, "AnimDuration", where);
    RequirePositive(read.MaxSpeed, "MaxSpeed", where);
    *this = std::move(read);
}

// Uses the same keys as FromJson; a key renamed in only one of them would silently fall back to
// the current value on reading.
void StackingConfig::ToJson(json::Json& out) const {
    json::Write(out, "AnimDuration", AnimDuration);
    json::Write(out, "MaxElevation", MaxElevation);
    json::Write(out, "MaxLean", MaxLean);
    json::Write(out, "MaxSpeed", MaxSpeed);
    StackLeanCurve.ToJson(out["StackLeanCurve"]);
    ElevationChange.ToJson(out["ElevationChange"]);
    MoveCurve.ToJson(out["MoveCurve"]);
    json::Write(out, "PlayerPickupSpeedOverride", PlayerPickupSpeedOverride);
    json::Write(out, "_pickupDelay", _pickupDelay);
}

std::optional<StackingConfig> StackingConfig::Load(engine::Resources& resources,
                                                   const std::string& resourcePath) {
    auto& log = engine::Engine::Current().log();
    const auto text = resources.LoadJson(resourcePath);
    if (!text) {
        // The hint to create the file is given only when the asset does not exist; one that exists
        // but could not be loaded gets no message here.
        if (!resources.Exists(resourcePath))
            log.Error("Stacking configuration \"{0}\" not found: create content/Resources/{0}.json",
                      resourcePath);
        return std::nullopt;
    }
    try {
        // FromJson does not check the top-level kind itself, so an array or a bare number is
        // turned away here.
        if (!text->is_object())
            throw json::JsonError(resourcePath + ": expected object, got " + json::KindName(*text));
        StackingConfig config;
        config.FromJson(*text, resourcePath);
        return config;
    } catch (const std::exception& e) {
        log.Error("Stacking configuration unreadable: {0}", e.what());
        return std::nullopt;
    }
}

} // namespace Kiln::Idle::ItemVisualization
