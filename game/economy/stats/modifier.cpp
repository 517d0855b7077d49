/*
 * Applies one stat change to a running value and maps it to and from JSON. StatBase feeds each
 * result into the next modifier, so the order of application is decided there.
 */
#include "game/economy/stats/modifier.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace Kiln::EffectsSystem {

// With amount 1.5, a value of 10 becomes 11.5 as Fixed and 15 as Multiplier.
double Modifier::Apply(double value) const {
    switch (type) {
    case Type::Fixed:
        return value + amount;
    case Type::Multiplier:
        return value * amount;
    }
    return value;
}

void Modifier::ToJson(nlohmann::ordered_json& out) const {
    engine::json::Write(out, "statId", statId);
    engine::json::Write(out, "amount", amount);
    engine::json::Write(out, "type", type);
}

void Modifier::FromJson(const nlohmann::ordered_json& in, const std::string& where) {
    engine::json::Read(in, "statId", statId, where);
    engine::json::Read(in, "amount", amount, where);
    engine::json::Read(in, "type", type, where);
}

} // namespace Kiln::EffectsSystem
