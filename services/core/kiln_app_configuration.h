#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/json.h"

namespace Kiln::Core {

enum class Environment : std::int32_t { Production = 0, Sandbox = 1 };

// The application's configuration asset "KilnConfigs/AppConfiguration".
class KilnAppConfiguration {
public:
    static constexpr const char* AssetPath = "KilnConfigs/AppConfiguration";

    Environment GetEnvironment() const { return _environment; }
    const std::string& IosPrePermissionText() const { return _iosPrePermissionText; }
    const std::string& AndroidPrePermissionText() const { return _androidPrePermissionText; }
    const std::string& ATTPromptText() const { return _aTTPromptText; }
    bool ShowPrePermissionPopup() const { return _showPrePermissionPopup; }
    bool UseConsentFlow() const { return _useConsentFlow; }

    // Throws engine::json::JsonError naming `where` and the field.
    void FromJson(const engine::json::Json& in, const std::string& where);

    // The asset, or empty (and an error in the log naming the file and field) when it is missing or bad.
    static std::optional<KilnAppConfiguration> Load();

    Environment _environment = Environment::Production;
    std::string _iosPrePermissionText;
    std::string _androidPrePermissionText;
    std::string _aTTPromptText;
    bool _showPrePermissionPopup = false;
    bool _useConsentFlow = true;
};

} // namespace Kiln::Core
