#include "services/core/consent/consent_initializer.h"

#include "engine/core/engine.h"
#include "services/core/kiln_core.h"

namespace Kiln::Core {

void ConsentInitializer::InitStep() {
    auto& log = engine::Engine::Current().log();
    const KilnAppConfiguration* configuration = KilnCore::Configuration();
    if (configuration && !configuration->UseConsentFlow())
        log.Info("[CONSENT] Bypass consent flow");
    else
        log.Info("[KILN][CONSENT] The pre-permission popup is not part of this build; consent is decided "
                 "without it.");
    Finish();
}

void ConsentInitializer::Finish() {
    _attStatus = ATTResponseStatus::Incompatible;
    _preInit = true;
    _initialized.Invoke();
    FinalizeInit();
}

} // namespace Kiln::Core
