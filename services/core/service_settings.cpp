/*
 * Builds the service layer's settings from defaults, the data folder and environment variables,
 * and keeps one shared copy of them for the process. ServiceSettingsFor fills a fresh object
 * through ReadEnvironment, which hands the signing secret's text to ParseSecret.
 * CurrentServiceSettings gives out the shared copy, which StartServiceRoot overwrites at start.
 */
#include "services/core/service_settings.h"

#include <cstdlib>
#include <vector>

#include "engine/core/charconv.h"
#include "engine/core/static_resets.h"

namespace Kiln::Core {
namespace {

std::optional<Sdk::AdjustAppSecret> ParseSecret(const std::string& text) {
    std::vector<std::int64_t> parts;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    // `<=` lets a trailing ':' reach from_chars with an empty range, which fails: "1:2:3:4:5:" is
    // refused instead of passing as five parts.
    while (at <= end) {
        std::int64_t value = 0;
        auto [ptr, error] = std::from_chars(at, end, value);
        if (error != std::errc()) return std::nullopt;
        parts.push_back(value);
        if (ptr == end) break;
        if (*ptr != ':') return std::nullopt;
        at = ptr + 1;
    }
    if (parts.size() != 5) return std::nullopt;
    return Sdk::AdjustAppSecret{parts[0], parts[1], parts[2], parts[3], parts[4]};
}

} // namespace

void ServiceSettings::ReadEnvironment(std::string& problem) {
    if (const char* url = std::getenv("CRATEWORKS_CONFIG_URL")) remoteConfigUrl = url;
    if (const char* secret = std::getenv("CRATEWORKS_ADJUST_APP_SECRET")) {
        adjustAppSecret = ParseSecret(secret);
        if (!adjustAppSecret)
            problem = "CRATEWORKS_ADJUST_APP_SECRET: expected five whole numbers joined by ':' "
                      "(id:info1:info2:info3:info4)";
    }
    if (const char* ads = std::getenv("CRATEWORKS_ADS")) {
        const std::string value = ads;
        // Matching is exact and case-sensitive: a variable set to anything else, even to nothing,
        // switches advertising on.
        adsEnabled = !(value == "off" || value == "0" || value == "false" || value == "no");
    }
    if (const char* key = std::getenv("CRATEWORKS_APPLOVIN_SDK_KEY")) mediationSdkKey = key;
}

ServiceSettings ServiceSettingsFor(const std::filesystem::path& dataDir, std::string& problem) {
    ServiceSettings settings;
    settings.dataDir = dataDir;
    settings.ReadEnvironment(problem);
    return settings;
}

ServiceSettings& CurrentServiceSettings() {
    static ServiceSettings settings;
    static bool resetRegistered = [] {
        // The reset assigns over the same object, so references handed out earlier stay valid and
        // read the defaults.
        engine::RegisterStaticReset([] { settings = ServiceSettings{}; });
        return true;
    }();
    (void)resetRegistered;
    return settings;
}

} // namespace Kiln::Core
