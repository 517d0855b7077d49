/*
 * Brings up two objects in a fixed order: the host that installs the outside services, then the
 * root whose modules use them. The component types and the shared settings are put in place before
 * either is created.
 */
#include "services/root/service_root.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "services/root/desktop_sdk_host.h"
#include "services/root/service_types.h"
#include "services/sdk/mediation/mediation_network_host.h"

namespace Kiln::Core {

KilnCore* StartServiceRoot(const ServiceSettings& settings) {
    RegisterServiceTypes();
    CurrentServiceSettings() = settings;
    auto& engine = engine::Engine::Current();
    engine::GameObject* host = engine::GameObject::Create("OutsideServices");
    engine.DontDestroyOnLoad(host);
    host->AddComponent<DesktopSdkHost>(settings);
    if (settings.adsEnabled) host->AddComponent<Sdk::MediationNetworkHost>();
    engine::GameObject* root = engine::GameObject::Create("KilnCore");
    return root->AddComponent<KilnCore>();
}

} // namespace Kiln::Core
