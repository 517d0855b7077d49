/*
 * Holds remote configuration keys as compile-time constants, as plain names for the consent flow
 * and as a table of keys with their types and defaults; it performs no lookup itself.
 */
#pragma once
#include <array>

#include "services/core/remote_config/remote_configuration.h"

namespace Kiln::RemoteConfig {

// Keys of the consent flow.
struct KilnRemoteKeys {
    static constexpr const char* PrePermissionContent = "PrePermissionContent";
    static constexpr const char* PrePermissionDelay = "PrePermissionDelay";
};

// The remote keys the game reads, with their types and the defaults its readers pass.
struct KnownRemoteKey {
    const char* key;
    RemoteVariableType type;
    // Held as text whatever the type, so a Float default such as "0.05" has to be parsed before it
    // serves as a number.
    const char* defaultValue;
};

// The size is written out by hand: a 16th entry without raising it doesn't compile, while a size
// above the entry count leaves trailing entries with null key and defaultValue pointers.
inline constexpr std::array<KnownRemoteKey, 15> KnownRemoteKeys = {{
    {"FTUEConfigOverride", RemoteVariableType::String, ""},
    {"FIRName", RemoteVariableType::String, ""},
    {"FIRVariant", RemoteVariableType::String, ""},
    {"PrePermissionContent", RemoteVariableType::String, ""},
    {"InterstitialInterval", RemoteVariableType::Float, "120"},
    {"NoInterstitialPeriodAtStart", RemoteVariableType::Float, "10"},
    {"NoInterstitialPeriodAfterRewarded", RemoteVariableType::Float, "120"},
    {"NoInterstitialPlayTime", RemoteVariableType::Float, "120"},
    {"GracePeriodAfterBackground", RemoteVariableType::Float, "0"},
    {"ParkingAssistantInterval", RemoteVariableType::Float, "4"},
    {"IsRewardedUpgradesAvailable", RemoteVariableType::Bool, "true"},
    {"RewardedPriceDivider", RemoteVariableType::Float, "4"},
    {"MoneyBagProbability", RemoteVariableType::Float, "0.05"},
    {"MoneyBagTruckCount", RemoteVariableType::Int, "15"},
    {"IntRuleThreshold", RemoteVariableType::Int, "5"},
}};

} // namespace Kiln::RemoteConfig
