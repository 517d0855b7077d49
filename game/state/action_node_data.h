#pragma once
#include <memory>
#include <string>

#include "engine/json/json.h"
#include "game/state/level_enums.h"

// One action node of a grid object, as the level stores it. The offsets are stored already turned:
// the object's rotation does not turn them.
class ActionNodeData {
public:
    std::int32_t offsetX = 0; // row offset from the object's origin cell
    std::int32_t offsetY = 0; // column offset from the object's origin cell
    ActionType actionType = ActionType::Empty;
    std::string productDefinitionName; // product definition asset name, or empty

    ActionNodeData() = default;
    ActionNodeData(std::int32_t offsetX_, std::int32_t offsetY_) : offsetX(offsetX_), offsetY(offsetY_) {}

    // {"offsetX", "offsetY", "actionType", "productDefinitionName"}
    void ToJson(engine::json::Json& out) const;
    void FromJson(const engine::json::Json& in, const std::string& where);

    // Every stored member equal.
    bool operator==(const ActionNodeData& other) const = default;
};

// Node records are shared by copies of their grid object record.
using ActionNodeDataPtr = std::shared_ptr<ActionNodeData>;
