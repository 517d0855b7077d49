#pragma once
#include <memory>

#include "engine/core/component.h"
#include "services/sdk/mediation/simulated_mediation_network.h"

namespace Kiln::Sdk {

class SimulatedAdOverlay;

// Owns the desktop's simulated mediation network for the run, installs it for the ad provider and moves
// it on with each frame's real time. While the application is in the background the network stands
// still, as an advertisement on a phone does.
class MediationNetworkHost final : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    SimulatedMediationNetwork& network() { return *_network; }
    SimulatedAdOverlay& overlay() { return *_overlay; }
    // The running game's network, or null when advertising is off.
    static MediationNetworkHost* Current();

private:
    std::unique_ptr<SimulatedMediationNetwork> _network;
    SimulatedAdOverlay* _overlay = nullptr;
};

} // namespace Kiln::Sdk
