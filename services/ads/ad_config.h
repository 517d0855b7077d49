#pragma once
#include <optional>
#include <string>

#include "engine/json/json.h"

namespace Kiln::Ads {

// The advertising configuration asset "KilnConfigs/AdConfiguration": ad unit identifiers and whether
// banners refresh themselves. The mediation service's key is not part of the content (it would ship in
// the clear): it comes from the service settings, and an asset that carries one is refused by name.
class AdConfig {
public:
    static constexpr const char* AssetPath = "KilnConfigs/AdConfiguration";

    // The key from the service settings (CRATEWORKS_APPLOVIN_SDK_KEY); empty when none is set.
    std::string AppLovinSdkKey() const;
    const std::string& AppLovinIntAdUnitAndroid() const { return _appLovinIntAdUnitAndroid; }
    const std::string& AppLovinRewardedAdUnitAndroid() const { return _appLovinRewardedAdUnitAndroid; }
    const std::string& AppLovinBannerAdUnitAndroid() const { return _appLovinBannerAdUnitAndroid; }
    const std::string& AppLovinIntAdUnitIOS() const { return _appLovinIntAdUnitIOS; }
    const std::string& AppLovinRewardedAdUnitIOS() const { return _appLovinRewardedAdUnitIOS; }
    const std::string& AppLovinBannerAdUnitIOS() const { return _appLovinBannerAdUnitIOS; }
    const std::string& IronSourceAppKeyIOS() const { return _ironSourceAppKeyIOS; }
    const std::string& IronSourceAdQualityAppKeyIOS() const { return _ironSourceAdQualityAppKeyIOS; }
    const std::string& IronSourceAppKeyAndroid() const { return _ironSourceAppKeyAndroid; }
    const std::string& IronSourceAdQualityAppKeyAndroid() const { return _ironSourceAdQualityAppKeyAndroid; }
    const std::string& GADApplicationIdentifierIOS() const { return _gADApplicationIdentifierIOS; }
    const std::string& GADApplicationIdentifierAndroid() const { return _gADApplicationIdentifierAndroid; }
    bool UseMediationAutoRefresh() const { return _useMediationAutoRefresh; }

    // Throws engine::json::JsonError naming `where` and the field.
    void FromJson(const engine::json::Json& in, const std::string& where);

    // The asset, or empty with an error in the log: the missing-asset hint, or the file and field at fault.
    static std::optional<AdConfig> Load();

    std::string _appLovinIntAdUnitAndroid;
    std::string _appLovinRewardedAdUnitAndroid;
    std::string _appLovinBannerAdUnitAndroid;
    std::string _appLovinIntAdUnitIOS;
    std::string _appLovinRewardedAdUnitIOS;
    std::string _appLovinBannerAdUnitIOS;
    std::string _ironSourceAppKeyIOS;
    std::string _ironSourceAdQualityAppKeyIOS;
    std::string _ironSourceAppKeyAndroid;
    std::string _ironSourceAdQualityAppKeyAndroid;
    std::string _gADApplicationIdentifierIOS;
    std::string _gADApplicationIdentifierAndroid;
    bool _useMediationAutoRefresh = false;
};

} // namespace Kiln::Ads
