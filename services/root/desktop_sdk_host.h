#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "services/core/service_settings.h"
#include "services/sdk/desktop/desktop_analytics_services.h"
#include "services/sdk/remote_config/document_remote_config_service.h"

namespace Kiln::Core {

// Owns the desktop stand-ins of the outside services for the run and installs them for the modules.
// Each frame it delivers their completions on the main thread; every `analyticsFlushSeconds` of real
// time, and at pause, quit and the end, it writes their buffered lines.
class DesktopSdkHost final : public engine::Component {
public:
    explicit DesktopSdkHost(ServiceSettings settings);
    ~DesktopSdkHost() override;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { Flush(); }
    void OnDestroy() override;

    void Flush();
    Sdk::MainThreadQueue& queue() { return _queue; }
    // Empty when neither a configuration address nor an override file is set: no fetch is made then.
    Sdk::DocumentRemoteConfigService* remoteConfig() { return _remoteConfig.get(); }

private:
    ServiceSettings _settings;
    Sdk::MainThreadQueue _queue;
    std::vector<std::unique_ptr<Sdk::ServiceEventLog>> _logs;
    std::unique_ptr<Sdk::DesktopFirebaseApp> _firebaseApp;
    std::unique_ptr<Sdk::JsonLinesFirebaseAnalytics> _firebaseAnalytics;
    std::unique_ptr<Sdk::JsonLinesGameAnalytics> _gameAnalytics;
    std::unique_ptr<Sdk::JsonLinesFacebook> _facebook;
    std::unique_ptr<Sdk::JsonLinesAdjust> _adjust;
    std::unique_ptr<Sdk::DocumentRemoteConfigService> _remoteConfig;
    double _lastFlush = 0.0;
};

} // namespace Kiln::Core
