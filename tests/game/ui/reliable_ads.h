#pragma once
#include <memory>

#include "engine/prefs/temp_folder.h"
#include "game/ui/ads/pacing_hud_ads.h"
#include "services/ads/pacing/my_ad_manager.h"
#include "services/root/service_root.h"
#include "services/sdk/mediation/mediation_network_host.h"

// The HUD's real advertising for a test: the service root over a throw-away folder, the simulated network
// set to fill every request and never fail, and the pacing gate over it. Analytics stay with `recorder`.
class ReliableAds {
public:
    explicit ReliableAds(Kiln::Analytics::IAnalyticsManager& recorder) {
        Kiln::Core::ServiceSettings settings;
        settings.dataDir = _data.path();
        Kiln::Core::StartServiceRoot(settings);
        _recorded =
            std::make_unique<Kiln::Core::ScopedAnalyticsManager>(recorder); // the root installed its own
        auto& network = Kiln::Sdk::MediationNetworkHost::Current()->network();
        settingsInForce = network.CurrentSettings();
        settingsInForce.fillRate = 1;
        settingsInForce.loadFailureRate = settingsInForce.showFailureRate =
            settingsInForce.midShowFailureRate = 0;
        network.SetSettingsSource([reliable = settingsInForce] { return reliable; });
        HudAds::Install(nullptr);
        PacingHudAds::Install();
        MyAdManager::Initialize();
    }
    ~ReliableAds() { MyAdManager::UnregisterFromEvents(); }
    ReliableAds(const ReliableAds&) = delete;
    ReliableAds& operator=(const ReliableAds&) = delete;

    Kiln::Sdk::SimulatedMediationNetwork& network() {
        return Kiln::Sdk::MediationNetworkHost::Current()->network();
    }

    Kiln::Sdk::SimulatedNetworkSettings settingsInForce;

private:
    TempFolder _data;
    std::unique_ptr<Kiln::Core::ScopedAnalyticsManager> _recorded;
};
