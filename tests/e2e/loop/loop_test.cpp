/*
 * Plays the loading-dock loop end to end: trucks slide into waiting places, a line drawn by finger
 * sends one to a dock, its load is packed into crates and paid for, and forklifts deliver the
 * crates. Each test builds its own LoopGame, calls Start, and then advances frames with Run,
 * RunSeconds or RunUntil, because state has to be stepped forward before it can be checked.
 * Results are read from the playfield, docks and trucks, and from shared services such as
 * CurrentGame, the haptics log and the line drawer. Money, sounds and haptics are compared with a
 * reading taken beforehand, so earlier activity does not count.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/audio_source.h"
#include "engine/presentation/haptics.h"
#include "engine/presentation/line_renderer.h"
#include "game/economy/boosters/shop_upgrade.h"
#include "game/economy/income/income_manager.h"
#include "game/items/grid_stacker.h"
#include "game/level/input/dock_popup.h"
#include "game/level/input/package_player.h"
#include "game/level/sound_clips.h"
#include "game/playfield/path_drawing/line_drawer.h"
#include "game/products/product_definition_qz.h"
#include "game/state/current_game.h"
#include "game/state/packaging_level_data.h"
#include "loop_game.h"

namespace {

constexpr double kArriveSeconds = 2.0; // initial fill: two trucks 0.3 s apart, each sliding in for 1 s

// Searches the level's upgrades by id and throws if none matches, so a wrong id fails the test at
// once instead of yielding an invalid reference. The result refers to the level data's own object,
// not a copy.
const ShopUpgrade& Upgrade(PackagingPlayfield& field, const std::string& id) {
    for (const auto& upgrade : field.LevelData()->availableUpdgrades)
        if (upgrade->Id() == id) return *upgrade;
    throw std::runtime_error("no upgrade " + id);
}

// What one crate of the truck's product earns on the dock now, from the four factors the rules name.
// How many times the playfield played the refused-drop sound.
std::size_t RefusedSounds(PackagingPlayfield& field) {
    // With no sound source the count is 0, so a caller expecting one more sound gets a failed
    // check, not a null access.
    if (!field.soundSource) return 0;
    const auto& shots = field.soundSource->oneShots().entries();
    // Filtering by clip keeps other one-shot sounds played in the same frames out of the count.
    return static_cast<std::size_t>(std::count_if(
        shots.begin(), shots.end(), [](const auto& shot) { return shot.clip == SoundClips::RefusedDrop; }));
}

// Multiplies the factors as they stand at the time of the call, so it has to run after any upgrade
// the test claims. For example, a price of 3, a packaging reward of 2, a dock multiplier of 1 and
// a price multiplier of 1.5 give 9 per crate.
double CrateValue(PackagingPlayfield& field, GridObjectTruckSupply& dock, const ProductDefinitionQZ& raw) {
    return field.GetProductPrice(raw) * dock.TSData()->packagingRewardMultiplier.Value() *
           dock.GetProductMultiplier(raw.Data().ProductID()) * field.priceMultiplier.Value();
}

} // namespace

TEST(LoopFreshLevel, FillsTheFirstPlacesWithTheScriptedLoads) {
    LoopGame game;
    game.Start();
    // Waiting for both trucks matters: the second starts 0.3 s later and slides for 1 s, so it is
    // in place at about 1.3 s, inside the 2 s limit.
    ASSERT_TRUE(game.RunUntil(
        [&] { return IsWaitingTruck(game.TruckAt(0)) && IsWaitingTruck(game.TruckAt(1)); }, kArriveSeconds));
    EXPECT_EQ(game.TruckAt(0)->itemCount, 12);
    EXPECT_EQ(game.TruckAt(1)->itemCount, 8);
    EXPECT_EQ(game.TruckAt(0)->inventory->ItemCount(), 12) << "the load is on the truck's bed";
    EXPECT_EQ(game.TruckAt(2), nullptr);
    EXPECT_EQ(game.TruckAt(3), nullptr);
    // Together with the two empty places above, this shows that the initial fill stops at two
    // trucks.
    EXPECT_EQ(game.area()->trucksGenerated, 2);
    const glm::vec3 place = game.area()->truckNodes[0]->truckArriveTransform->position();
    EXPECT_LT(glm::length(game.TruckAt(0)->transform()->position() - place), 1e-3f);
    const auto docks = game.Docks();
    ASSERT_EQ(docks.size(), 2u);
    EXPECT_TRUE(docks[0]->Purchased());
    EXPECT_FALSE(docks[1]->Purchased());
}

TEST(LoopFreshLevel, ADrawnTruckIsPackedPaidForLeavesAndItsCratesAreDelivered) {
    LoopGame game;
    game.Start();
    PackagingPlayfield& field = *game.playfield();
    ASSERT_TRUE(game.RunUntil([&] { return IsWaitingTruck(game.TruckAt(0)); }, kArriveSeconds));
    // A bought price upgrade, so the product's price is not its base value.
    field.ClaimShopUpgrade(Upgrade(field, "price_apple"));
    GridObjectTruckSupply& dock = *game.Docks()[0];
    // Held through a Ref because the truck is destroyed when it drives off; the Ref then turns
    // empty, and that is what the later wait looks for.
    engine::Ref<Truck> truck = game.TruckAt(0);
    // The product and load are copied out now, since the truck can no longer be asked once it has
    // left.
    const ProductDefinitionPtr product = truck->product;
    const int load = truck->itemCount;
    const double moneyBefore = CurrentGame::money();

    game.DrawTruckTo(*truck, dock);
    ASSERT_TRUE(truck);
    EXPECT_EQ(truck->state, TruckState::MoveToSupplyGrid);
    EXPECT_EQ(dock.AssignedTruck(), truck.get());
    EXPECT_EQ(game.TruckAt(0), nullptr) << "the place is freed when the truck departs";
    EXPECT_FALSE(truck->path.empty());

    ASSERT_TRUE(game.RunUntil([&] { return truck->state == TruckState::Unloading; }, 15.0));
    game.RunSeconds(0.4); // the final approach ends 0.4 s after the arrival
    EXPECT_LT(glm::length(truck->transform()->position() - dock.truckTransform()->position()), 0.05f);
    EXPECT_FALSE(truck->pathRenderer) << "the drawn line goes when the truck parks";

    const double perCrate = CrateValue(field, dock, *product);
    ASSERT_TRUE(game.RunUntil([&] { return !truck; }, 60.0)) << "the truck leaves once packed";
    // Integer division drops the part of the load that does not fill a batch. With a load of 12
    // and a batch of 5, 2 crates are paid for and 12 % 5 = 2 items are driven away, which is the
    // remainder checked below.
    const int crates = load / dock.PackingCount();
    EXPECT_DOUBLE_EQ(CurrentGame::money() - moneyBefore, crates * perCrate);
    EXPECT_DOUBLE_EQ(field.incomeManager->CalculateSum(), crates * perCrate)
        << "the income tracker saw every crate";
    EXPECT_EQ(game.area()->trucksServed, 1);
    EXPECT_EQ(game.area()->itemsDrivenAway, load % dock.PackingCount())
        << "only a remainder below a batch leaves";

    // The departure freed place 0, so a new truck is expected to fill it without any input.
    ASSERT_TRUE(game.RunUntil([&] { return game.TruckAt(0) != nullptr; }, 10.0));
    EXPECT_EQ(game.TruckAt(0)->itemCount, 12) << "the third scripted load";
    // The wait accepts an overshoot and the exact check after it then reports one. No other truck
    // is sent to a dock in this test, so this load is the sole source of crates.
    ASSERT_TRUE(game.RunUntil([&] { return field.LevelData()->totalDeliveries >= crates; }, 120.0))
        << "forklifts carry every crate to a delivery station";
    EXPECT_EQ(field.LevelData()->totalDeliveries, crates);
    EXPECT_EQ(dock.Inventory().TotalItemCount(), 0);
}

TEST(LoopFreshLevel, DeliveriesCrossingALevelMilestoneApplyItsEffects) {
    LoopGame game;
    game.Start();
    PackagingPlayfield& field = *game.playfield();
    GridObjectTruckSupply& second = *game.Docks()[1];
    ASSERT_TRUE(second.Hidden());
    // The milestone is fetched before any delivery, and its Level() serves as the delivery count
    // to reach.
    const auto* first = field.NextMilestone(0);
    ASSERT_NE(first, nullptr);
    // Events logged during start-up are dropped, so that index 0 below is the first event caused
    // by play.
    game.analytics.events.clear();

    // Serve trucks until the first milestone's delivery count is reached.
    GridObjectTruckSupply& dock = *game.Docks()[0];
    // The condition also plays the game: whenever the dock has no truck, it draws the first
    // waiting one there and lets RunUntil carry on. It breaks after one truck because a dock that
    // already has a truck refuses another.
    const bool reached = game.RunUntil(
        [&] {
            if (field.LevelData()->totalDeliveries >= first->Level()) return true;
            if (!dock.AssignedTruck())
                for (int place = 0; place < 4; ++place)
                    if (IsWaitingTruck(game.TruckAt(place))) {
                        game.DrawTruckTo(*game.TruckAt(place), dock);
                        break;
                    }
            return false;
        },
        600.0);
    ASSERT_TRUE(reached);
    EXPECT_FALSE(second.Hidden()) << "the milestone's extra loading bay reveals the second dock";
    EXPECT_EQ(field.servicePointCount.Value(), 2.0);
    ASSERT_FALSE(game.analytics.EventIds().empty());
    EXPECT_EQ(game.analytics.EventIds()[0], "MilestoneHit");
}

// One way a drop can be refused. The name becomes the suffix of the generated test's name, so it
// may hold letters and digits but no spaces.
struct RefusedDrop {
    const char* name;
    bool busyDock; // true: the bought dock already has a truck; false: the dock is not bought
};

class LoopRefusedDrop : public testing::TestWithParam<RefusedDrop> {};

// Both refusals must look the same to the player, so a single body covers them and just the
// preparation of the target dock differs.
TEST_P(LoopRefusedDrop, FlashesRedRemovesTheLineAndTheTruckWaits) {
    LoopGame game;
    game.Start();
    ASSERT_TRUE(game.RunUntil(
        [&] { return IsWaitingTruck(game.TruckAt(0)) && IsWaitingTruck(game.TruckAt(1)); }, kArriveSeconds));
    GridObjectTruckSupply* target = nullptr;
    if (GetParam().busyDock) {
        target = game.Docks()[0];
        // Truck 0 takes the bought dock first, which makes the later drop of truck 1 the one that
        // is refused.
        game.DrawTruckTo(*game.TruckAt(0), *target);
        ASSERT_TRUE(target->AssignedTruck());
    } else {
        game.engine.input().PressKey(engine::Key::D); // the developer key: 50 deliveries reveal the next dock
        game.Run(3);
        target = game.Docks()[1];
        ASSERT_FALSE(target->Hidden());
        ASSERT_FALSE(target->Purchased());
    }
    // Truck 1 is used in both cases, since truck 0 may already be on its way to the dock. A plain
    // pointer is enough because a refused truck stays in its place.
    Truck* refused = game.TruckAt(1);
    // This total covers haptics of all kinds, so a rise alone proves little; the check of the last
    // entry's kind at the end shows that it was a failure.
    const auto failuresBefore = engine::GetHaptics().played().total();
    const std::size_t soundsBefore = RefusedSounds(*game.playfield());
    game.DrawTruckTo(*refused, *target);
    EXPECT_EQ(RefusedSounds(*game.playfield()), soundsBefore + 1) << "the refusal is heard";

    auto* drawer = Lazy::LineDrawer.As<LineDrawer>();
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(drawer->lineRenderer) << "the red pulse plays on the line first";
    EXPECT_EQ(drawer->lineRenderer->materialColor, glm::vec4(1, 0, 0, 1));
    // One second is enough for the pulse to end, after which the line and both point lists must be
    // gone.
    game.RunSeconds(1.0);
    EXPECT_FALSE(drawer->lineRenderer);
    EXPECT_TRUE(drawer->pathPoints.empty());
    EXPECT_TRUE(drawer->alternatePathPoints.empty());
    EXPECT_EQ(game.TruckAt(1), refused) << "the truck keeps its place";
    EXPECT_EQ(refused->state, TruckState::WaitingForDraw);
    EXPECT_GT(engine::GetHaptics().played().total(), failuresBefore);
    EXPECT_EQ(engine::GetHaptics().played().entries().back().kind, engine::HapticKind::Failure);
}

INSTANTIATE_TEST_SUITE_P(Docks, LoopRefusedDrop,
                         testing::Values(RefusedDrop{"NotBought", false}, RefusedDrop{"Busy", true}),
                         [](const testing::TestParamInfo<RefusedDrop>& param) {
                             return std::string(param.param.name);
                         });

// Let go short of every drop zone: the drag is refused as a drop on a full dock is, seen and heard, every
// time.
TEST(LoopFreshLevel, ReleasingShortOfADropZoneFlashesTheLineRedAndTheTruckWaits) {
    LoopGame game;
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return IsWaitingTruck(game.TruckAt(0)); }, kArriveSeconds));
    Truck* truck = game.TruckAt(0);
    GridObjectTruckSupply& dock = *game.Docks()[0];
    // A dock without a highlight animator of its own shows the highlight through its general
    // animator, so the flag is read from whichever one applies.
    engine::Animator* highlight = dock.truckAvailableHighlightAnimator
                                      ? dock.truckAvailableHighlightAnimator.get()
                                      : dock.gridObjectAnimator.get();
    ASSERT_NE(highlight, nullptr);
    const glm::vec3 from = truck->transform()->position();
    auto& input = game.engine.input();
    auto* drawer = Lazy::LineDrawer.As<LineDrawer>();
    // The second attempt catches state left behind by the first refusal, such as a stale line or a
    // highlight that no longer turns on.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const std::size_t soundsBefore = RefusedSounds(*game.playfield());
        const auto hapticsBefore = engine::GetHaptics().played().total();
        input.PressFinger(0, game.Screen(from));
        game.Run(1);
        EXPECT_TRUE(highlight->GetBool("IsHighlighting")) << "a free dock lights up while a truck is held";
        // Drags left in ten steps of 0.2 units, ending 2 units from the start. A frame runs after
        // each move so the drawer sees the finger travel and collects points, where a single jump
        // could leave too short a path.
        for (int step = 1; step <= 10; ++step) {
            input.MoveFinger(0, game.Screen(from + glm::vec3(-0.2f * static_cast<float>(step), 0.0f, 0.0f)));
            game.Run(1);
        }
        EXPECT_GT(drawer->pathPoints.size(), 1u);
        input.ReleaseFinger(0);
        // One frame handles the release; the checks that follow must come before the pulse has
        // finished and removed the line.
        game.Run(1);

        ASSERT_TRUE(drawer->lineRenderer) << "the red pulse plays on the drawn line";
        EXPECT_EQ(drawer->lineRenderer->materialColor, glm::vec4(1, 0, 0, 1));
        EXPECT_GT(drawer->lineRenderer->positionCount(), 1);
        EXPECT_EQ(RefusedSounds(*game.playfield()), soundsBefore + 1);
        EXPECT_GT(engine::GetHaptics().played().total(), hapticsBefore);
        EXPECT_EQ(engine::GetHaptics().played().entries().back().kind, engine::HapticKind::Failure);
        EXPECT_FALSE(highlight->GetBool("IsHighlighting")) << "highlights go with the finger";
        game.RunSeconds(1.0);
        EXPECT_FALSE(drawer->lineRenderer);
        EXPECT_TRUE(drawer->pathPoints.empty());
        EXPECT_EQ(game.TruckAt(0), truck);
        EXPECT_EQ(truck->state, TruckState::WaitingForDraw);
        EXPECT_EQ(dock.AssignedTruck(), nullptr);
    }
}

TEST(LoopFreshLevel, ATruckStillSlidingInCannotBePicked) {
    LoopGame game;
    game.Start();
    // The wait stops as soon as the truck exists, well before its 1 s slide ends, so the press
    // below lands on a moving truck.
    ASSERT_TRUE(game.RunUntil([&] { return game.TruckAt(0) != nullptr; }, 1.0));
    Truck* truck = game.TruckAt(0);
    ASSERT_EQ(truck->state, TruckState::MoveToWaitNode);
    auto& input = game.engine.input();
    input.PressFinger(0, game.Screen(truck->transform()->position()));
    game.Run(1);
    auto* player = Lazy::packagePlayer.As<PackagePlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playerState, PlayerState::Idle);
    EXPECT_FALSE(player->selectedTruck);
    input.ReleaseFinger(0);
    game.Run(1);
}

namespace {

// Stands in for the real popup and keeps the arguments of each call, so a test can count openings
// and see which dock asked. The stored pointers are not owned.
class RecordingDockPopup final : public IDockPopup {
public:
    void ShowPopup(const ProductDefinitionQZ* product, GridObjectTruckSupply* dock, bool isLeft) override {
        opened.push_back({product, dock, isLeft});
    }
    struct Opened {
        const ProductDefinitionQZ* product;
        GridObjectTruckSupply* dock;
        bool isLeft;
    };
    std::vector<Opened> opened;
};

} // namespace

TEST(LoopFreshLevel, TappingAShownDockOpensItsPopupAndAHiddenOneNothing) {
    LoopGame game;
    game.Start();
    RecordingDockPopup popup;
    DockPopup::Install(&popup);
    const auto docks = game.Docks();
    ASSERT_TRUE(docks[1]->Hidden());
    for (GridObjectTruckSupply* dock : docks) {
        // Aims at a point half a unit along the dock's local x and z, converted to world space, so
        // the tap follows the dock's own position and rotation.
        game.engine.input().Tap(game.Screen(dock->transform()->TransformPoint({0.5f, 0.0f, 0.5f})));
        game.Run(2);
    }
    DockPopup::Install(nullptr);
    // Two docks were tapped and one opening was recorded, so the hidden dock stayed silent; the
    // next check confirms that it was the shown dock that answered.
    ASSERT_EQ(popup.opened.size(), 1u);
    EXPECT_EQ(popup.opened[0].dock, docks[0]);
    EXPECT_EQ(popup.opened[0].product, nullptr);
    EXPECT_EQ(popup.opened[0].isLeft, docks[0]->isLeft);
}
