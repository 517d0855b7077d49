#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Kiln::EffectsSystem {

// One change to one stat. Value type: two modifiers are equal when key, amount and type are equal.
struct Modifier {
    // Stored as its integer value; a value outside the two known types leaves a stat unchanged.
    enum class Type : std::int32_t { Fixed = 0, Multiplier = 1 };

    std::string statId;
    double amount = 0.0;
    Type type = Type::Fixed;

    Modifier() = default;
    Modifier(std::string statId_, double amount_, Type type_)
        : statId(std::move(statId_)), amount(amount_), type(type_) {}

    // value + amount for Fixed, value * amount for Multiplier, value for any other type.
    double Apply(double value) const;

    friend bool operator==(const Modifier&, const Modifier&) = default;

    // {"statId", "amount", "type"}
    void ToJson(nlohmann::ordered_json& out) const;
    void FromJson(const nlohmann::ordered_json& in, const std::string& where);
};

} // namespace Kiln::EffectsSystem
