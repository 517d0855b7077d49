#pragma once
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace Kiln::Sdk {

// One way a load can fail, drawn by weight among the others.
struct SimulatedLoadError {
    int code = -1;
    std::string message = "Unspecified error";
    float weight = 1.0f;
};

// How the desktop's simulated mediation network behaves. Authored under "_simulatedNetwork" in
// "KilnConfigs/AdConfiguration"; the remote keys below override single values at every load.
struct SimulatedNetworkSettings {
    float initSeconds = 0.5f;           // real seconds until the service reports itself up
    float fillRate = 0.9f;              // share of loads that find an advertisement (0..1)
    float loadFailureRate = 0.05f;      // share of loads that fail with one of `loadErrors` (0..1)
    float loadLatencyMinSeconds = 0.5f; // real seconds a load takes, drawn between these
    float loadLatencyMaxSeconds = 2.0f;
    float showFailureRate = 0.02f;    // share of shows that fail to display (0..1)
    float midShowFailureRate = 0.01f; // share of displayed shows that break off before their end (0..1)
    float interstitialCloseAfterSeconds = 5.0f; // the close button appears after this long
    float rewardedCloseAfterSeconds = 5.0f;     // closing between this and the reward forfeits it
    float rewardedRewardAfterSeconds = 15.0f;   // watched this long, the reward is granted
    float bannerRefreshSeconds = 30.0f;         // the network's own banner refresh, when not stopped
    double interstitialRevenue = 0.012;         // US dollars per impression
    double rewardedRevenue = 0.025;
    double bannerRevenue = 0.0006;
    float revenueJitter = 0.25f; // each impression's revenue varies by up to this share either way
    // Headless runs watch every ad like a patient player: close as soon as allowed, rewarded ones
    // after their reward. Off on a screen, where the player presses the overlay's buttons.
    bool autoViewer = true;
    std::vector<std::string> networks{"AppLovin", "Google AdMob", "Unity Ads", "Meta Audience Network"};
    std::vector<SimulatedLoadError> loadErrors{{-1009, "No internet connection", 1.0f},
                                               {-1001, "Request timed out", 1.0f},
                                               {-5001, "Ad failed to load", 2.0f}};

    static constexpr int NoFillCode = 204;
    static constexpr int NotReadyCode = -24;
    static constexpr int DisplayFailedCode = -4205;

    // Reads the authored values in place (missing members keep their defaults). Throws
    // engine::json::JsonError naming `where` and the field for a wrong or out-of-range value.
    void FromJson(const engine::json::Json& in, const std::string& where);
    // The same settings with the remote configuration's values for the keys below applied; a value out of
    // range is logged as a warning and left out.
    SimulatedNetworkSettings WithRemoteOverrides() const;

    // "KilnConfigs/AdConfiguration"'s section, or the defaults (and an error naming the file and field)
    // when it is missing or wrong.
    static SimulatedNetworkSettings Load();
};

// Remote keys of the simulation (floats).
namespace SimulatedNetworkKeys {
inline constexpr const char* FillRate = "AdSimFillRate";
inline constexpr const char* LoadFailureRate = "AdSimLoadFailureRate";
inline constexpr const char* LoadLatencyMinSeconds = "AdSimLoadLatencyMin";
inline constexpr const char* LoadLatencyMaxSeconds = "AdSimLoadLatencyMax";
inline constexpr const char* ShowFailureRate = "AdSimShowFailureRate";
inline constexpr const char* MidShowFailureRate = "AdSimMidShowFailureRate";
inline constexpr const char* InterstitialRevenue = "AdSimInterstitialRevenue";
inline constexpr const char* RewardedRevenue = "AdSimRewardedRevenue";
inline constexpr const char* BannerRevenue = "AdSimBannerRevenue";
} // namespace SimulatedNetworkKeys

} // namespace Kiln::Sdk
