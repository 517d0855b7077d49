#include "services/analytics/attribution/adjust_attrib_configuration.h"

#include "engine/core/engine.h"
#include "engine/json/json_read.h"
#include "engine/resources/resources.h"

namespace Kiln::Analytics {

void AdjustEventEntry::FromJson(const engine::json::Json& in, const std::string& where) {
    if (!in.is_object()) engine::json::ThrowKindMismatch(where, "object", in);
    engine::json::Read(in, "EventId", EventId, where);
    engine::json::Read(in, "AdjustEventToken", AdjustEventToken, where);
}

void AdjustAttribConfiguration::FromJson(const engine::json::Json& in, const std::string& where) {
    if (!in.is_object()) engine::json::ThrowKindMismatch(where, "object", in);
    engine::json::Read(in, "_appToken", _appToken, where);
    engine::json::Read(in, "_adjustEvents", _adjustEvents, where);
    engine::json::ReadEnum(in, "_logLevel", _logLevel, Sdk::AdjustLogLevel::Verbose,
                           Sdk::AdjustLogLevel::Suppress, where);
    engine::json::Read(in, "_bypassAppSecret", _bypassAppSecret, where);
    for (const char* secretField : {"_secretId", "_info1", "_info2", "_info3", "_info4"})
        if (in.contains(secretField))
            throw engine::json::JsonError(engine::json::Field(where, secretField) +
                                          ": the app secret must not be kept in the content; set "
                                          "CRATEWORKS_ADJUST_APP_SECRET instead");
}

std::optional<AdjustAttribConfiguration> AdjustAttribConfiguration::Load(const char* missingMessage) {
    auto& engine = engine::Engine::Current();
    std::optional<engine::json::Json> asset = engine.resources().LoadJson(AssetPath);
    if (!asset) {
        if (!engine.resources().Exists(AssetPath)) engine.log().Error(missingMessage);
        return std::nullopt;
    }
    try {
        AdjustAttribConfiguration configuration;
        configuration.FromJson(*asset, AssetPath);
        return configuration;
    } catch (const engine::json::JsonError& error) {
        engine.log().Error("[Adjust] {0}", error.what());
        return std::nullopt;
    }
}

} // namespace Kiln::Analytics
