/*
 * Keeps a single global pointer to the current source, which starts at a do-nothing object and is
 * not set to null, so Get() needs no check.
 */
#include "game/stations/upgrade_indicator_source.h"

namespace {

class NoUpgradeIndicators final : public IUpgradeIndicatorSource {
public:
    UpgradeIndicator* CreateUpgradeIndicator(glm::vec3) override { return nullptr; }
};

NoUpgradeIndicators gNoUpgradeIndicators;
IUpgradeIndicatorSource* gUpgradeIndicatorSource = &gNoUpgradeIndicators;

} // namespace

// The source isn't owned, so it must outlive its installation.
void UpgradeIndicatorSource::Install(IUpgradeIndicatorSource* source) {
    gUpgradeIndicatorSource = source ? source : &gNoUpgradeIndicators;
}

IUpgradeIndicatorSource& UpgradeIndicatorSource::Get() {
    return *gUpgradeIndicatorSource;
}

bool UpgradeIndicatorSource::Installed() {
    return gUpgradeIndicatorSource != &gNoUpgradeIndicators;
}
