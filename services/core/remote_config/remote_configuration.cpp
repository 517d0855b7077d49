/*
 * Turns the authored JSON asset into a list of typed variables in two steps. FromJson reads each
 * variable's key, text and type but leaves the typed fields at their initial values. Parse, called
 * separately on each variable, reads the text as its type and fills the one matching field.
 */
#include "services/core/remote_config/remote_configuration.h"

#include <cmath>
#include <limits>

#include "engine/json/json_read.h"
#include "services/sdk/firebase/remote_config_service.h"

namespace Kiln::RemoteConfig {

const char* ToString(RemoteVariableType type) {
    switch (type) {
    case RemoteVariableType::Int:
        return "Int";
    case RemoteVariableType::Float:
        return "Float";
    case RemoteVariableType::String:
        return "String";
    case RemoteVariableType::Bool:
        return "Bool";
    }
    return "Unknown";
}

bool RemoteVariable::Parse() {
    // Goes through the same ConfigValue conversions that the remote getters use, so a text reads
    // alike in the asset and from the service.
    const Sdk::ConfigValue value(StringValue);
    switch (Type) {
    case RemoteVariableType::Int: {
        const auto parsed = value.AsLong();
        // A text of 3000000000 fits 64 bits but not 32, so it fails here and IntegerValue stays
        // untouched.
        if (!parsed || *parsed < std::numeric_limits<std::int32_t>::min() ||
            *parsed > std::numeric_limits<std::int32_t>::max())
            return false;
        IntegerValue = static_cast<std::int32_t>(*parsed);
        return true;
    }
    case RemoteVariableType::Float: {
        const auto parsed = value.AsDouble();
        if (!parsed || !std::isfinite(static_cast<float>(*parsed))) return false;
        FloatValue = static_cast<float>(*parsed);
        return true;
    }
    case RemoteVariableType::Bool: {
        const auto parsed = value.AsBool();
        if (!parsed) return false;
        BooleanValue = *parsed;
        return true;
    }
    case RemoteVariableType::String:
        return true;
    }
    return false;
}

namespace {

struct VariableRecord {
    RemoteVariable variable;
    void FromJson(const engine::json::Json& in, const std::string& where) {
        if (!in.is_object()) engine::json::ThrowKindMismatch(where, "object", in);
        engine::json::Read(in, "Key", variable.Key, where);
        engine::json::Read(in, "StringValue", variable.StringValue, where);
        engine::json::Read(in, "UpdateOnRefresh", variable.UpdateOnRefresh, where);
        // Int and Bool are the lowest and highest enum values, so a type added after Bool needs
        // this upper bound raised.
        engine::json::ReadEnum(in, "Type", variable.Type, RemoteVariableType::Int, RemoteVariableType::Bool,
                               where);
    }
};

} // namespace

void RemoteConfiguration::FromJson(const engine::json::Json& in, const std::string& where) {
    if (!in.is_object()) engine::json::ThrowKindMismatch(where, "object", in);
    // Read into a local list first, so a throw leaves Variables as it was.
    std::vector<VariableRecord> records;
    engine::json::Read(in, "Variables", records, where);
    Variables.clear();
    for (auto& record : records)
        Variables.push_back(std::move(record.variable));
}

} // namespace Kiln::RemoteConfig
