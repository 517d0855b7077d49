#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "services/sdk/sdk_task.h"

namespace Kiln::Sdk {

// One remote value as the service keeps it: text, read as the type the caller asks for.
class ConfigValue {
public:
    explicit ConfigValue(std::string text) : _text(std::move(text)) {}
    const std::string& AsString() const { return _text; }
    // Empty when the text is not of that type: "true"/"false" (any case) or "1"/"0"; a finite number; a
    // whole number that fits 64 bits.
    std::optional<bool> AsBool() const;
    std::optional<double> AsDouble() const;
    std::optional<std::int64_t> AsLong() const;

private:
    std::string _text;
};

struct ConfigSettings {
    std::int64_t fetchTimeoutMs = 60'000;
    std::int64_t minimumFetchIntervalMs = 1'800'000;
};

// The remote configuration service: defaults, a fetch of new values, and their activation.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    virtual void SetConfigSettings(const ConfigSettings& settings, TaskCallback onDone) = 0;
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults, TaskCallback onDone) = 0;
    // Fetches values; they take effect only on Activate. A fetch younger than the cache expiration may
    // be answered from the last fetch.
    virtual void Fetch(double cacheExpirationSeconds, TaskCallback onDone) = 0;
    virtual void Activate(TaskCallback onDone) = 0;
    // Keys of the active values (the defaults included).
    virtual std::set<std::string> Keys() const = 0;
    virtual std::optional<ConfigValue> GetValue(const std::string& key) const = 0;
};

} // namespace Kiln::Sdk
