/*
 * Fills an AdConfig from its JSON asset and keeps the mediation key out of it. Load gives the
 * shared asset loader the path and the log texts; FromJson checks the node, refuses an embedded
 * key, then reads the members by name. AppLovinSdkKey uses none of those members and asks the
 * service settings at each call.
 */
#include "services/ads/ad_config.h"

#include "engine/json/json_read.h"
#include "services/core/config_asset.h"
#include "services/core/service_settings.h"

namespace Kiln::Ads {

std::string AdConfig::AppLovinSdkKey() const {
    return Core::CurrentServiceSettings().mediationSdkKey;
}

void AdConfig::FromJson(const engine::json::Json& in, const std::string& where) {
    namespace json = engine::json;
    if (!in.is_object()) json::ThrowKindMismatch(where, "object", in);
    // An empty string passes, so an asset may keep the field blank; a number or null is refused
    // just like a filled-in key. The is_string test has to come before get, which needs a string.
    if (const auto key = in.find("_appLovinSdkKey");
        key != in.end() && !(key->is_string() && key->get<std::string>().empty()))
        throw json::JsonError(
            json::Field(where, "_appLovinSdkKey") +
            ": the mediation key is not kept in the content; set CRATEWORKS_APPLOVIN_SDK_KEY "
            "instead");
    // The reads target the members directly, so when one throws, those before it have already run
    // and the object is partly filled.
    json::Read(in, "_appLovinIntAdUnitAndroid", _appLovinIntAdUnitAndroid, where);
    json::Read(in, "_appLovinRewardedAdUnitAndroid", _appLovinRewardedAdUnitAndroid, where);
    json::Read(in, "_appLovinBannerAdUnitAndroid", _appLovinBannerAdUnitAndroid, where);
    json::Read(in, "_appLovinIntAdUnitIOS", _appLovinIntAdUnitIOS, where);
    json::Read(in, "_appLovinRewardedAdUnitIOS", _appLovinRewardedAdUnitIOS, where);
    json::Read(in, "_appLovinBannerAdUnitIOS", _appLovinBannerAdUnitIOS, where);
    json::Read(in, "_ironSourceAppKeyIOS", _ironSourceAppKeyIOS, where);
    json::Read(in, "_ironSourceAdQualityAppKeyIOS", _ironSourceAdQualityAppKeyIOS, where);
    json::Read(in, "_ironSourceAppKeyAndroid", _ironSourceAppKeyAndroid, where);
    json::Read(in, "_ironSourceAdQualityAppKeyAndroid", _ironSourceAdQualityAppKeyAndroid, where);
    json::Read(in, "_gADApplicationIdentifierIOS", _gADApplicationIdentifierIOS, where);
    json::Read(in, "_gADApplicationIdentifierAndroid", _gADApplicationIdentifierAndroid, where);
    json::Read(in, "_useMediationAutoRefresh", _useMediationAutoRefresh, where);
}

std::optional<AdConfig> AdConfig::Load() {
    // The hint spells out the folder by hand, so it has to change together with AssetPath.
    return Core::LoadConfigAsset<AdConfig>(
        AssetPath,
        "[KILN][ADS] No ad configuration is found in the project. Please create one under the path "
        "\"Resources/KilnConfigs\" with the default name.",
        "[KILN][ADS]");
}

} // namespace Kiln::Ads
