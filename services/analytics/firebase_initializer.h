#pragma once
#include "services/core/base_initializer.h"

namespace Kiln::Analytics {

// Starts Firebase: checks its dependencies and finishes whatever the answer (a problem is logged).
class FirebaseInitializer final : public Kiln::Core::BaseInitializer {
public:
    Kiln::Core::KilnModuleKey ModuleKey() const override {
        return Kiln::Core::KilnModuleKey::FirebaseWrapper;
    }
    std::vector<Kiln::Core::KilnModuleKey> ModuleDependencies() const override { return {}; }

protected:
    void InitStep() override;
};

// Starts GameAnalytics once consent is known.
class GAInitializer final : public Kiln::Core::BaseInitializer {
public:
    Kiln::Core::KilnModuleKey ModuleKey() const override {
        return Kiln::Core::KilnModuleKey::GameAnalyticsWrapper;
    }
    std::vector<Kiln::Core::KilnModuleKey> ModuleDependencies() const override {
        return {Kiln::Core::KilnModuleKey::ConsentInitializer};
    }

protected:
    void InitStep() override;
};

} // namespace Kiln::Analytics
