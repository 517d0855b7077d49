/*
 * Moves a module from NotStarted through Pending to Finished, each step once, and announces the
 * end through ModuleInitialized.
 */
#include "services/core/base_initializer.h"

#include "services/core/kiln_core.h"

namespace Kiln::Core {

bool BaseInitializer::StartInit() {
    if (_status != InitStatus::NotStarted) return false;
    // Set before InitStep, which may call FinalizeInit at once; setting it afterwards would
    // overwrite Finished with Pending.
    _status = InitStatus::Pending;
    InitStep();
    return true;
}

void BaseInitializer::OnDestroy() {
    OnModuleDestroy();
    KilnCore::ForgetManagersOf(this);
}

void BaseInitializer::FinalizeInit() {
    if (_status == InitStatus::Finished) return;
    _status = InitStatus::Finished;
    ModuleInitialized.Invoke(this);
}

} // namespace Kiln::Core
