#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/json/json.h"
#include "game/items/animation_curve.h"

namespace engine {
class Resources;
}

namespace Kiln::Idle::ItemVisualization {

// Shared tunables of every item stack: flights between stacks and the lean of carried piles.
// Stored as "Data/StackingConfig": {"AnimDuration", "MaxElevation", "MaxLean", "MaxSpeed",
// "StackLeanCurve", "ElevationChange", "MoveCurve", "PlayerPickupSpeedOverride", "_pickupDelay"}.
class StackingConfig {
public:
    static constexpr const char* DefaultResource = "Data/StackingConfig";

    float AnimDuration = 0.35f; // seconds of one fly-in or fly-out
    float MaxElevation = 1.5f;  // world height of a flight's arc at its peak
    float MaxLean = 0.35f;      // lean distance of a pile carried at MaxSpeed
    float MaxSpeed = 6.0f;      // carrier speed (units per second) at which the lean is full
    AnimationCurve StackLeanCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); // height in pile -> lean
    AnimationCurve ElevationChange{
        {{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}}};
    AnimationCurve MoveCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f); // progress -> travel
    float PlayerPickupSpeedOverride = -1.0f; // not used by this game's stacks
    float _pickupDelay = 0.0f;               // not used by this game's stacks

    // Members missing from `in` keep their current values; throws engine::json::JsonError naming
    // `where` and the field for a wrong kind, a malformed curve or a non-positive duration or speed.
    void FromJson(const engine::json::Json& in, const std::string& where);
    void ToJson(engine::json::Json& out) const;

    // Reads the asset at `resourcePath`; empty, with the reason and a hint logged, when it is missing or
    // unreadable.
    static std::optional<StackingConfig> Load(engine::Resources& resources, const std::string& resourcePath);
};

using StackingConfigPtr = std::shared_ptr<StackingConfig>;

} // namespace Kiln::Idle::ItemVisualization
