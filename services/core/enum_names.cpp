/*
 * Turns the service layer's enum values into text, one overload of ToString per enum. The results
 * are string literals, so callers may keep the pointers and must not free them.
 */
#include "services/core/consent_manager.h"
#include "services/core/kiln_module_key.h"
#include "services/core/remote_config_manager.h"

namespace Kiln::Core {

const char* ToString(KilnModuleKey key) {
    // No default label, which lets compilers that check enum switches warn when a new key has no
    // case here.
    switch (key) {
    case KilnModuleKey::Custom:
        return "Custom";
    case KilnModuleKey::AdManager:
        return "AdManager";
    case KilnModuleKey::AnalyticsManager:
        return "AnalyticsManager";
    case KilnModuleKey::ConsentInitializer:
        return "ConsentInitializer";
    case KilnModuleKey::RemoteConfigManager:
        return "RemoteConfigManager";
    case KilnModuleKey::FirebaseWrapper:
        return "FirebaseWrapper";
    case KilnModuleKey::AppsFlyerWrapper:
        return "AppsFlyerWrapper";
    case KilnModuleKey::FacebookWrapper:
        return "FacebookWrapper";
    case KilnModuleKey::GameAnalyticsWrapper:
        return "GameAnalyticsWrapper";
    }
    // Reached by a number that is no enumerator, for example 5 cast to KilnModuleKey.
    return "Unknown";
}

const char* ToString(ATTResponseStatus status) {
    switch (status) {
    case ATTResponseStatus::Authorized:
        return "Authorized";
    case ATTResponseStatus::DeniedOrRestricted:
        return "DeniedOrRestricted";
    case ATTResponseStatus::NotDetermined:
        return "NotDetermined";
    case ATTResponseStatus::Incompatible:
        return "Incompatible";
    case ATTResponseStatus::Other:
        return "Other";
    }
    // An enum can hold a value outside its list after a cast from an integer, so the fallback
    // keeps the result non-null.
    return "Unknown";
}

} // namespace Kiln::Core

namespace Kiln::RemoteConfig {

const char* ToString(RemoteConfigMode mode) {
    switch (mode) {
    case RemoteConfigMode::DefaultParameter:
        return "DefaultParameter";
    case RemoteConfigMode::Local:
        return "Local";
    case RemoteConfigMode::Remote:
        return "Remote";
    }
    // Same fallback as above: callers can print the result without a null test.
    return "Unknown";
}

} // namespace Kiln::RemoteConfig
