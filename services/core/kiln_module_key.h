/*
 * Numbers the service modules explicitly, leaving 5 unassigned, so a key's value does not depend
 * on its place in the list.
 */
#pragma once
#include <cstdint>

namespace Kiln::Core {

enum class KilnModuleKey : std::int32_t {
    Custom = 0,
    AdManager = 1,
    AnalyticsManager = 2,
    ConsentInitializer = 3,
    RemoteConfigManager = 4,
    FirebaseWrapper = 6,
    AppsFlyerWrapper = 7,
    FacebookWrapper = 8,
    GameAnalyticsWrapper = 9,
};

const char* ToString(KilnModuleKey key);

} // namespace Kiln::Core
