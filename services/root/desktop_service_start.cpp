/*
 * Starts the desktop services from the data folder, the environment and the caller's changes, or
 * logs a line and stops when there is no folder.
 */
#include "services/root/desktop_service_start.h"

#include "engine/core/engine.h"
#include "services/root/service_root.h"

namespace Kiln::Core {

void StartDesktopServices(engine::Engine& engine, const std::optional<std::filesystem::path>& dataDir,
                          const std::function<void(ServiceSettings&)>& adjust) {
    if (!dataDir) {
        engine.log().Info("[KILN][CORE] No data folder: the services' stand-bys answer.");
        return;
    }
    std::string problem;
    ServiceSettings settings = ServiceSettingsFor(*dataDir, problem);
    // A malformed value is logged but does not stop the start.
    if (!problem.empty()) engine.log().Error("[KILN][CORE] {0}", problem);
    if (adjust) adjust(settings);
    StartServiceRoot(settings);
}

} // namespace Kiln::Core
