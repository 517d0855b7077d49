/*
 * Creates the desktop services over event logs and a shared callback queue, publishes raw pointers
 * to them in Sdk::Services(), and withdraws them at the end. Awake builds the logs, the services
 * and the optional remote configuration; Update then drains the queue, polls the configuration and
 * flushes on a timer. The services hold references to the logs and queue owned here, so this
 * object has to outlive their use.
 */
#include "services/root/desktop_sdk_host.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "services/sdk/remote_config/file_document_source.h"
#include "services/sdk/remote_config/url_document_source.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::Core {

DesktopSdkHost::DesktopSdkHost(ServiceSettings settings) : _settings(std::move(settings)) {}

DesktopSdkHost::~DesktopSdkHost() = default;

void DesktopSdkHost::Awake() {
    const auto folder = _settings.AnalyticsFolder();
    auto makeLog = [&](const char* service) {
        // Each log sits in its own heap allocation, so the reference returned here survives the
        // vector growing on later calls.
        _logs.push_back(
            std::make_unique<Sdk::ServiceEventLog>(folder, service, _settings.analyticsRotateBytes));
        return std::ref(*_logs.back());
    };
    _firebaseApp = std::make_unique<Sdk::DesktopFirebaseApp>(_queue);
    _firebaseAnalytics = std::make_unique<Sdk::JsonLinesFirebaseAnalytics>(makeLog("firebase"));
    _gameAnalytics = std::make_unique<Sdk::JsonLinesGameAnalytics>(makeLog("gameanalytics"));
    _facebook = std::make_unique<Sdk::JsonLinesFacebook>(makeLog("facebook"), _queue);
    _adjust = std::make_unique<Sdk::JsonLinesAdjust>(makeLog("adjust"), _queue);

    std::error_code ec;
    // With the error_code overload a failed lookup counts as "no override" instead of throwing.
    const bool hasOverride = std::filesystem::exists(_settings.OverrideFile(), ec);
    if (!_settings.remoteConfigUrl.empty() || hasOverride) {
        Sdk::ConfigDocumentLimits limits;
        limits.maxBytes = _settings.remoteConfigMaxBytes;
        _remoteConfig = std::make_unique<Sdk::DocumentRemoteConfigService>(_queue, limits);
        if (!_settings.remoteConfigUrl.empty())
            _remoteConfig->AddSource(Sdk::MakeUrlDocumentSource(_settings.remoteConfigUrl, limits.maxBytes),
                                     /*cached=*/true);
        // Added even when only the address is set, whether or not the file exists at this point.
        _remoteConfig->AddSource(
            std::make_unique<Sdk::FileDocumentSource>(_settings.OverrideFile(), limits.maxBytes));
        _remoteConfig->SetTimeoutCapMs(
            static_cast<std::int64_t>(_settings.remoteConfigTimeoutSeconds * 1000.0));
    }

    auto& services = Sdk::Services();
    services.firebaseApp = _firebaseApp.get();
    services.firebaseAnalytics = _firebaseAnalytics.get();
    services.gameAnalytics = _gameAnalytics.get();
    services.facebook = _facebook.get();
    services.adjust = _adjust.get();
    // Null when there is neither an address nor an override file.
    services.remoteConfig = _remoteConfig.get();
    _lastFlush = engine::Engine::Current().time().unscaledTime;
}

void DesktopSdkHost::Update() {
    _queue.Drain();
    if (_remoteConfig) _remoteConfig->Poll();
    const double now = engine::Engine::Current().time().unscaledTime;
    // With an interval of 1.0, a last flush at 12.5 makes the next one due on the first frame at
    // or after 13.5.
    if (now - _lastFlush >= _settings.analyticsFlushSeconds) {
        _lastFlush = now;
        Flush();
    }
}

void DesktopSdkHost::OnApplicationPause(bool paused) {
    if (paused) Flush();
}

void DesktopSdkHost::Flush() {
    for (auto& log : _logs)
        log->Flush();
}

void DesktopSdkHost::OnDestroy() {
    Flush();
    auto& services = Sdk::Services();
    // The app pointer tells whose services are installed: if another host has put in its own
    // since, they are left alone.
    if (services.firebaseApp == _firebaseApp.get()) services = Sdk::SdkServices{};
}

} // namespace Kiln::Core
