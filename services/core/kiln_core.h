#pragma once
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/platform/screen.h"
#include "engine/time/date_time.h"
#include "services/core/ad_manager.h"
#include "services/core/analytics_manager.h"
#include "services/core/consent_manager.h"
#include "services/core/kiln_app_configuration.h"
#include "services/core/kiln_module_key.h"
#include "services/core/module_starter.h"
#include "services/core/remote_config_manager.h"
#include "services/core/session_tracker.h"
#include "services/core/ui_manager.h"

namespace Kiln::Core {

// Root of the service layer, one component for the whole run. When made it counts the session, loads the
// application configuration, makes the modules authored in "Initializers" as its children, finds the
// managers among them and starts the modules in dependency order; it banks play time at pause and quit
// and watches the network.
// The rest of the system reaches the service managers through the static accessors below; until a module
// has registered for an interface, its stand-by manager answers. A new engine resets them (tests install
// their doubles after making the engine). Registered managers are not owned here: modules live under the
// service root for the whole run, and tests keep their doubles alive while installed.
class KilnCore : public engine::Component {
public:
    static constexpr const char* InitializersFolder = "Initializers";
    static constexpr double ConnectionCheckSeconds = 3.0; // real time

    // The accepted root; null before one is made and after it is destroyed.
    static KilnCore* Instance();
    // The application configuration; null without a root or when the asset is missing.
    static const KilnAppConfiguration* Configuration();
    static bool IsFirstSession();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    bool IsModuleFinalized(KilnModuleKey moduleKey) const { return _modules.IsModuleFinalized(moduleKey); }
    engine::Event<KilnModuleKey>& ModuleInitialized() { return _modules.ModuleInitialized; }
    engine::Event<engine::NetworkReachability> NetworkReachabilityChanged;
    engine::NetworkReachability Reachability() const { return _reachability; }
    const ModuleStarter& Modules() const { return _modules; }

    static constexpr const char* SessionCountKey = "kiln-sdk-session-count";
    static constexpr const char* SessionTimeKey = "kiln-sdk-session-time";

    static IUIManager& UIManager();
    static Analytics::IAnalyticsManager& AnalyticsManager();
    static Ads::IAdManager& AdManager();
    static RemoteConfig::IRemoteConfigManager& RemoteConfigManager();
    // Consent has no stand-by: empty until the consent module registers.
    static IConsentManager* ConsentManager();

    // Installing nullptr brings the stand-by back.
    static void SetUIManager(IUIManager* manager);
    static void SetAnalyticsManager(Analytics::IAnalyticsManager* manager);
    static void SetAdManager(Ads::IAdManager* manager);
    static void SetRemoteConfigManager(RemoteConfig::IRemoteConfigManager* manager);
    static void SetConsentManager(IConsentManager* manager);

    // Stored session counters, read from and written to the engine's preference store.
    static int SessionCount();
    static void SetSessionCount(int count);
    static float SavedSessionTime();
    static void SetSavedSessionTime(float seconds);
    // Seconds of local time since the current session part began; 0 before any session began.
    static float CurrentSessionTime();
    static float TotalPlayTime() { return SavedSessionTime() + CurrentSessionTime(); }
    // Starts the current session part now (at start-up and at each resume).
    static void BeginSessionPart();
    // Closes the current session part once its time is banked; CurrentSessionTime is 0 until the next.
    static void EndSessionPart();

    // The application's version text, stamped on saved progress records.
    static const std::string& ApplicationVersion();
    static void SetApplicationVersion(std::string version);

    // Forgets every registered manager and the session start; the stand-bys answer again.
    static void Reset();
    // Forgets the managers `component` answers as (a module being destroyed).
    static void ForgetManagersOf(engine::Component* component);

private:
    void StartUp();
    void PopulateManagers();
    void ReportFirstSession();
    void ReportExperiment();
    void CheckConnection();
    engine::Routine ConnectionRoutine();

    ModuleStarter _modules;
    SessionTracker _sessions;
    std::optional<KilnAppConfiguration> _appConfiguration;
    bool _isFirstSession = false;
    bool _quitReported = false; // a run quits once, however many layers announce it
    engine::NetworkReachability _reachability = engine::NetworkReachability::ViaLocalArea;
    std::vector<IManager*> _activeManagers;
    engine::Event<>::Token _firstSessionToken = 0;
    engine::Event<>::Token _experimentToken = 0;
};

// Restores the previous analytics manager when it goes out of scope; tests install doubles with it.
class ScopedAnalyticsManager {
public:
    explicit ScopedAnalyticsManager(Analytics::IAnalyticsManager& manager);
    ~ScopedAnalyticsManager();
    ScopedAnalyticsManager(const ScopedAnalyticsManager&) = delete;
    ScopedAnalyticsManager& operator=(const ScopedAnalyticsManager&) = delete;

private:
    Analytics::IAnalyticsManager* _previous;
};

} // namespace Kiln::Core
