#pragma once
#include <map>
#include <string>

#include "engine/json/json.h"
#include "services/core/ad_manager.h"

namespace Kiln::Ads {

// Counts the paid impressions the ad module reports and their revenue, kept apart per level, for reports
// such as the headless simulator's summary. Impressions are told apart by the ad unit they came from.
class AdRevenueTally {
public:
    struct Totals {
        int interstitials = 0;
        int rewarded = 0;
        int banners = 0;
        int other = 0;
        double revenue = 0.0; // US dollars
    };

    // Listens to `ads` until destroyed; the ad units name the formats.
    AdRevenueTally(IAdManager& ads, std::string interstitialUnit, std::string rewardedUnit,
                   std::string bannerUnit);
    ~AdRevenueTally();
    AdRevenueTally(const AdRevenueTally&) = delete;
    AdRevenueTally& operator=(const AdRevenueTally&) = delete;

    // Impressions from now on count for this level.
    void SetLevel(int level) { _level = level; }
    const std::map<int, Totals>& PerLevel() const { return _perLevel; }
    // [{"level": 1, "interstitials": 2, "rewarded": 1, "banners": 0, "revenue": 0.05}, ...]
    engine::json::Json ToJson() const;

private:
    void Count(const ImpressionData& impression);

    IAdManager& _ads;
    std::string _interstitialUnit, _rewardedUnit, _bannerUnit;
    engine::Event<ImpressionData>::Token _token = 0;
    int _level = 1;
    std::map<int, Totals> _perLevel;
};

} // namespace Kiln::Ads
