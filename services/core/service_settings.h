#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "services/sdk/adjust/adjust_sdk.h"

namespace Kiln::Core {

// Settings of the service layer that belong to the machine or the build, not to the authored content.
struct ServiceSettings {
    // The player's data folder: analytics logs go under "analytics/", the override file sits here.
    std::filesystem::path dataDir;
    // Address of the remote configuration document; empty = no fetch and no network at all.
    std::string remoteConfigUrl;
    // Upper bound on a fetch, in seconds; the module asks for 60 and the smaller one holds.
    double remoteConfigTimeoutSeconds = 60.0;
    std::size_t remoteConfigMaxBytes = 1024 * 1024;
    // Bytes after which an analytics log starts a new file.
    std::uintmax_t analyticsRotateBytes = 4 * 1024 * 1024;
    // Real seconds between two writes of the buffered analytics lines.
    double analyticsFlushSeconds = 1.0;
    // The attribution service's signing secret; kept out of the content so it never ships in the clear.
    std::optional<Sdk::AdjustAppSecret> adjustAppSecret;
    // Advertising: off means no mediation network is installed, so every ad request answers "not available".
    bool adsEnabled = true;
    // The mediation service's key for this application; kept out of the content like the secret above.
    std::string mediationSdkKey;
    // A window shows the simulated ads and the player closes them; off, ads play out on the virtual clock.
    bool adsShownOnScreen = false;

    static constexpr const char* OverrideFileName = "remote-config-override.json";
    static constexpr const char* AnalyticsFolderName = "analytics";
    std::filesystem::path OverrideFile() const { return dataDir / OverrideFileName; }
    std::filesystem::path AnalyticsFolder() const { return dataDir / AnalyticsFolderName; }

    // Reads CRATEWORKS_CONFIG_URL, CRATEWORKS_ADJUST_APP_SECRET ("id:info1:info2:info3:info4"),
    // CRATEWORKS_ADS ("off" switches advertising off) and CRATEWORKS_APPLOVIN_SDK_KEY from the environment;
    // a malformed secret is reported in `problem` and left out.
    void ReadEnvironment(std::string& problem);
};

// The settings of a start of the game on this machine: the data folder, then the environment's address
// and secret. A malformed environment value is reported in `problem` and left out.
ServiceSettings ServiceSettingsFor(const std::filesystem::path& dataDir, std::string& problem);

// The settings the running service layer was started with; a new engine restores the defaults.
ServiceSettings& CurrentServiceSettings();

} // namespace Kiln::Core
