#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "services/sdk/adjust/adjust_sdk.h"

namespace Kiln::Analytics {

struct AdjustEventEntry {
    std::string EventId;
    std::string AdjustEventToken;
    void FromJson(const engine::json::Json& in, const std::string& where);
};

// The attribution configuration asset "KilnConfigs/AdjustAttribConfiguration". The signing secret is not
// part of it: it comes from the service settings, so it never ships in the content.
class AdjustAttribConfiguration {
public:
    static constexpr const char* AssetPath = "KilnConfigs/AdjustAttribConfiguration";

    const std::string& AppToken() const { return _appToken; }
    const std::vector<AdjustEventEntry>& AdjustEvents() const { return _adjustEvents; }
    Sdk::AdjustLogLevel LogLevel() const { return _logLevel; }
    bool BypassAppSecret() const { return _bypassAppSecret; }

    void FromJson(const engine::json::Json& in, const std::string& where);
    // The asset; empty when missing or malformed, with `missingMessage` or the fault logged.
    static std::optional<AdjustAttribConfiguration> Load(const char* missingMessage);

    std::string _appToken;
    std::vector<AdjustEventEntry> _adjustEvents;
    Sdk::AdjustLogLevel _logLevel = Sdk::AdjustLogLevel::Info;
    bool _bypassAppSecret = false;
};

} // namespace Kiln::Analytics
