#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "items_fixture.h"

namespace items_test {
namespace {

using ItemFlightTest = ItemsTest;

// Other code kills the tweens of an item's transform (fades, pulses); a flight must still land, or a
// worker waiting for its crate would wait forever.
TEST_F(ItemFlightTest, KillingTheItemTransformsTweensLeavesTheFlightToLand) {
    auto* from = MakeStack<GridStacker>("From", {0.0f, 0.0f, 0.0f});
    auto* to = MakeStack<GridStacker>("To", {4.0f, 0.0f, 0.0f});
    Item* item = from->AddItem(crate, nullptr, false, true, false);
    ASSERT_NE(item, nullptr);
    int landings = 0;
    ASSERT_TRUE(from->SendItemTo(crate, to, true, true, false, [&landings](Item*) { ++landings; }));
    Frames(3);
    ASSERT_TRUE(item->InFlight());
    engine::Tweens::Kill(item->transform());
    FinishFlights();
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(item->InFlight());
    ASSERT_EQ(to->ItemCount(), 1);
    EXPECT_TRUE(to->Items().back().placed);
}

} // namespace
} // namespace items_test
