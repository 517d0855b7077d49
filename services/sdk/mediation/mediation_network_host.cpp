/*
 * Ties the simulated ad network to the life of a component. Awake creates the network, publishes
 * it through Services() and Current(), and adds the overlay that draws it; Update and
 * OnApplicationPause then drive its time. The host keeps ownership, so OnDestroy withdraws both
 * published pointers.
 */
#include "services/sdk/mediation/mediation_network_host.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "services/core/service_settings.h"
#include "services/sdk/mediation/overlay/simulated_ad_overlay.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::Sdk {
namespace {

MediationNetworkHost*& CurrentHost() {
    static MediationNetworkHost* host = nullptr;
    // Registered once, on the first call, so a static reset also clears the pointer to a host of
    // an earlier run.
    static const bool resetRegistered = (engine::RegisterStaticReset([] { host = nullptr; }), true);
    (void)resetRegistered;
    return host;
}

} // namespace

MediationNetworkHost* MediationNetworkHost::Current() {
    return CurrentHost();
}

void MediationNetworkHost::Awake() {
    const SimulatedNetworkSettings authored = SimulatedNetworkSettings::Load();
    _network = std::make_unique<SimulatedMediationNetwork>(authored);
    // Remote configuration may change the network's behaviour between loads.
    _network->SetSettingsSource([authored] { return authored.WithRemoteOverrides(); });
    // A window shows the ads and the player closes them; headless runs watch them on the virtual clock.
    _network->SetPlayerWatches(Core::CurrentServiceSettings().adsShownOnScreen);
    Services().mediation = _network.get();
    CurrentHost() = this;
    engine::GameObject* overlay = engine::GameObject::Create("SimulatedAdOverlay", transform());
    // The overlay keeps a reference to the network, so the network has to exist before this point.
    _overlay = overlay->AddComponent<SimulatedAdOverlay>(*_network);
}

void MediationNetworkHost::Update() {
    _network->Tick(engine::Engine::Current().time().unscaledDeltaTime);
}

void MediationNetworkHost::OnApplicationPause(bool paused) {
    _network->SetPaused(paused);
}

void MediationNetworkHost::OnDestroy() {
    // Each pointer is cleared only if it is still this host's, so one installed later by another
    // host survives.
    if (Services().mediation == _network.get()) Services().mediation = nullptr;
    if (CurrentHost() == this) CurrentHost() = nullptr;
}

} // namespace Kiln::Sdk
