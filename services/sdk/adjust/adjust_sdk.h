/*
 * Defines the attribution service's interface and the plain data passed to it: a configuration for
 * Start and a record for ad revenue. Outcomes come back through the callbacks in the
 * configuration, so callers fill them in before Start.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Kiln::Sdk {

enum class AdjustEnvironment { Sandbox, Production };
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };
const char* ToString(AdjustLogLevel level);

// ParseSecret fills this by position, so the members have to stay in the order id, info1 to info4.
struct AdjustAppSecret {
    std::int64_t secretId = 0;
    std::int64_t info1 = 0, info2 = 0, info3 = 0, info4 = 0;
};

struct AdjustAttribution {
    std::string trackerName, network, adgroup, adid, campaign, creative;
};

struct AdjustConfig {
    std::string appToken;
    // A caller that wants Sandbox has to choose it explicitly.
    AdjustEnvironment environment = AdjustEnvironment::Production;
    bool allowSuppressLogLevel = true;
    // When this is empty, the desktop log records "signed" as false.
    std::optional<AdjustAppSecret> appSecret;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    std::string sceneName;
    std::function<void(const AdjustAttribution&)> attributionChanged;
    // May be left empty: JsonLinesAdjust checks it before calling.
    std::function<void(const std::string& message)> sessionSuccess;
    std::function<void(const std::string& message)> sessionFailure;
};

struct AdjustAdRevenue {
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

// The attribution service.
class IAdjustSdk {
public:
    virtual ~IAdjustSdk() = default;
    virtual void Start(const AdjustConfig& config) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void TrackEvent(const std::string& eventToken) = 0;
    virtual void TrackAdRevenue(const AdjustAdRevenue& revenue) = 0;
    virtual void TrackMeasurementConsent(bool consent) = 0;
};

} // namespace Kiln::Sdk
