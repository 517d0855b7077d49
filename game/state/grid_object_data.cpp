/*
 * Stores, reads, compares and copies the placement of one grid object. The nodes are shared
 * pointers, so comparing and deep copying must look through them to the values.
 */
#include "game/state/grid_object_data.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "game/state/grid_bounds.h"

namespace json = engine::json;

// The parameters take the width first while the members are declared height first, so swapped
// arguments would compile unnoticed.
GridObjectData::GridObjectData(std::int32_t col_, std::int32_t row_, std::int32_t itemWidth_,
                               std::int32_t itemHeight_)
    : col(col_), row(row_), itemHeight(itemHeight_), itemWidth(itemWidth_), isWalkable(true) {}

// A new stored member has to be added here, in ReadJson and in SameStoredMembers, or it is lost on
// reading or ignored when comparing.
void GridObjectData::WriteJson(json::Json& out) const {
    json::Write(out, "col", col);
    json::Write(out, "row", row);
    json::Write(out, "itemHeight", itemHeight);
    json::Write(out, "itemWidth", itemWidth);
    json::Write(out, "actionNodes", actionNodes);
    json::Write(out, "index", index);
    json::Write(out, "rotation", rotation);
    json::Write(out, "isActive", isActive);
    json::Write(out, "isWalkable", isWalkable);
    json::Write(out, "prefabName", prefabName);
    json::Write(out, "gridObjectType", gridObjectType);
}

bool GridObjectData::SameStoredMembers(const GridObjectData& other) const {
    // The list sizes are compared here too, which lets the loop below index both lists with one
    // counter.
    if (col != other.col || row != other.row || itemHeight != other.itemHeight ||
        itemWidth != other.itemWidth || index != other.index || rotation != other.rotation ||
        isActive != other.isActive || isWalkable != other.isWalkable || prefabName != other.prefabName ||
        gridObjectType != other.gridObjectType || actionNodes.size() != other.actionNodes.size())
        return false;
    for (std::size_t i = 0; i < actionNodes.size(); ++i) {
        const ActionNodeData* mine = actionNodes[i].get();
        const ActionNodeData* theirs = other.actionNodes[i].get();
        // The same record or two nulls pass without a look inside, one null against a node fails,
        // and two separate nodes are compared by value.
        if (mine != theirs && (!mine || !theirs || !(*mine == *theirs))) return false;
    }
    return true;
}

GridObjectData GridObjectData::DeepCopy() const {
    // The copy still shares its nodes with this record until the loop replaces them. Called on a
    // derived record, it copies only the base part.
    GridObjectData copy(*this);
    for (auto& node : copy.actionNodes)
        if (node) node = std::make_shared<ActionNodeData>(*node);
    return copy;
}

void GridObjectData::ReadJson(const json::Json& in, const std::string& where) {
    // Positions may be negative, sizes may not. With both limited to 256, a sum such as col +
    // itemWidth stays at 512 or less.
    json::ReadInRange(in, "col", col, -GridBounds::MaxSide, GridBounds::MaxSide, where);
    json::ReadInRange(in, "row", row, -GridBounds::MaxSide, GridBounds::MaxSide, where);
    json::ReadInRange(in, "itemHeight", itemHeight, 0, GridBounds::MaxSide, where);
    json::ReadInRange(in, "itemWidth", itemWidth, 0, GridBounds::MaxSide, where);
    json::Read(in, "actionNodes", actionNodes, where);
    // This is a running number and not a cell position, so the grid's range doesn't apply to it.
    json::Read(in, "index", index, where);
    // The two enumerators are the ends of the accepted range, so a value added outside them needs
    // the limit moved.
    json::ReadEnum(in, "rotation", rotation, Direction::Up, Direction::Left, where);
    json::Read(in, "isActive", isActive, where);
    json::Read(in, "isWalkable", isWalkable, where);
    json::Read(in, "prefabName", prefabName, where);
    json::ReadEnum(in, "gridObjectType", gridObjectType, GridObjectType::GridObject,
                   GridObjectType::CustomerExit, where);
}
