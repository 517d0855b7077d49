#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "game/economy/effects/effect.h"

// A permanent global purchase of a level; bought once, its effects stay on the playfield for the level.
class ShopUpgrade {
public:
    ShopUpgrade() = default;
    ShopUpgrade(std::string id, std::string title, std::string description,
                Kiln::EffectsSystem::EffectList effects, std::int32_t price, std::string iconName = {});
    virtual ~ShopUpgrade() = default;

    const std::string& Id() const { return _id; }
    const std::string& Title() const { return _title; }
    const std::string& Description() const { return _description; }
    const std::string& IconName() const { return _iconName; }
    const Kiln::EffectsSystem::EffectList& Effects() const { return _effects; }
    std::int32_t Price() const { return _price; }

    // {"_id", "_title", "_description", "_effects", "_price", "_iconName"}
    virtual void ToJson(nlohmann::ordered_json& out) const;
    virtual void FromJson(const nlohmann::ordered_json& in, const std::string& where);

protected:
    std::string _id;
    std::string _title;
    std::string _description;
    Kiln::EffectsSystem::EffectList _effects;
    std::int32_t _price = 0;
    std::string _iconName;
};
