/*
 * Sorts paid impressions into per-level totals as the ad module raises them. The constructor
 * subscribes, Count files each impression under the level set at that moment, and ToJson writes
 * the totals out.
 */
#include "services/ads/ad_revenue_tally.h"

namespace Kiln::Ads {

AdRevenueTally::AdRevenueTally(IAdManager& ads, std::string interstitialUnit, std::string rewardedUnit,
                               std::string bannerUnit)
    : _ads(ads), _interstitialUnit(std::move(interstitialUnit)), _rewardedUnit(std::move(rewardedUnit)),
      _bannerUnit(std::move(bannerUnit)) {
    // The handler holds `this`, hence the ban on copying and the unsubscribe in the destructor;
    // `ads` must outlive the tally. With AdManager, construct it after Initialize has chosen the
    // provider, or it listens to the fallback events.
    _token = _ads.ImpressionSuccess().Subscribe([this](ImpressionData impression) { Count(impression); });
}

AdRevenueTally::~AdRevenueTally() {
    _ads.ImpressionSuccess().Unsubscribe(_token);
}

void AdRevenueTally::Count(const ImpressionData& impression) {
    // Creates zeroed totals on a level's first impression, so levels without impressions have no
    // entry.
    Totals& totals = _perLevel[_level];
    if (impression.adunit == _interstitialUnit)
        ++totals.interstitials;
    else if (impression.adunit == _rewardedUnit)
        ++totals.rewarded;
    else if (impression.adunit == _bannerUnit)
        ++totals.banners;
    else
        ++totals.other;
    // Added for unrecognised units too: 0.02 from an unknown unit raises `other` by 1 and revenue
    // by 0.02.
    totals.revenue += impression.revenue;
}

engine::json::Json AdRevenueTally::ToJson() const {
    // Starts as an array so that an empty tally gives [] and not null; the map yields levels in
    // ascending order.
    engine::json::Json levels = engine::json::Json::array();
    for (const auto& [level, totals] : _perLevel)
        levels.push_back({{"level", level},
                          {"interstitials", totals.interstitials},
                          {"rewarded", totals.rewarded},
                          {"banners", totals.banners},
                          {"revenue", totals.revenue}});
    return levels;
}

} // namespace Kiln::Ads
