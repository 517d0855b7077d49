#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kiln::Analytics {

// The one form in which events cross the service boundary. Parameters keep the order they were given in,
// since some providers join the values in that order.
struct KilnAnalyticsEvent {
    using ParameterList = std::vector<std::pair<std::string, std::string>>;

    std::string EventId;
    float Value = 0.0f;
    std::optional<ParameterList> Parameters; // absent = an event without parameters

    KilnAnalyticsEvent() = default;
    explicit KilnAnalyticsEvent(std::string eventId, float value = 0.0f)
        : EventId(std::move(eventId)), Value(value) {}
    KilnAnalyticsEvent(std::string eventId, float value, ParameterList parameters)
        : EventId(std::move(eventId)), Value(value), Parameters(std::move(parameters)) {}

    // The value of a parameter, or nullptr when the event has no such parameter.
    const std::string* Parameter(const std::string& name) const {
        if (!Parameters) return nullptr;
        for (const auto& [key, value] : *Parameters)
            if (key == name) return &value;
        return nullptr;
    }
};

} // namespace Kiln::Analytics
