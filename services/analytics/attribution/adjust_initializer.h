#pragma once
#include <optional>

#include "services/analytics/attribution/adjust_attrib_configuration.h"
#include "services/core/ad_manager.h"
#include "services/core/base_initializer.h"

namespace Kiln::Analytics {

// The attribution module: starts the attribution service once consent is known, passes the consent on
// and reports the revenue of every paid advertisement impression.
class AdjustInitializer final : public Kiln::Core::BaseInitializer {
public:
    static constexpr const char* MissingConfigurationMessage =
        "No attribution configuration is found in the project. Please create one under the path "
        "\"Resources/KilnConfigs\" with the default name.";

    static AdjustInitializer* Instance() { return _instance; }

    Kiln::Core::KilnModuleKey ModuleKey() const override {
        return Kiln::Core::KilnModuleKey::AppsFlyerWrapper;
    }
    std::vector<Kiln::Core::KilnModuleKey> ModuleDependencies() const override { return {}; }

    void Awake() override;

    // Tracks one impression's revenue; also the path the ad module's impressions take.
    void OnImpressionSuccess(const Ads::ImpressionData& impression);

protected:
    void InitStep() override;
    void OnModuleDestroy() override;

private:
    engine::Routine StartWhenConsentKnown();

    static inline AdjustInitializer* _instance = nullptr;
    std::optional<AdjustAttribConfiguration> _attribConfiguration;
    engine::Event<Ads::ImpressionData>::Token _impressionToken = 0;
    Ads::IAdManager* _impressionSource = nullptr;
};

} // namespace Kiln::Analytics
