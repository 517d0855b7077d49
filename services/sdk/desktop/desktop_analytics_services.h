/*
 * Implements the outside services' interfaces on top of two helpers, an event log and a
 * main-thread queue, both passed in by reference and owned elsewhere. The Firebase app check uses
 * only the queue, the Firebase and game analytics classes only a log, and the Facebook and Adjust
 * classes both, since their start-up completes later. DesktopSdkHost creates one of each, with a
 * separate log for each class that writes one.
 */
#pragma once
#include <filesystem>

#include "services/sdk/adjust/adjust_sdk.h"
#include "services/sdk/facebook/facebook_sdk.h"
#include "services/sdk/firebase/firebase_analytics.h"
#include "services/sdk/firebase/firebase_app.h"
#include "services/sdk/gameanalytics/game_analytics.h"
#include "services/sdk/json_lines/service_event_log.h"
#include "services/sdk/main_thread_queue.h"

// Desktop stand-ins of the outside analytics and attribution services: each writes what the real service
// would be sent, in its own translated form, as JSON lines in the analytics folder. Asynchronous answers
// come through the main-thread queue, a frame later at the earliest, as they would from a real SDK.
namespace Kiln::Sdk {

class DesktopFirebaseApp final : public IFirebaseApp {
public:
    explicit DesktopFirebaseApp(MainThreadQueue& queue) : _queue(queue) {}
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
    // This answer and the next are fixed: a default app is present and crash collection is off,
    // whether or not the dependency check has run.
    bool HasDefaultApp() const override { return true; }
    bool IsCrashlyticsCollectionEnabled() const override { return false; }

private:
    // Has to outlive this object; a posted answer waits in it until the host drains it.
    MainThreadQueue& _queue;
};

class JsonLinesFirebaseAnalytics final : public IFirebaseAnalytics {
public:
    explicit JsonLinesFirebaseAnalytics(ServiceEventLog& log) : _log(log) {}
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const Parameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

private:
    ServiceEventLog& _log;
};

class JsonLinesGameAnalytics final : public IGameAnalytics {
public:
    explicit JsonLinesGameAnalytics(ServiceEventLog& log) : _log(log) {}
    void Initialize() override;
    void NewDesignEvent(const std::string& eventId) override;

private:
    ServiceEventLog& _log;
};

class JsonLinesFacebook final : public IFacebookSdk {
public:
    JsonLinesFacebook(ServiceEventLog& log, MainThreadQueue& queue) : _log(log), _queue(queue) {}
    bool IsInitialized() const override { return _initialized; }
    // Repeating the call writes another record and runs the new callback as well.
    void Init(std::function<void()> onInitComplete,
              std::function<void(bool isGameShown)> onHideUnity) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, float valueToSum, const Parameters& parameters) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;

private:
    ServiceEventLog& _log;
    MainThreadQueue& _queue;
    // Stays false when Init returns and turns true only when the queue runs the closure Init
    // posted.
    bool _initialized = false;
};

class JsonLinesAdjust final : public IAdjustSdk {
public:
    JsonLinesAdjust(ServiceEventLog& log, MainThreadQueue& queue) : _log(log), _queue(queue) {}
    void Start(const AdjustConfig& config) override;
    bool IsEnabled() const override { return _enabled; }
    void TrackEvent(const std::string& eventToken) override;
    void TrackAdRevenue(const AdjustAdRevenue& revenue) override;
    void TrackMeasurementConsent(bool consent) override;

private:
    ServiceEventLog& _log;
    MainThreadQueue& _queue;
    // Set at once in Start to refuse a second one, while _enabled waits for the queue; in between,
    // IsEnabled() still answers false.
    bool _started = false;
    bool _enabled = false;
};

} // namespace Kiln::Sdk
