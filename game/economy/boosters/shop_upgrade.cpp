/*
 * Builds a shop upgrade from its parts and maps its fields to JSON keys that carry the members'
 * own underscored names. Both JSON methods are virtual, and a derived upgrade calls them before
 * handling its own fields.
 */
#include "game/economy/boosters/shop_upgrade.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

ShopUpgrade::ShopUpgrade(std::string id, std::string title, std::string description,
                         Kiln::EffectsSystem::EffectList effects, std::int32_t price, std::string iconName)
    : _id(std::move(id)), _title(std::move(title)), _description(std::move(description)),
      _effects(std::move(effects)), _price(price), _iconName(std::move(iconName)) {}

void ShopUpgrade::ToJson(nlohmann::ordered_json& out) const {
    engine::json::Write(out, "_id", _id);
    engine::json::Write(out, "_title", _title);
    engine::json::Write(out, "_description", _description);
    engine::json::Write(out, "_effects", _effects);
    engine::json::Write(out, "_price", _price);
    engine::json::Write(out, "_iconName", _iconName);
}

// Fields are read straight into the members, one after another, so if a read throws, those before
// it already hold their new values.
void ShopUpgrade::FromJson(const nlohmann::ordered_json& in, const std::string& where) {
    engine::json::Read(in, "_id", _id, where);
    engine::json::Read(in, "_title", _title, where);
    engine::json::Read(in, "_description", _description, where);
    engine::json::Read(in, "_effects", _effects, where);
    engine::json::Read(in, "_price", _price, where);
    engine::json::Read(in, "_iconName", _iconName, where);
}
