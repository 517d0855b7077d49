#include "services/core/base_initializer.h"

namespace Kiln::Core {

bool BaseInitializer::StartInit() {
    if (_status != InitStatus::NotStarted) return false;
    _status = InitStatus::Pending;
    InitStep();
    return true;
}

void BaseInitializer::FinalizeInit() {
    if (_status == InitStatus::Finished) return;
    _status = InitStatus::Finished;
    ModuleInitialized.Invoke(this);
}

} // namespace Kiln::Core
