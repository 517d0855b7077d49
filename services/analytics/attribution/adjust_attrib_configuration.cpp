/*
 * Reads the attribution configuration from JSON into the fields that the initializer and the
 * analytics provider use. Errors carry the position given in `where`, and Load hands the
 * missing-asset message on to the shared loader.
 */
#include "services/analytics/attribution/adjust_attrib_configuration.h"

#include "engine/json/json_read.h"
#include "services/core/config_asset.h"

namespace Kiln::Analytics {

void AdjustEventEntry::FromJson(const engine::json::Json& in, const std::string& where) {
    if (!in.is_object()) engine::json::ThrowKindMismatch(where, "object", in);
    engine::json::Read(in, "EventId", EventId, where);
    engine::json::Read(in, "AdjustEventToken", AdjustEventToken, where);
}

void AdjustAttribConfiguration::FromJson(const engine::json::Json& in, const std::string& where) {
    // A non-object is refused before any field is read, so the reads below can rely on named
    // members.
    if (!in.is_object()) engine::json::ThrowKindMismatch(where, "object", in);
    engine::json::Read(in, "_appToken", _appToken, where);
    engine::json::Read(in, "_adjustEvents", _adjustEvents, where);
    engine::json::ReadEnum(in, "_logLevel", _logLevel, Sdk::AdjustLogLevel::Verbose,
                           Sdk::AdjustLogLevel::Suppress, where);
    engine::json::Read(in, "_bypassAppSecret", _bypassAppSecret, where);
    // Checked by presence alone: even an empty or null value under one of these names rejects the
    // whole asset. Load then returns nothing, and the initializer goes on with attribution off.
    for (const char* secretField : {"_secretId", "_info1", "_info2", "_info3", "_info4"})
        if (in.contains(secretField))
            throw engine::json::JsonError(engine::json::Field(where, secretField) +
                                          ": the app secret must not be kept in the content; set "
                                          "CRATEWORKS_ADJUST_APP_SECRET instead");
}

std::optional<AdjustAttribConfiguration> AdjustAttribConfiguration::Load(const char* missingMessage) {
    return Core::LoadConfigAsset<AdjustAttribConfiguration>(AssetPath, missingMessage, "[Adjust]");
}

} // namespace Kiln::Analytics
