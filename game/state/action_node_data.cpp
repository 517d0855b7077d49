#include "game/state/action_node_data.h"

#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace json = engine::json;

void ActionNodeData::ToJson(json::Json& out) const {
    json::Write(out, "offsetX", offsetX);
    json::Write(out, "offsetY", offsetY);
    json::Write(out, "actionType", actionType);
    json::Write(out, "productDefinitionName", productDefinitionName);
}

void ActionNodeData::FromJson(const json::Json& in, const std::string& where) {
    json::Read(in, "offsetX", offsetX, where);
    json::Read(in, "offsetY", offsetY, where);
    json::ReadEnum(in, "actionType", actionType, ActionType::Empty, ActionType::EmployeePackagingActionNode,
                   where);
    json::Read(in, "productDefinitionName", productDefinitionName, where);
}
