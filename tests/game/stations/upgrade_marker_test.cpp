#include <gtest/gtest.h>

#include "game/items/upgrade_indicator.h"
#include "game/stations/upgrade_indicator_source.h"
#include "level1_fixture.h"

namespace stations_test {
namespace {

// Makes plain markers and remembers them, as the HUD would.
class MarkerMaker : public IUpgradeIndicatorSource {
public:
    UpgradeIndicator* CreateUpgradeIndicator(glm::vec3) override {
        ++made;
        return engine::GameObject::Create("Marker")->AddComponent<UpgradeIndicator>();
    }
    int made = 0;
};

class UpgradeMarkerTest : public Level1Test {
protected:
    UpgradeMarkerTest() { UpgradeIndicatorSource::Install(&maker); }
    ~UpgradeMarkerTest() override { UpgradeIndicatorSource::Install(nullptr); }
    MarkerMaker maker;
};

// The marker shows from the moment the money reaches the next level's price, once, and fades away when
// the money drops below it again; a later money change decides anew.
TEST_F(UpgradeMarkerTest, TheMarkerFollowsWhetherTheNextLevelIsAffordable) {
    GridObjectTruckSupply& dock = Dock(0);
    const double price = dock.NextLevelPrice();
    CurrentGame::SetMoney(price - 1.0);
    RunSeconds(2.5); // upgrade checks start 2 s after the reveal
    EXPECT_FALSE(dock.currentIndicator);

    CurrentGame::SetMoney(price);
    ASSERT_TRUE(dock.currentIndicator);
    engine::Ref<UpgradeIndicator> marker = dock.currentIndicator;
    CurrentGame::SetMoney(price + 10.0);
    EXPECT_EQ(maker.made, 1) << "one marker at a time";
    RunSeconds(0.5);
    EXPECT_TRUE(marker->Open());

    CurrentGame::SetMoney(price - 1.0);
    EXPECT_FALSE(dock.currentIndicator);
    RunSeconds(1.0);
    EXPECT_FALSE(marker) << "the faded marker is destroyed";
}

} // namespace
} // namespace stations_test
