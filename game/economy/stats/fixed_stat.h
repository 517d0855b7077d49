/*
 * Declares a stat whose base is a plain stored number that can be replaced at run time or loaded
 * from JSON.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "game/economy/stats/stat_base.h"

namespace Kiln::EffectsSystem {

// A stat with a stored base value.
class FixedStat : public StatBase {
public:
    FixedStat() = default;
    explicit FixedStat(double baseValue) : _baseValue(baseValue) {}

    // The base alone, without the modifiers that effects have added.
    double BaseValue() override { return _baseValue; }
    void UpdateBaseValue(double value, bool applyImmediate = true);

    // {"_baseValue"}
    void ToJson(nlohmann::ordered_json& out) const;
    void FromJson(const nlohmann::ordered_json& in, const std::string& where);

private:
    double _baseValue = 0.0;
};

} // namespace Kiln::EffectsSystem
