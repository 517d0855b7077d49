/*
 * Saves and restores the city map and builds a fresh one from the authored map file. The stored
 * form keeps each city's state, while FromMapJson derives index and state from the position in the
 * authored list. Reading errors carry the path of the field concerned.
 */
#include "game/state/map_data.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace json = engine::json;

void MapItemData::ToJson(json::Json& out) const {
    json::Write(out, "index", index);
    json::Write(out, "state", state);
    json::Write(out, "PriceType", PriceType);
    json::Write(out, "price", price);
    json::Write(out, "name", name);
}

void MapItemData::FromJson(const json::Json& in, const std::string& where) {
    json::Read(in, "index", index, where);
    // The two enumerators are the lowest and highest values of the enum, so a new state beyond
    // Purchased needs this range widened too.
    json::ReadEnum(in, "state", state, MapItemState::Finished, MapItemState::Purchased, where);
    json::ReadEnum(in, "PriceType", PriceType, MapItemPriceType::Silver, MapItemPriceType::Gold, where);
    json::Read(in, "price", price, where);
    json::Read(in, "name", name, where);
}

MapItemData* MapData::ItemAt(std::int32_t index) const {
    // Negative values are turned away before the cast, which would make them huge unsigned
    // numbers. The returned pointer stays owned by the list, and is also null where the list holds
    // an empty entry.
    if (index < 0 || static_cast<std::size_t>(index) >= mapItemDataList.size()) return nullptr;
    return mapItemDataList[static_cast<std::size_t>(index)].get();
}

void MapData::ToJson(json::Json& out) const {
    json::Write(out, "mapItemDataList", mapItemDataList);
}

void MapData::FromJson(const json::Json& in, const std::string& where) {
    json::Read(in, "mapItemDataList", mapItemDataList, where);
}

MapData MapData::FromMapJson(const json::Json& in, const std::string& where) {
    if (!in.is_object()) throw json::JsonError(where + ": expected object, got " + json::KindName(in));
    const auto items = in.find("MapItems");
    // A missing member and one of the wrong kind fail alike, but the message tells them apart:
    // "got nothing" for the first.
    if (items == in.end() || !items->is_array())
        throw json::JsonError(json::Field(where, "MapItems") + ": expected array, got " +
                              (items == in.end() ? std::string("nothing") : json::KindName(*items)));
    MapData map;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const std::string at = json::Element(json::Field(where, "MapItems"), i);
        // Declared inside the loop so one city's type can't carry over to the next.
        std::string type;
        auto item = std::make_shared<MapItemData>();
        item->index = static_cast<std::int32_t>(i);
        // With three cities the states become Current, Locked, Locked, and the indices 0, 1, 2.
        item->state = i == 0 ? MapItemState::Current : MapItemState::Locked;
        json::Read((*items)[i], "CityName", item->name, at);
        json::Read((*items)[i], "Type", type, at);
        json::Read((*items)[i], "Price", item->price, at);
        item->PriceType = type == "Silver" ? MapItemPriceType::Silver : MapItemPriceType::Gold;
        map.mapItemDataList.push_back(std::move(item));
    }
    return map;
}
