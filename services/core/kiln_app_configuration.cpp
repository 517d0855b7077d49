/*
 * Fills the application configuration from JSON, with Load fetching the asset by its fixed path
 * and supplying the messages for a failure.
 */
#include "services/core/kiln_app_configuration.h"

#include "engine/json/json_read.h"
#include "services/core/config_asset.h"

namespace Kiln::Core {

void KilnAppConfiguration::FromJson(const engine::json::Json& in, const std::string& where) {
    // Checked first because the reads below look fields up by name, which needs an object.
    if (!in.is_object()) engine::json::ThrowKindMismatch(where, "object", in);
    engine::json::ReadEnum(in, "_environment", _environment, Environment::Production, Environment::Sandbox,
                           where);
    // Fields are written in place, one after another: if a later read throws, the earlier ones
    // already hold their new values.
    engine::json::Read(in, "_iosPrePermissionText", _iosPrePermissionText, where);
    engine::json::Read(in, "_androidPrePermissionText", _androidPrePermissionText, where);
    engine::json::Read(in, "_aTTPromptText", _aTTPromptText, where);
    engine::json::Read(in, "_showPrePermissionPopup", _showPrePermissionPopup, where);
    engine::json::Read(in, "_useConsentFlow", _useConsentFlow, where);
}

std::optional<KilnAppConfiguration> KilnAppConfiguration::Load() {
    return LoadConfigAsset<KilnAppConfiguration>(
        AssetPath,
        "[KILN][CORE] No app configuration is found in the project. Please create one under the path "
        "\"Resources/KilnConfigs\" with the default name.",
        "[KILN][CORE]");
}

} // namespace Kiln::Core
