#pragma once
#include <filesystem>
#include <functional>
#include <optional>

namespace engine {
class Engine;
}

namespace Kiln::Core {

struct ServiceSettings;

// The game start's "services" step on this machine: the service root over the player's data folder, with
// the configuration address and attribution secret the environment gives. Without a data folder (a test's
// in-memory game) nothing starts and the services' stand-bys answer. `adjust`, when given, changes the
// settings last (the simulator switches advertising on or off with it).
void StartDesktopServices(engine::Engine& engine, const std::optional<std::filesystem::path>& dataDir,
                          const std::function<void(ServiceSettings&)>& adjust = {});

} // namespace Kiln::Core
