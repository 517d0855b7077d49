#pragma once
#include "services/core/base_initializer.h"

namespace Kiln::Analytics {

// Starts the Facebook SDK; once consent is known, enables advertiser tracking where consent allows it.
class FacebookInitializer final : public Kiln::Core::BaseInitializer {
public:
    Kiln::Core::KilnModuleKey ModuleKey() const override {
        return Kiln::Core::KilnModuleKey::FacebookWrapper;
    }
    std::vector<Kiln::Core::KilnModuleKey> ModuleDependencies() const override { return {}; }

protected:
    void InitStep() override;
    void OnModuleDestroy() override;

private:
    void OnInitComplete();
    void ApplyConsent();
    engine::Event<>::Token _consentToken = 0;
};

} // namespace Kiln::Analytics
