#include "game/economy/effects/effect.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace Kiln::EffectsSystem {

void Effect::ToJson(nlohmann::ordered_json& out) const {
    engine::json::Write(out, "name", name);
    out["condition"] = condition ? nlohmann::ordered_json(*condition) : nlohmann::ordered_json(nullptr);
    engine::json::Write(out, "modifiers", modifiers);
    engine::json::Write(out, "forceGlobal", forceGlobal);
}

void Effect::FromJson(const nlohmann::ordered_json& in, const std::string& where) {
    engine::json::Read(in, "name", name, where);
    // null is a condition of its own (matching only products without an id), so it is read, not skipped.
    if (auto it = in.find("condition"); it != in.end()) {
        if (it->is_null())
            condition.reset();
        else
            engine::json::ReadValue(*it, condition.emplace(), engine::json::Field(where, "condition"));
    }
    engine::json::Read(in, "modifiers", modifiers, where);
    engine::json::Read(in, "forceGlobal", forceGlobal, where);
}

} // namespace Kiln::EffectsSystem
