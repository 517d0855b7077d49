#pragma once
#include <glm/vec3.hpp>

class UpgradeIndicator;

// What a dock asks of the main HUD: a new upgrade marker for the world point (the dock shows and fades
// it). The HUD installs its own; until it does, Get() is a stand-in that makes none, so no marker shows.
class IUpgradeIndicatorSource {
public:
    virtual ~IUpgradeIndicatorSource() = default;
    virtual UpgradeIndicator* CreateUpgradeIndicator(glm::vec3 worldPosition) = 0;
};

struct UpgradeIndicatorSource {
    // False while the stand-in serves (what a start-up check reports as an empty seam).
    static bool Installed();
    // Null restores the stand-in.
    static void Install(IUpgradeIndicatorSource* source);
    static IUpgradeIndicatorSource& Get();
};
