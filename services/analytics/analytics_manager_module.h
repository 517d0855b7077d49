/*
 * Declares an analytics module with two separate starts: the module step finishes at once, while
 * Initialize loads the providers and raises the event. LogEvent then walks two lists that share an
 * index.
 */
#pragma once
#include <string>
#include <vector>

#include "services/analytics/base_analytics_provider.h"
#include "services/core/analytics_manager.h"
#include "services/core/base_initializer.h"

namespace Kiln::Analytics {

// The analytics module: hands every event, unchanged, to each provider authored in "AnalyticsProviders",
// in the providers' order.
class AnalyticsManager final : public Kiln::Core::BaseInitializer, public IAnalyticsManager {
public:
    static constexpr const char* ProvidersFolder = "AnalyticsProviders";

    Kiln::Core::KilnModuleKey ModuleKey() const override {
        return Kiln::Core::KilnModuleKey::AnalyticsManager;
    }
    std::vector<Kiln::Core::KilnModuleKey> ModuleDependencies() const override { return {}; }

    engine::Event<>& Initialized() override { return _initialized; }
    void Initialize() override;
    void Dispose() override {}
    bool IsInitalized() override { return _isInitialized; }
    void LogEvent(const KilnAnalyticsEvent& evnt) override;

    const std::vector<BaseAnalyticsProvider*>& Providers() const { return _providers; }

protected:
    // Finishes without waiting for Initialize or for a provider, so a slow outside service doesn't
    // hold this module open.
    void InitStep() override { FinalizeInit(); }

private:
    std::vector<BaseAnalyticsProvider*> _providers;
    // Parallel to _providers: entry i names provider i, so both lists must grow together.
    std::vector<std::string> _names;
    bool _isInitialized = false;
    engine::Event<> _initialized;
};

} // namespace Kiln::Analytics
