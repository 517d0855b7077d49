#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "game/state/level_enums.h"

// One city on the map.
class MapItemData {
public:
    std::int32_t index = 0; // position in the map's list
    MapItemState state = MapItemState::Finished;
    MapItemPriceType PriceType = MapItemPriceType::Silver; // (sic: capitalised in the stored form)
    std::int32_t price = 0;                                // keys of that kind needed
    std::string name;

    // {"index", "state", "PriceType", "price", "name"}
    void ToJson(engine::json::Json& out) const;
    void FromJson(const engine::json::Json& in, const std::string& where);
};

// The city map, in map order.
class MapData {
public:
    std::vector<std::shared_ptr<MapItemData>> mapItemDataList;

    MapItemData* ItemAt(std::int32_t index) const;

    // {"mapItemDataList"}
    void ToJson(engine::json::Json& out) const;
    void FromJson(const engine::json::Json& in, const std::string& where);

    // The authored map: {"MapItems": [{"CityName", "Type", "Price"}, ...]}. The first city is Current,
    // the others Locked; "Type" "Silver" (exactly) is Silver, any other text Gold. Other members are
    // ignored. Throws engine::json::JsonError naming `where` and the field.
    static MapData FromMapJson(const engine::json::Json& in, const std::string& where);
};

using MapDataPtr = std::shared_ptr<MapData>;
