#include "services/sdk/mediation/mediation_network_host.h"

#include "engine/core/engine.h"
#include "engine/core/static_resets.h"
#include "services/sdk/sdk_services.h"

namespace Kiln::Sdk {
namespace {

MediationNetworkHost*& CurrentHost() {
    static MediationNetworkHost* host = nullptr;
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
    Services().mediation = _network.get();
    CurrentHost() = this;
}

void MediationNetworkHost::Update() {
    _network->Tick(engine::Engine::Current().time().unscaledDeltaTime);
}

void MediationNetworkHost::OnApplicationPause(bool paused) {
    _network->SetPaused(paused);
}

void MediationNetworkHost::OnDestroy() {
    if (Services().mediation == _network.get()) Services().mediation = nullptr;
    if (CurrentHost() == this) CurrentHost() = nullptr;
}

} // namespace Kiln::Sdk
