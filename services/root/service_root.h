#pragma once
#include "services/core/kiln_core.h"
#include "services/core/service_settings.h"

namespace Kiln::Core {

// Brings the service layer up for the running game (the app, the simulator and the front end alike):
// installs the desktop stand-ins of the outside services, then makes the service root, which starts
// the modules authored under "Initializers". Both objects survive scene loads. Returns the root.
// A game start passes ServiceSettingsFor(data folder, problem).
KilnCore* StartServiceRoot(const ServiceSettings& settings);

} // namespace Kiln::Core
