/*
 * Turns mediation callbacks' data into analytics events. Load failures, clicks and revenue go
 * through Log to the analytics manager, with clicks and revenue sharing one parameter builder.
 * LogImpression also reports directly to Firebase when it is there, and returns a record of the
 * same impression for other listeners.
 */
#include "services/ads/ad_revenue_events.h"

#include "engine/core/engine.h"
#include "engine/core/invariant_text.h"
#include "engine/time/clock.h"
#include "services/core/kiln_core.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::Ads::AdRevenueEvents {
namespace {

// A fixed label: revenue is passed on as received, with no conversion, so it must already be in
// this currency.
constexpr const char* Currency = "USD";

// Uses the same number formatting as the revenue fields, so the texts follow one convention.
std::string PlayTimeText() {
    return engine::FormatInvariant(Kiln::Core::KilnCore::TotalPlayTime());
}

std::string UnixSecondsText() {
    // The epoch is built as UTC to match UtcNow; a local one would shift the result by the time
    // zone offset.
    const engine::DateTime epoch =
        engine::DateTime::FromCivil(1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    const double seconds = engine::Engine::Current().clock().UtcNow().SecondsSince(epoch);
    // The cast drops the fraction: 1700000000.9 seconds becomes "1700000000".
    return std::to_string(static_cast<long long>(seconds));
}

void Log(Analytics::KilnAnalyticsEvent evnt) {
    Kiln::Core::KilnCore::AnalyticsManager().LogEvent(evnt);
}

// The eight parameters clicks and revenue share.
Analytics::KilnAnalyticsEvent AdDetailsEvent(const char* eventId, const Sdk::MediationAdInfo& info) {
    // The event's own value stays 0; the amount travels as text in "revenue". The
    // "ad_impression_id" is the time at which the event is built, not a value taken from `info`.
    return Analytics::KilnAnalyticsEvent(eventId, 0.0f,
                                         {{"ad_type", info.adFormat},
                                          {"placement", info.placement},
                                          {"revenue", engine::FormatInvariant(info.revenue)},
                                          {"network", info.networkName},
                                          {"ad_unit_id", info.adUnitIdentifier},
                                          {"currency", Currency},
                                          {"ad_impression_id", UnixSecondsText()},
                                          {"time", PlayTimeText()}});
}

} // namespace

// No ad details exist for a failed load, so the caller names the format and the event carries just
// three parameters.
void LogLoadFailure(const char* adType, const Sdk::MediationErrorInfo& error) {
    Log(Analytics::KilnAnalyticsEvent(
        "ad_fail", 0.0f,
        {{"ad_type", adType}, {"reason", error.adLoadFailureInfo}, {"time", PlayTimeText()}}));
}

void LogClick(const Sdk::MediationAdInfo& info) {
    Log(AdDetailsEvent("ad_click", info));
}

ImpressionData LogImpression(const Sdk::MediationAdInfo& info) {
    // Without Firebase this one event is skipped; "ad_revenue" and the returned record still
    // follow.
    if (auto* firebase = Sdk::Services().firebaseAnalytics)
        firebase->LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                             {"ad_source", info.networkName},
                                             {"ad_unit_name", info.adUnitIdentifier},
                                             {"ad_format", info.adFormat},
                                             {"currency", Currency},
                                             {"value", engine::FormatInvariant(info.revenue)}});
    Log(AdDetailsEvent("ad_revenue", info));
    ImpressionData impression;
    impression.source = AdRevenueSource::AppLovinMAX;
    impression.revenue = info.revenue;
    impression.currency = Currency;
    impression.network = info.networkName;
    // AdRevenueTally compares this with its unit names to tell formats apart, so it has to stay
    // the unchanged identifier.
    impression.adunit = info.adUnitIdentifier;
    impression.placement = info.placement;
    return impression;
}

} // namespace Kiln::Ads::AdRevenueEvents
