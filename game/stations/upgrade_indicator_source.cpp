#include "game/stations/upgrade_indicator_source.h"

namespace {

class NoUpgradeIndicators final : public IUpgradeIndicatorSource {
public:
    UpgradeIndicator* CreateUpgradeIndicator(glm::vec3) override { return nullptr; }
};

NoUpgradeIndicators gStandIn;
IUpgradeIndicatorSource* gSource = &gStandIn;

} // namespace

void UpgradeIndicatorSource::Install(IUpgradeIndicatorSource* source) {
    gSource = source ? source : &gStandIn;
}

IUpgradeIndicatorSource& UpgradeIndicatorSource::Get() {
    return *gSource;
}
