#pragma once
#include "services/core/base_initializer.h"
#include "services/core/consent_manager.h"

namespace Kiln::Core {

// The consent module. This platform has no operating-system tracking prompt, so the status it reports is
// always Incompatible. The optional pre-permission popup is not part of this build yet: the module says so
// and finishes at once, as it does when the consent flow is switched off.
class ConsentInitializer final : public BaseInitializer, public IConsentManager {
public:
    KilnModuleKey ModuleKey() const override { return KilnModuleKey::ConsentInitializer; }
    std::vector<KilnModuleKey> ModuleDependencies() const override { return {}; }

    engine::Event<>& Initialized() override { return _initialized; }
    void Initialize() override {}
    void Dispose() override {}
    bool IsInitalized() override { return _preInit; }
    engine::Event<ATTResponseStatus>& ATTResponse() override { return _attResponse; }
    ATTResponseStatus ATTStatus() override { return _attStatus; }

protected:
    void InitStep() override;

private:
    void Finish();

    ATTResponseStatus _attStatus = ATTResponseStatus::NotDetermined;
    bool _preInit = false;
    engine::Event<> _initialized;
    engine::Event<ATTResponseStatus> _attResponse; // never raised on this platform
};

} // namespace Kiln::Core
