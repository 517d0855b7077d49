/*
 * Ties the service modules and analytics providers to the names by which assets refer to them.
 * Each call pairs a C++ type with a short name and a dotted, qualified one. StartServiceRoot runs
 * the registration first, before it creates the root object that starts the authored modules.
 */
#include "services/root/service_types.h"

#include "services/ads/ad_manager_module.h"
#include "services/ads/al_ad_provider.h"
#include "services/analytics/analytics_manager_module.h"
#include "services/analytics/attribution/adjust_analytics_provider.h"
#include "services/analytics/attribution/adjust_initializer.h"
#include "services/analytics/facebook_analytics_provider.h"
#include "services/analytics/facebook_initializer.h"
#include "services/analytics/firebase_analytics_provider.h"
#include "services/analytics/firebase_initializer.h"
#include "services/analytics/ga_analytics_provider.h"
#include "services/core/consent/consent_initializer.h"
#include "services/core/remote_config/remote_config_module.h"
#include "services/core/service_assets.h"

namespace Kiln::Core {

// Both names are plain literals that the compiler can't check against the type, so renaming or
// moving a class leaves them unchanged; they have to keep matching what the assets contain. A new
// module or provider that assets name needs its own call here.
void RegisterServiceTypes() {
    // The dotted name has a "Core" part here, while the entries below go by their own area, as in
    // "Kiln.RemoteConfig" or "Kiln.Ads".
    RegisterServiceComponent<ConsentInitializer>("ConsentInitializer", "Kiln.Core.ConsentInitializer");
    RegisterServiceComponent<RemoteConfig::RemoteConfigManager>("RemoteConfigManager",
                                                                "Kiln.RemoteConfig.RemoteConfigManager");
    RegisterServiceComponent<Analytics::AnalyticsManager>("AnalyticsManager",
                                                          "Kiln.Analytics.AnalyticsManager");
    // A service's initializer and its analytics provider are separate components with separate
    // entries: this one does not register FirebaseAnalyticsProvider, which has its own call below.
    RegisterServiceComponent<Analytics::FirebaseInitializer>("FirebaseInitializer",
                                                             "Kiln.Analytics.FirebaseInitializer");
    RegisterServiceComponent<Analytics::GAInitializer>("GAInitializer", "Kiln.Analytics.GAInitializer");
    RegisterServiceComponent<Analytics::FacebookInitializer>("FacebookInitializer",
                                                             "Kiln.Analytics.FacebookInitializer");
    RegisterServiceComponent<Analytics::AdjustInitializer>("AdjustInitializer",
                                                           "Kiln.Analytics.AdjustInitializer");
    RegisterServiceComponent<Analytics::FirebaseAnalyticsProvider>(
        "FirebaseAnalyticsProvider", "Kiln.Analytics.FirebaseAnalyticsProvider");
    RegisterServiceComponent<Analytics::GAAnalyticsProvider>("GAAnalyticsProvider",
                                                             "Kiln.Analytics.GAAnalyticsProvider");
    RegisterServiceComponent<Analytics::FacebookAnalyticsProvider>(
        "FacebookAnalyticsProvider", "Kiln.Analytics.FacebookAnalyticsProvider");
    RegisterServiceComponent<Analytics::AdjustAnalyticsProvider>("AdjustAnalyticsProvider",
                                                                 "Kiln.Analytics.AdjustAnalyticsProvider");
    RegisterServiceComponent<Ads::AdManager>("AdManager", "Kiln.Ads.AdManager");
    RegisterServiceComponent<Ads::ALAdProvider>("ALAdProvider", "Kiln.Ads.ALAdProvider");
}

} // namespace Kiln::Core
