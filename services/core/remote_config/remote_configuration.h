#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace Kiln::RemoteConfig {

enum class RemoteVariableType : std::int32_t { Int = 0, Float = 1, String = 2, Bool = 3 };
const char* ToString(RemoteVariableType type);

// One authored variable: its text, and that text read as its type.
struct RemoteVariable {
    std::string Key;
    std::string StringValue;
    bool UpdateOnRefresh = false;
    RemoteVariableType Type = RemoteVariableType::String;

    std::int32_t IntegerValue = 0;
    float FloatValue = 0.0f;
    bool BooleanValue = false;

    // Reads the text as its type; false when it isn't one (the parsed values are then left at 0/false).
    bool Parse();
};

// The configuration asset "KilnConfigs/RemoteConfiguration".
struct RemoteConfiguration {
    static constexpr const char* AssetPath = "KilnConfigs/RemoteConfiguration";
    std::vector<RemoteVariable> Variables;

    // Throws engine::json::JsonError naming `where` and the field for a malformed asset.
    void FromJson(const engine::json::Json& in, const std::string& where);
};

} // namespace Kiln::RemoteConfig
