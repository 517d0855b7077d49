/*
 * Supplies two startup modules that are also the service managers they register as, so a test can
 * run the real startup sequence and still watch or steer it. The analytics one finishes inside its
 * own InitStep and keeps the events it is given. The remote configuration one does nothing in
 * InitStep and stays unfinished until BecomeReady is called, which lets a test look at the state
 * on both sides of that moment.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "services/core/analytics_manager.h"
#include "services/core/base_initializer.h"
#include "services/core/remote_config_manager.h"
#include "services/core/service_assets.h"

namespace testing_support {

// An analytics module that keeps every event (asset: {"component": "RecordingAnalyticsModule"}).
class RecordingAnalyticsModule final : public Kiln::Core::BaseInitializer,
                                       public Kiln::Analytics::IAnalyticsManager {
public:
    static void Register() {
        // The first string is the name an asset gives under "component", so this must run before
        // such an asset is loaded.
        Kiln::Core::RegisterServiceComponent<RecordingAnalyticsModule>("RecordingAnalyticsModule",
                                                                       "Tests.RecordingAnalyticsModule");
    }
    std::vector<Kiln::Analytics::KilnAnalyticsEvent> events;

    Kiln::Core::KilnModuleKey ModuleKey() const override {
        return Kiln::Core::KilnModuleKey::AnalyticsManager;
    }
    std::vector<Kiln::Core::KilnModuleKey> ModuleDependencies() const override { return {}; }
    engine::Event<>& Initialized() override { return _initialized; }
    void Initialize() override {}
    void Dispose() override {}
    // True even before InitStep has run. Code that waits for the event instead gets no signal, as
    // this class does not raise it.
    bool IsInitalized() override { return true; }
    void LogEvent(const Kiln::Analytics::KilnAnalyticsEvent& evnt) override { events.push_back(evnt); }

    std::size_t Count(const std::string& id) const {
        std::size_t n = 0;
        for (const auto& e : events)
            n += e.EventId == id;
        return n;
    }
    // Returns the first match in logging order, or null if there is none. The pointer leads into
    // the vector, so read it before more events are logged: growth can move the elements and leave
    // it dangling.
    const Kiln::Analytics::KilnAnalyticsEvent* Find(const std::string& id) const {
        for (const auto& e : events)
            if (e.EventId == id) return &e;
        return nullptr;
    }

protected:
    void InitStep() override { FinalizeInit(); }

private:
    engine::Event<> _initialized;
};

// A remote configuration module that becomes ready when the test says, answering strings from a table
// (asset: {"component": "ManualRemoteConfigModule"}).
class ManualRemoteConfigModule final : public Kiln::Core::BaseInitializer,
                                       public Kiln::RemoteConfig::IRemoteConfigManager {
public:
    static void Register() {
        Kiln::Core::RegisterServiceComponent<ManualRemoteConfigModule>("ManualRemoteConfigModule",
                                                                       "Tests.ManualRemoteConfigModule");
    }
    std::map<std::string, std::string> strings;

    void BecomeReady() {
        // Set first, so that listeners to the event already see IsInitalized return true.
        // FinalizeInit comes last, after those listeners have run. They may read strings during
        // the call, so fill the table beforehand.
        _ready = true;
        _initialized.Invoke();
        FinalizeInit();
    }

    Kiln::Core::KilnModuleKey ModuleKey() const override {
        return Kiln::Core::KilnModuleKey::RemoteConfigManager;
    }
    std::vector<Kiln::Core::KilnModuleKey> ModuleDependencies() const override { return {}; }
    engine::Event<>& Initialized() override { return _initialized; }
    void Initialize() override {}
    void Dispose() override {}
    bool IsInitalized() override { return _ready; }
    Kiln::RemoteConfig::RemoteConfigMode GetMode() override {
        return Kiln::RemoteConfig::RemoteConfigMode::Remote;
    }
    void SetMode(Kiln::RemoteConfig::RemoteConfigMode) override {}
    bool HasKey(const std::string& key) override { return strings.count(key) > 0; }
    bool GetBool(const std::string&, bool d) override { return d; }
    int GetInt(const std::string&, int d) override { return d; }
    float GetFloat(const std::string&, float d) override { return d; }
    std::string GetString(const std::string& key, const std::string& d) override {
        auto it = strings.find(key);
        // Only a missing key selects the default; a key stored with an empty value returns that
        // empty value.
        return it == strings.end() ? d : it->second;
    }

protected:
    void InitStep() override {}

private:
    bool _ready = false;
    engine::Event<> _initialized;
};

} // namespace testing_support
