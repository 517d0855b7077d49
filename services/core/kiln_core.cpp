/*
 * Runs the service layer: a registry of manager pointers behind static accessors, and the root
 * component that fills it. Awake accepts one root, which then counts the session, loads the
 * configuration, creates the modules, registers the managers found below it and starts everything
 * in that order. Reports that need remote configuration wait for its Initialized event. Afterwards
 * pause, resume and quit drive the play-time parts, and a routine polls the network. OnDestroy
 * clears the registry, so the stand-bys answer again.
 */
#include "services/core/kiln_core.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/platform/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"
#include "services/core/dummy_managers.h"
#include "services/core/service_assets.h"

namespace Kiln::Core {
namespace {

// The first component below `root` (itself included) that implements the interface.
template <class Interface>
Interface* FindBelow(engine::GameObject* root) {
    // The cast goes sideways from Component to an interface unrelated to it, which works only at
    // run time. One component may be found for several interfaces.
    for (engine::Component* component : root->GetComponentsInChildren<engine::Component>(true))
        if (auto* found = dynamic_cast<Interface*>(component)) return found;
    return nullptr;
}

// State shared by all the static accessors. The manager pointers are borrowed and null means not
// registered; only the stand-bys are owned.
struct ServiceRegistry {
    KilnCore* instance = nullptr;
    IUIManager* ui = nullptr;
    Analytics::IAnalyticsManager* analytics = nullptr;
    Ads::IAdManager* ads = nullptr;
    RemoteConfig::IRemoteConfigManager* remoteConfig = nullptr;
    IConsentManager* consent = nullptr;
    std::optional<engine::DateTime> sessionStart; // local time
    // The stand-bys are remade at each reset, so no subscription survives from one run into the next.
    std::unique_ptr<DummyUIManager> standbyUI = std::make_unique<DummyUIManager>();
    std::unique_ptr<DummyAnalyticsManager> standbyAnalytics = std::make_unique<DummyAnalyticsManager>();
    std::unique_ptr<DummyAdManager> standbyAds = std::make_unique<DummyAdManager>();
    std::unique_ptr<DummyRemoteConfigManager> standbyRemoteConfig =
        std::make_unique<DummyRemoteConfigManager>();
};

// Built on first use, so static initialization order does not matter. The second static registers
// the reset callback once, however often this is called.
ServiceRegistry& Registry() {
    static ServiceRegistry registry;
    static bool resetRegistered = [] {
        engine::RegisterStaticReset([] { KilnCore::Reset(); });
        return true;
    }();
    (void)resetRegistered;
    return registry;
}

} // namespace

// Chosen anew at each call. A kept reference does not follow a later SetUIManager, and a reference
// to a stand-by dangles after Reset.
IUIManager& KilnCore::UIManager() {
    auto* m = Registry().ui;
    return m ? *m : *Registry().standbyUI;
}
Analytics::IAnalyticsManager& KilnCore::AnalyticsManager() {
    auto* m = Registry().analytics;
    return m ? *m : *Registry().standbyAnalytics;
}
Ads::IAdManager& KilnCore::AdManager() {
    auto* m = Registry().ads;
    return m ? *m : *Registry().standbyAds;
}
RemoteConfig::IRemoteConfigManager& KilnCore::RemoteConfigManager() {
    auto* m = Registry().remoteConfig;
    return m ? *m : *Registry().standbyRemoteConfig;
}
// The one manager accessor that can give null; callers must test the result.
IConsentManager* KilnCore::ConsentManager() {
    return Registry().consent;
}

void KilnCore::SetUIManager(IUIManager* manager) {
    Registry().ui = manager;
}
void KilnCore::SetAnalyticsManager(Analytics::IAnalyticsManager* manager) {
    Registry().analytics = manager;
}
void KilnCore::SetAdManager(Ads::IAdManager* manager) {
    Registry().ads = manager;
}
void KilnCore::SetRemoteConfigManager(RemoteConfig::IRemoteConfigManager* manager) {
    Registry().remoteConfig = manager;
}
void KilnCore::SetConsentManager(IConsentManager* manager) {
    Registry().consent = manager;
}

int KilnCore::SessionCount() {
    // A count that was never stored reads as 0.
    return engine::Engine::Current().prefs().GetInt(SessionCountKey, 0);
}
void KilnCore::SetSessionCount(int count) {
    engine::Engine::Current().prefs().SetInt(SessionCountKey, count);
}
float KilnCore::SavedSessionTime() {
    return engine::Engine::Current().prefs().GetFloat(SessionTimeKey, 0.0f);
}
void KilnCore::SetSavedSessionTime(float seconds) {
    engine::Engine::Current().prefs().SetFloat(SessionTimeKey, seconds);
}

// Wall-clock time, not frame time. Between EndSessionPart and the next BeginSessionPart it gives
// 0, so TotalPlayTime does not add a banked part a second time.
float KilnCore::CurrentSessionTime() {
    const auto& start = Registry().sessionStart;
    if (!start) return 0.0f;
    // A clock set back behind the part's start counts as no time played rather than negative time.
    const double seconds = engine::Engine::Current().clock().Now().SecondsSince(*start);
    return seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
}

// Overwrites a part that is still running, so its time must be banked first or it is not counted.
void KilnCore::BeginSessionPart() {
    Registry().sessionStart = engine::Engine::Current().clock().Now();
}

void KilnCore::EndSessionPart() {
    Registry().sessionStart.reset();
}

KilnCore* KilnCore::Instance() {
    return Registry().instance;
}

// Points into the root's own storage, so the result must not be kept beyond the root's life.
const KilnAppConfiguration* KilnCore::Configuration() {
    KilnCore* core = Instance();
    return core && core->_appConfiguration ? &*core->_appConfiguration : nullptr;
}

bool KilnCore::IsFirstSession() {
    KilnCore* core = Instance();
    return core && core->_isFirstSession;
}

void KilnCore::Awake() {
    auto& engine = engine::Engine::Current();
    // A second root gives way before it counts a session or creates modules. Its later callbacks
    // compare themselves with Instance() and do nothing.
    if (Registry().instance && Registry().instance != this) {
        engine.Destroy(this);
        return;
    }
    // Set before StartUp, so modules started there can already use Configuration() and
    // IsFirstSession().
    Registry().instance = this;
    // Only an object without a parent is marked here; a nested one depends on its parent to
    // persist.
    if (!gameObject()->transform()->parent()) engine.DontDestroyOnLoad(gameObject());
    StartUp();
    StartRoutine(ConnectionRoutine());
}

void KilnCore::StartUp() {
    auto& log = engine::Engine::Current().log();
    // Counting comes first because the reports further down depend on whether this is the first
    // session.
    _isFirstSession = _sessions.CountSession();
    _appConfiguration = KilnAppConfiguration::Load();

    for (const ServiceAsset& asset :
         InstantiateServiceAssets(InitializersFolder, transform(), "[KILN][CORE]")) {
        // An asset whose component is not an initializer is logged and removed, and the remaining
        // assets are still processed.
        auto* module = dynamic_cast<BaseInitializer*>(asset.component);
        if (!module) {
            log.Error("[KILN][CORE] Initializers/{0}: {1} is not a module initializer", asset.name,
                      asset.fullTypeName);
            engine::Engine::Current().DestroyImmediate(asset.component->gameObject());
            continue;
        }
        log.Info("[CORE] Found initializer: {0} ({1})", asset.name, asset.fullTypeName);
        // A module the starter refuses is removed at once, so that PopulateManagers cannot pick it
        // up as a manager.
        if (!_modules.Register(module)) engine::Engine::Current().DestroyImmediate(module->gameObject());
    }
    // Needs the full set of modules, hence after the loop.
    _modules.FindBlockedModules();
    PopulateManagers();
    // Stand-bys in the list are initialized too. Managers get this call before the starter
    // triggers the modules.
    for (IManager* manager : _activeManagers)
        manager->Initialize();
    _modules.CheckAndTriggerInitializers();

    auto& remote = RemoteConfigManager();
    if (_isFirstSession) {
        // The manager may have finished during the steps above, and then its event has already
        // passed; so the state is tested before subscribing.
        if (remote.IsInitalized())
            ReportFirstSession();
        else
            _firstSessionToken = remote.Initialized().Subscribe([this] {
                // Unsubscribing first keeps a repeated Initialized event from reporting the first
                // session twice.
                RemoteConfigManager().Initialized().Unsubscribe(_firstSessionToken);
                ReportFirstSession();
            });
        _sessions.StoreFirstLoginIfMissing();
    }
    if (remote.IsInitalized())
        ReportExperiment();
    else
        _experimentToken = remote.Initialized().Subscribe([this] {
            RemoteConfigManager().Initialized().Unsubscribe(_experimentToken);
            ReportExperiment();
        });

    BeginSessionPart();
    _sessions.LogNewSession();
    _sessions.ReportRetention(_sessions.RetentionDay());
}

void KilnCore::PopulateManagers() {
    engine::GameObject* root = gameObject();
    auto* ui = FindBelow<IUIManager>(root);
    auto* analytics = FindBelow<Analytics::IAnalyticsManager>(root);
    auto* ads = FindBelow<Ads::IAdManager>(root);
    auto* consent = FindBelow<IConsentManager>(root);
    auto* remote = FindBelow<RemoteConfig::IRemoteConfigManager>(root);
    SetUIManager(ui);
    SetAnalyticsManager(analytics);
    SetAdManager(ads);
    SetConsentManager(consent);
    SetRemoteConfigManager(remote);
    // Filled through the accessors rather than the local pointers, so a missing module contributes
    // its stand-by and no entry is null. The order here is the order of the Initialize calls in
    // StartUp.
    _activeManagers = {&UIManager(), &AnalyticsManager(), &AdManager()};
    // Consent has no stand-by: without the consent module its place stays empty.
    if (consent)
        _activeManagers.push_back(consent);
    else
        engine::Engine::Current().log().Error("[KILN][CORE] No consent module among the initializers: "
                                              "modules that wait for consent will not start.");
    // Remote configuration goes last, after consent when there is one.
    _activeManagers.push_back(&RemoteConfigManager());
}

void KilnCore::ReportFirstSession() {
    AnalyticsManager().LogEvent(Analytics::KilnAnalyticsEvent("FirstSession"));
}

void KilnCore::ReportExperiment() {
    const std::string name = RemoteConfigManager().GetString("FIRName", "");
    const std::string variant = RemoteConfigManager().GetString("FIRVariant", "");
    // No name means no experiment to report, which is also what the stand-by's defaults lead to.
    // An empty variant is still sent.
    if (name.empty()) return;
    AnalyticsManager().LogEvent(Analytics::KilnAnalyticsEvent(
        "abtest_start", 0.0f, {{"abtest_name", name}, {"abtest_variant", variant}}));
}

void KilnCore::OnApplicationPause(bool paused) {
    if (Instance() != this) return;
    if (paused) {
        // Banked on the way into the background; the resume branch starts a new part, so the time
        // away is not counted as play.
        _sessions.BankSessionPart("SessionTime");
    } else {
        BeginSessionPart();
        // Reachability may have changed while paused, so it is checked now rather than at the next
        // poll.
        CheckConnection();
    }
}

void KilnCore::OnApplicationFocus(bool focused) {
    if (Instance() == this && focused) CheckConnection();
}

void KilnCore::OnApplicationQuit() {
    // The window quits, then the game session ends with a quit of its own: one report for the run.
    if (Instance() != this || _quitReported) return;
    // Set before banking, so that a second quit callback finds it and returns.
    _quitReported = true;
    _sessions.BankSessionPart("SessionTimeQuit");
}

void KilnCore::OnDestroy() {
    // A rejected duplicate must not clear the managers of the root that is still in use.
    if (Registry().instance != this) return;
    // The modules die with the root: the stand-bys answer from now on.
    auto& remote = RemoteConfigManager();
    // The callbacks capture this object and must be gone before it is. They are removed from the
    // manager fetched while it was still registered; after the setters below, the accessor would
    // give the stand-by. A token of 0 means no subscription was made.
    if (_firstSessionToken) remote.Initialized().Unsubscribe(_firstSessionToken);
    if (_experimentToken) remote.Initialized().Unsubscribe(_experimentToken);
    SetUIManager(nullptr);
    SetAnalyticsManager(nullptr);
    SetAdManager(nullptr);
    SetConsentManager(nullptr);
    SetRemoteConfigManager(nullptr);
    Registry().instance = nullptr;
}

void KilnCore::CheckConnection() {
    const engine::NetworkReachability now = engine::Engine::Current().screen().internetReachability;
    // Called from the poll, from focus and from resume, so an unchanged state must stay silent.
    if (now == _reachability) return;
    engine::Engine::Current().log().Info("[INTERNET] Network reachability changed from {0} to {1}",
                                         engine::NetworkReachabilityName(_reachability),
                                         engine::NetworkReachabilityName(now));
    // Stored before the event is raised, so a listener that calls Reachability() sees the new
    // value.
    _reachability = now;
    NetworkReachabilityChanged.Invoke(now);
}

engine::Routine KilnCore::ConnectionRoutine() {
    // Local area is the assumed starting point: a run that starts on it raises no event, while one
    // that starts in another state raises the change in the first check.
    _reachability = engine::NetworkReachability::ViaLocalArea;
    CheckConnection();
    engine::Engine::Current().log().Info("[INTERNET] Network reachability: {0}",
                                         engine::NetworkReachabilityName(_reachability));
    for (;;) {
        // The first check has already run above; this adds one every 3 seconds, without an exit
        // from the loop.
        co_await engine::WaitForSecondsRealtime(ConnectionCheckSeconds);
        CheckConnection();
    }
}

// The platform layer sets the version text on the engine's screen facts; this is only the service layer's
// view.
const std::string& KilnCore::ApplicationVersion() {
    return engine::Engine::Current().screen().applicationVersion;
}
void KilnCore::SetApplicationVersion(std::string version) {
    engine::Engine::Current().screen().applicationVersion = std::move(version);
}

// Each slot is tested separately because one component can serve several interfaces. The cast
// needs live objects, so call this before a registered manager is gone. The component must not be
// null, since a test double that is no Component also casts to null and would match.
void KilnCore::ForgetManagersOf(engine::Component* component) {
    auto& r = Registry();
    const auto is = [component](auto* manager) {
        return manager && dynamic_cast<engine::Component*>(manager) == component;
    };
    if (is(r.ui)) r.ui = nullptr;
    if (is(r.analytics)) r.analytics = nullptr;
    if (is(r.ads)) r.ads = nullptr;
    if (is(r.remoteConfig)) r.remoteConfig = nullptr;
    if (is(r.consent)) r.consent = nullptr;
}

// Replacing the whole registry also drops the root pointer and destroys the old stand-bys with
// their subscriptions. Registered managers are only forgotten, not destroyed.
void KilnCore::Reset() {
    Registry() = ServiceRegistry{};
}

// Saves the raw pointer, not the accessor's result: null is restored as null, and the current
// stand-by answers again. Nested scopes must end in reverse order, as local variables do.
ScopedAnalyticsManager::ScopedAnalyticsManager(Analytics::IAnalyticsManager& manager)
    : _previous(Registry().analytics) {
    KilnCore::SetAnalyticsManager(&manager);
}
ScopedAnalyticsManager::~ScopedAnalyticsManager() {
    KilnCore::SetAnalyticsManager(_previous);
}

} // namespace Kiln::Core
