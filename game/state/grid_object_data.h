#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/json/json_types.h"
#include "game/state/action_node_data.h"
#include "game/state/level_enums.h"

// Placement of one grid object in a level. Loading docks use the derived record GODataTruckSupply,
// which stands in the same list and is told apart by "$type".
class GridObjectData : public engine::json::PolymorphicRecord {
public:
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::int32_t itemHeight = 0; // footprint in cells: editor information only
    std::int32_t itemWidth = 0;
    std::vector<ActionNodeDataPtr> actionNodes;
    std::int32_t index = 0; // the object's number within the level (docks and deliveries unlock in order)
    Direction rotation = Direction::Up;
    bool isActive = false;   // stored and copied; no flow reads it
    bool isWalkable = false; // walkability of the origin cell
    std::string prefabName;  // template name in the resource folder
    GridObjectType gridObjectType = GridObjectType::GridObject;

    // What the JSON reader starts from: everything zero, false or empty, so a record without
    // "isWalkable" is not walkable.
    GridObjectData() = default;
    // A walkable, inactive plain grid object facing Up.
    GridObjectData(std::int32_t col_, std::int32_t row_, std::int32_t itemWidth_, std::int32_t itemHeight_);
    // The copy takes a new node list holding the same node records.
    GridObjectData(const GridObjectData& other) = default;
    GridObjectData& operator=(const GridObjectData& other) = default;

    // Base members in declaration order: "col", "row", "itemHeight", "itemWidth", "actionNodes", "index",
    // "rotation", "isActive", "isWalkable", "prefabName", "gridObjectType".
    void WriteJson(engine::json::Json& out) const override;
    void ReadJson(const engine::json::Json& in, const std::string& where) override;

    // Every member WriteJson writes is equal, the action nodes compared by value (a null node equals only
    // a null node). Only these base members: a derived record compares its own members itself.
    bool SameStoredMembers(const GridObjectData& other) const;
    // A copy whose action nodes are copies too, so later changes to this record's nodes don't reach it.
    GridObjectData DeepCopy() const;
};

using GridObjectDataPtr = std::shared_ptr<GridObjectData>;
