#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Kiln::Sdk {

// Firebase Analytics: events with text parameters, and user properties.
class IFirebaseAnalytics {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    virtual ~IFirebaseAnalytics() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

} // namespace Kiln::Sdk
