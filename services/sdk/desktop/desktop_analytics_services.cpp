/*
 * Writes analytics and attribution calls as records in a service's event log, each built by a
 * chain that opens with Line and closes with End. Calls that answer later post a closure to the
 * main-thread queue instead of calling back directly, so the state they change is still the old
 * one when they return. The Facebook and Adjust closures hold a bare `this`, so those objects must
 * still exist whenever the queue runs them.
 */
#include "services/sdk/desktop/desktop_analytics_services.h"

namespace Kiln::Sdk {

void DesktopFirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    // onDone is called without a check for empty, so the caller has to pass a real function.
    _queue.Post([onDone = std::move(onDone)] { onDone(DependencyStatus::Available); });
}

void JsonLinesFirebaseAnalytics::LogEvent(const std::string& name) {
    // Without parameters the record has no "parameters" field at all.
    _log.Line("event").Text("name", name).End();
}

void JsonLinesFirebaseAnalytics::LogEvent(const std::string& name, const Parameters& parameters) {
    _log.Line("event").Text("name", name).Object("parameters", parameters).End();
}

void JsonLinesFirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    _log.Line("user_property").Text("name", name).Text("value", value).End();
}

void JsonLinesGameAnalytics::Initialize() {
    _log.Line("initialize").End();
}

void JsonLinesGameAnalytics::NewDesignEvent(const std::string& eventId) {
    _log.Line("design_event").Text("eventId", eventId).End();
}

void JsonLinesFacebook::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    (void)onHideUnity; // the desktop never covers the game
    _log.Line("init").End();
    _queue.Post([this, onInitComplete = std::move(onInitComplete)] {
        // Set before the callback, so code inside it already sees IsInitialized() return true.
        _initialized = true;
        if (onInitComplete) onInitComplete();
    });
}

void JsonLinesFacebook::ActivateApp() {
    _log.Line("activate_app").End();
}

void JsonLinesFacebook::LogAppEvent(const std::string& name, float valueToSum, const Parameters& parameters) {
    _log.Line("app_event")
        .Text("name", name)
        .Number("valueToSum", valueToSum)
        .Object("parameters", parameters)
        .End();
}

void JsonLinesFacebook::SetAdvertiserTrackingEnabled(bool enabled) {
    _log.Line("advertiser_tracking").Bool("enabled", enabled).End();
}

void JsonLinesAdjust::Start(const AdjustConfig& config) {
    // A second Start writes no record, and the callbacks in its configuration are not used.
    if (_started) return;
    _started = true;
    // The secret itself is never written down, only whether one signs the requests.
    _log.Line("start")
        .Text("appToken", config.appToken)
        .Text("environment", config.environment == AdjustEnvironment::Sandbox ? "sandbox" : "production")
        .Bool("signed", config.appSecret.has_value())
        .Text("logLevel", ToString(config.logLevel))
        .End();
    // Copied because the closure runs after Start has returned, when `config` may be gone.
    auto sessionSuccess = config.sessionSuccess;
    _queue.Post([this, sessionSuccess] {
        _enabled = true;
        if (sessionSuccess) sessionSuccess("Session tracked by the desktop stand-in");
    });
}

void JsonLinesAdjust::TrackEvent(const std::string& eventToken) {
    // Written whatever _started and _enabled say, so an event sent before Start reaches the log
    // too.
    _log.Line("event").Text("token", eventToken).End();
}

void JsonLinesAdjust::TrackAdRevenue(const AdjustAdRevenue& revenue) {
    _log.Line("ad_revenue")
        .Text("source", revenue.source)
        .Number("revenue", revenue.revenue)
        .Text("currency", revenue.currency)
        .Text("network", revenue.network)
        .Text("adUnit", revenue.adUnit)
        .Text("placement", revenue.placement)
        .End();
}

void JsonLinesAdjust::TrackMeasurementConsent(bool consent) {
    _log.Line("measurement_consent").Bool("consent", consent).End();
}

} // namespace Kiln::Sdk
