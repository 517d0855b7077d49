/*
 * Converts one action node to and from JSON; both directions must use the same four keys.
 */
#include "game/state/action_node_data.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "game/state/grid_bounds.h"

namespace json = engine::json;

void ActionNodeData::ToJson(json::Json& out) const {
    json::Write(out, "offsetX", offsetX);
    json::Write(out, "offsetY", offsetY);
    json::Write(out, "actionType", actionType);
    json::Write(out, "productDefinitionName", productDefinitionName);
}

void ActionNodeData::FromJson(const json::Json& in, const std::string& where) {
    // Offsets may be negative, since a node can lie on either side of the origin cell.
    json::ReadInRange(in, "offsetX", offsetX, -GridBounds::MaxSide, GridBounds::MaxSide, where);
    json::ReadInRange(in, "offsetY", offsetY, -GridBounds::MaxSide, GridBounds::MaxSide, where);
    // The last enumerator here is the upper bound, so an action type added after it needs this
    // line changed.
    json::ReadEnum(in, "actionType", actionType, ActionType::Empty, ActionType::EmployeePackagingActionNode,
                   where);
    json::Read(in, "productDefinitionName", productDefinitionName, where);
}
