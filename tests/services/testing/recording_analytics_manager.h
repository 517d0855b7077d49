#pragma once
#include <string>
#include <vector>

#include "services/core/kiln_core.h"

namespace testing_support {

// Keeps every logged event in order. Install it for a scope with
// `Kiln::Core::ScopedAnalyticsManager scope(recorder);` after the test's engine exists (a new engine resets
// the service accessors).
class RecordingAnalyticsManager final : public Kiln::Analytics::IAnalyticsManager {
public:
    std::vector<Kiln::Analytics::KilnAnalyticsEvent> events;

    engine::Event<>& Initialized() override { return initialized; }
    void Initialize() override { initialized.Invoke(); }
    void Dispose() override {}
    bool IsInitalized() override { return true; }
    void LogEvent(const Kiln::Analytics::KilnAnalyticsEvent& evnt) override { events.push_back(evnt); }

    std::vector<std::string> EventIds() const {
        std::vector<std::string> ids;
        for (const auto& e : events)
            ids.push_back(e.EventId);
        return ids;
    }
    const Kiln::Analytics::KilnAnalyticsEvent* Find(const std::string& eventId) const {
        for (const auto& e : events)
            if (e.EventId == eventId) return &e;
        return nullptr;
    }

    engine::Event<> initialized;
};

} // namespace testing_support
