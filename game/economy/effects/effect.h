#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/stats/modifier.h"

namespace Kiln::EffectsSystem {

// A named list of modifiers addressed to stat keys. Effects are shared by the records that list them and
// the holder tree that carries them, and are told apart by identity, so they are never copied.
class Effect {
public:
    std::string name;                     // for log lines only
    std::optional<std::string> condition; // a product id; product holders take the effect only on a match
    std::vector<Modifier> modifiers;
    bool forceGlobal = false; // milestones attach it one step higher up the tree

    Effect() = default;
    Effect(std::string name_, std::vector<Modifier> modifiers_, std::optional<std::string> condition_ = {},
           bool forceGlobal_ = false)
        : name(std::move(name_)), condition(std::move(condition_)), modifiers(std::move(modifiers_)),
          forceGlobal(forceGlobal_) {}
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // {"name", "condition", "modifiers", "forceGlobal"}; an absent condition is written as null.
    void ToJson(nlohmann::ordered_json& out) const;
    void FromJson(const nlohmann::ordered_json& in, const std::string& where);
};

using EffectPtr = std::shared_ptr<Effect>;
using EffectList = std::vector<EffectPtr>;

} // namespace Kiln::EffectsSystem
