#pragma once
#include <string>

#include "services/core/ad_manager.h"
#include "services/sdk/mediation/mediation_sdk.h"

namespace Kiln::Ads {

// The analytics the mediation provider reports about paid and clicked advertisements and failed loads.
namespace AdRevenueEvents {

// "ad_fail" with the format ("interstitial", "rewarded", "banner") and the failure's reason.
void LogLoadFailure(const char* adType, const Sdk::MediationErrorInfo& error);
// "ad_click" with the ad's details.
void LogClick(const Sdk::MediationAdInfo& info);
// One paid impression: "ad_impression" straight to Firebase Analytics, then "ad_revenue" through the
// analytics manager; returns the impression record handed to subscribers (attribution).
ImpressionData LogImpression(const Sdk::MediationAdInfo& info);

} // namespace AdRevenueEvents

} // namespace Kiln::Ads
