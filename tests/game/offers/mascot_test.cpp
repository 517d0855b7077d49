/*
 * Plays the whole game on its virtual clock to follow a mascot from its first showing to the end
 * of its boost. A mascot appears at the idle point, a tap opens its popup, Activate claims it and
 * sends it to the start point, and a drag to a bought dock makes it run there and boost that
 * dock's product. The tests wait for a state or a DrawState of 0 before the next step, since
 * walking takes game time. They hold mascots in engine::Ref, which turns false once the mascot is
 * destroyed, so its leaving can be checked directly.
 */
#include <algorithm>
#include <set>

#include <gmock/gmock.h>

#include "engine/presentation/particle_effect.h"
#include "engine/ui/text.h"
#include "game/level/offers/offer_countdown.h"
#include "game/offers/offers_game.h"
#include "game/stations/grid_object_truck_supply.h"

namespace offers_test {
namespace {

// Fifty trucks are far more than the ten that bring a mascot on level 2, so only the level can
// hold it back here. Each level gets a fresh game, and 181 s leave room for several checks.
TEST(MascotAppearance, LevelsZeroAndOneNeverShowAMascot) {
    for (int level : {0, 1}) {
        OffersGame game;
        game.StartLevel(level);
        game.area()->trucksGenerated = 50;
        game.RunSeconds(3 * 60.0 + 1.0);
        EXPECT_TRUE(game.Shown().empty()) << "level " << level;
    }
}

TEST(MascotAppearance, TheFirstMascotComesAtTheFirstCheckAfterTheTenthTruck) {
    OffersGame game;
    game.StartLevel(2);
    // With checks 60 s apart the three runs add up to 61, 118 and 121 s, so the check at 120 s
    // falls inside the last one. The time StartLevel spends after the load comes on top, and must
    // stay under two seconds for the middle expectation to hold.
    MovableBoosterManager& manager = *game.mascots();
    game.area()->trucksGenerated = 9; // checks at 0 s, 60 s, 120 s ... after the load
    game.RunSeconds(manager.movableBoosterInterval + 1.0);
    EXPECT_TRUE(game.Shown().empty()) << "nine trucks: the manager waits";
    game.area()->trucksGenerated = 10;
    game.RunSeconds(manager.movableBoosterInterval - 3.0);
    EXPECT_TRUE(game.Shown().empty()) << "not before the next check";
    game.RunSeconds(3.0);
    ASSERT_EQ(game.Shown().size(), 1u);
    const Mascot& mascot = *game.Shown().front();
    EXPECT_EQ(mascot.state(), MascotState::Free) << "the first one is free";
    EXPECT_LT(glm::length(mascot.transform()->position() - game.area()->mascotIdleTransform->position()),
              0.01f);
    ASSERT_NE(mascot.currentProduct(), nullptr);
    EXPECT_NE(mascot.boosterConfig(), nullptr) << "the level has its product's booster";
}

// Shown at the first check after the load, with the trucks counted already.
struct WaitingMascot : testing::Test {
    // A constructor can't use ASSERT_ macros, so a mascot that fails to show leaves the reference
    // empty and each test asserts it first. RunUntil stops as soon as the mascot is there, so the
    // tests can measure its wait from that moment.
    WaitingMascot() {
        game.StartLevel(2);
        game.area()->trucksGenerated = 10;
        game.RunUntil([this] { return !game.Shown().empty(); }, game.mascots()->movableBoosterInterval + 1.0);
        if (!game.Shown().empty()) mascot = game.Shown().front();
    }
    OffersGame game;
    engine::Ref<Mascot> mascot;
};

TEST_F(WaitingMascot, UntouchedItShrinksAwayAfterItsWaitButOneWhosePopupIsOpenStays) {
    ASSERT_TRUE(mascot);
    game.RunSeconds(game.mascots()->movableBoosterWaitTime - 1.0);
    EXPECT_TRUE(mascot);
    // One second short of the wait plus 1.5 s makes half a second past it, enough for the
    // shrinking to finish.
    game.RunSeconds(1.5);
    EXPECT_FALSE(mascot) << "gone 0.4 s after its wait";

    // The next one is tapped; its popup stays open past the wait.
    game.RunSeconds(game.mascots()->movableBoosterInterval);
    ASSERT_EQ(game.Shown().size(), 1u);
    engine::Ref<Mascot> tapped = game.Shown().front();
    // The tap aims 0.6 above the mascot's position, as the helpers in OffersGame do.
    // RecordingPopups then sets the Popup state, which is what keeps this mascot past its wait.
    game.TapWorld(tapped->transform()->position() + glm::vec3(0.0f, 0.6f, 0.0f));
    ASSERT_EQ(game.popups.mascots.size(), 1u) << "a tap on the mascot opens its popup";
    EXPECT_EQ(game.popups.mascots.back().get(), tapped.get());
    game.RunSeconds(game.mascots()->movableBoosterWaitTime + 5.0);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->state(), MascotState::Popup);
    tapped->Decline();
    // Decline needs frames to take effect, so the reference is read only after two of them.
    game.Run(2);
    EXPECT_FALSE(tapped) << "declined: it leaves";
}

TEST_F(WaitingMascot, TheFreeClaimIsUsedByTheClaimNotByTheShowing) {
    ASSERT_TRUE(mascot);
    EXPECT_EQ(mascot->state(), MascotState::Free);
    mascot->Activate();
    EXPECT_EQ(mascot->state(), MascotState::ReadyToRun);
    EXPECT_EQ(game.playfield()->activeMascot.get(), mascot.get());
    EXPECT_EQ(ActiveOnboardingMascot::Get(), static_cast<IOnboardingMascot*>(mascot.get()))
        << "the tutorial's drag step finds the claimed mascot";
    // The product counts as boosted from the claim on, before the mascot has reached any dock. The
    // comparison is by pointer, and the const_cast only matches the element type of the returned
    // vector.
    const auto boosted = game.mascots()->BoostedProducts();
    EXPECT_EQ(boosted,
              std::vector<ProductDefinitionQZ*>{const_cast<ProductDefinitionQZ*>(mascot->currentProduct())});
    EXPECT_NE(mascot->DrawState(), 0) << "not yet at the start point";
    ASSERT_TRUE(game.RunUntil([&] { return mascot->DrawState() == 0; }, 1.0));
    EXPECT_LT(glm::length(mascot->transform()->position() - game.area()->mascotStartTransform->position()),
              0.01f);
}

TEST(MascotAppearance, WhileAMascotBoostsAProductNoOtherMascotOffersIt) {
    OffersGame game;
    game.StartLevel(2);
    Mascot* first = game.ClaimedMascot(game.Product("orange"));
    ASSERT_NE(first, nullptr);
    MovableBoosterManager& manager = *game.mascots();
    // Shortened only after the claim, and the wait already under way keeps its old length, hence
    // the 60 s run below before the quick checks begin.
    manager.movableBoosterInterval = 0.5f;
    manager.movableBoosterWaitTime = 0.5f;
    game.area()->trucksGenerated = 10;
    game.RunSeconds(60.0); // the wait begun at the load
    std::set<std::string> offered;
    // Eighty looks 0.25 s apart cover 20 s. Looking twice per half-second wait catches mascots
    // that are shown only briefly. The claimed mascot is still among those shown and carries
    // orange itself, so it has to be left out of the set.
    for (int i = 0; i < 80; ++i) {
        game.RunSeconds(0.25);
        for (Mascot* shown : game.Shown())
            if (shown != first && shown->currentProduct())
                offered.insert(shown->currentProduct()->Data().ProductID());
    }
    EXPECT_EQ(offered.count("orange"), 0u);
    EXPECT_EQ(offered, (std::set<std::string>{"banana", "tomato"})) << "the others are all offered";
}

TEST(MascotAppearance, TrucksOfTheBoostedProductComeEveryOtherTruck) {
    OffersGame game;
    game.StartLevel(2);
    ProductDefinitionQZ* orange = game.Product("orange");
    ASSERT_NE(game.ClaimedMascot(orange), nullptr);
    TruckArea& area = *game.area();
    // Trucks made since the claim may have moved this count on. Starting from zero puts the
    // boosted product on trucks 0, 2, 4 and so on.
    area.boosterProductGenerationCount = 0;
    int orangeOnOtherTrucks = 0;
    for (int i = 0; i < 30; ++i) {
        Truck* truck = area.GenerateTruck(area.truckNodes.back().get());
        ASSERT_NE(truck, nullptr);
        if (i % 2 == 0)
            EXPECT_EQ(truck->product.get(), orange) << "truck " << i;
        else
            orangeOnOtherTrucks += truck->product.get() == orange ? 1 : 0;
        // Removed at once so that the trucks don't pile up on the one node they are made at.
        game.engine.DestroyImmediate(truck->gameObject());
    }
    // Of 30 trucks, 15 have odd numbers. Reaching 15 here would mean that orange came on those as
    // well, with no free draw between the boosted ones.
    EXPECT_LT(orangeOnOtherTrucks, 15) << "the others draw from every product";
}

// A mascot claimed and standing at the start point of level 3, with two bought docks.
struct ClaimedMascot : testing::Test {
    ClaimedMascot() {
        // Level numbers start at 0, so 2 is the third level. The helper returns null if the spawn
        // or the popup fails, which is why the tests assert the mascot before using it.
        game.StartLevel(2);
        game.BuyDocks(2);
        mascot = game.ClaimedMascot(game.Product("banana"));
    }
    OffersGame game;
    engine::Ref<Mascot> mascot;
};

TEST_F(ClaimedMascot, DraggedToABoughtDockItBoostsThereWithACountdownOnRealTime) {
    ASSERT_TRUE(mascot);
    GridObjectTruckSupply& dock = *game.BoughtDock(1);
    int assigned = 0;
    // Subscribed before the drag so that the arrival can't be missed, and counted only when the
    // event names this dock.
    mascot->MascotAssigned.Subscribe(
        [&](GridObjectTruckSupply* at, Mascot*) { assigned += at == &dock ? 1 : 0; });
    game.DragMascotTo(*mascot, dock);
    // The dock is taken as soon as the mascot is dropped, while it is still running there; the
    // boost starts on arrival.
    EXPECT_EQ(dock.AssignedMovable(), mascot.get());
    EXPECT_EQ(mascot->state(), MascotState::Running);
    ASSERT_TRUE(game.RunUntil([&] { return mascot->state() == MascotState::Boosting; }, 20.0));
    EXPECT_EQ(assigned, 1);
    EXPECT_LT(glm::length(mascot->transform()->position() - dock.movableTransform->position()), 0.01f);
    ASSERT_NE(mascot->activeData(), nullptr);
    EXPECT_EQ(mascot->activeData()->Index(), dock.index) << "the booster is this dock's";
    EXPECT_EQ(dock.GetProductMultiplier("banana"), 3.0);
    EXPECT_TRUE(dock.glowFx->isPlaying());
    game.RunSeconds(1.0);
    const double left = OfferCountdown::Remaining(mascot->activeData()->EndTime());
    // The label reads one second more than what remains: with 40.2 s left it shows the text for
    // 41.2 s.
    EXPECT_EQ(dock.boosterTimerText->text, OfferCountdown::Format(left + 1.0));
    EXPECT_TRUE(dock.boosterTimerText->gameObject()->activeSelf());
}

TEST(MascotDrag, DroppedWhereNoDockTakesItItStaysAtTheStartAndCanBeDraggedAgain) {
    OffersGame game;
    game.StartLevel(2);
    game.BuyDocks(2);
    GridObjectTruckSupply& taken = *game.BoughtDock(0);
    Mascot* other = game.BoostingMascot(game.Product("orange"), taken);
    ASSERT_NE(other, nullptr);
    engine::Ref<Mascot> mascot = game.ClaimedMascot(game.Product("banana"));
    ASSERT_TRUE(mascot);
    const glm::vec3 start = game.area()->mascotStartTransform->position();

    game.DragMascotTo(*mascot, taken); // that dock stands a mascot already
    game.Run(30);
    EXPECT_EQ(mascot->state(), MascotState::ReadyToRun);
    EXPECT_EQ(mascot->DrawState(), 0);
    EXPECT_LT(glm::length(mascot->transform()->position() - start), 0.01f);
    EXPECT_EQ(taken.AssignedMovable(), other);

    // Let go short of every dock.
    const glm::vec3 from = mascot->transform()->position() + glm::vec3(0.0f, 0.6f, 0.0f);
    // Two units sideways end outside the docks' drop zones, so this covers a drop on nothing,
    // where the drag before it covered a drop on an occupied dock.
    game.DragAlong({from, from + glm::vec3(-2.0f, 0.0f, 0.0f)});
    game.Run(30);
    EXPECT_EQ(mascot->DrawState(), 0);
    EXPECT_LT(glm::length(mascot->transform()->position() - start), 0.01f);

    GridObjectTruckSupply& free = *game.BoughtDock(1);
    game.DragMascotTo(*mascot, free);
    EXPECT_TRUE(game.RunUntil([&] { return mascot->state() == MascotState::Boosting; }, 20.0));
    EXPECT_EQ(free.AssignedMovable(), mascot.get());
}

TEST_F(ClaimedMascot, AnotherBoostersEndLeavesItRunningAndItsOwnEndRunsOnce) {
    ASSERT_TRUE(mascot);
    GridObjectTruckSupply& dock = *game.BoughtDock(0);
    game.DragMascotTo(*mascot, dock);
    ASSERT_TRUE(game.RunUntil([&] { return mascot->state() == MascotState::Boosting; }, 20.0));
    int ends = 0;
    mascot->BoostEnded.Subscribe([&](Mascot*) { ++ends; });
    PackagingPlayfield& field = *game.playfield();
    auto rush = field.GetBoosterUpgrade("packing_rush");
    ASSERT_NE(rush, nullptr);
    // Copied before its duration is cut, so the level's own packing_rush keeps its length. Three
    // seconds let it end within the 5 s run while the mascot still boosts. An end wrongly credited
    // to the mascot would also raise `ends`, which must finish at 1.
    auto shortRush = std::make_shared<BoosterUpgrade>(*rush);
    shortRush->duration = 3.0;
    field.LevelData()->availableBoosters.push_back(shortRush);
    const BoosterDataPtr other = field.StartBooster(field.LevelData()->availableBoosters.back(), -1);
    ASSERT_NE(other, nullptr);
    game.RunSeconds(5.0);
    EXPECT_EQ(field.GetActiveBoosterData(other->id), nullptr) << "the other booster is over";
    ASSERT_TRUE(mascot);
    EXPECT_EQ(mascot->state(), MascotState::Boosting);
    EXPECT_FALSE(dock.boosterTimerText->text.empty());

    // The mascot is destroyed before the id is looked up again, so its booster data is held here.
    const BoosterDataPtr own = mascot->activeData();
    game.RunSeconds(OfferCountdown::Remaining(own->EndTime()) + 2.5); // past the countdown and the tracker
    EXPECT_FALSE(mascot);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(field.GetActiveBoosterData(own->id), nullptr);
    EXPECT_FALSE(dock.boosterTimerText->gameObject()->activeSelf());
    EXPECT_FALSE(dock.glowFx->isPlaying());
    EXPECT_FALSE(field.activeMascot);
    EXPECT_TRUE(game.mascots()->BoostedProducts().empty());
    EXPECT_EQ(dock.AssignedMovable(), nullptr) << "the dock can host a later mascot";
    EXPECT_EQ(dock.GetProductMultiplier("banana"), 1.0);
}

// The boost runs on the clock, not on the game: saved while it runs and opened again later, the mascot
// stands on its dock again with what is left of the boost.
TEST_F(ClaimedMascot, ASaveMadeWhileItBoostsOpensWithTheMascotOnItsDockCountingDown) {
    ASSERT_TRUE(mascot);
    GridObjectTruckSupply& dock = *game.BoughtDock(0);
    game.DragMascotTo(*mascot, dock);
    ASSERT_TRUE(game.RunUntil([&] { return mascot->state() == MascotState::Boosting; }, 20.0));
    const engine::DateTime end = mascot->activeData()->EndTime();
    const int dockIndex = dock.index;
    ASSERT_TRUE(game.manager->SaveGameData());
    const engine::DateTime closed = game.clock().UtcNow();

    OffersGame again(game.SavedData());
    // The clock is moved before Start, so the load already sees the 20 s as passed. The end is a
    // fixed moment, which is why it must equal the saved one exactly.
    again.clock().Set(closed.AddSeconds(20.0)); // opened 20 s later
    again.Start();
    again.Run(5);
    ASSERT_EQ(again.Shown().size(), 1u);
    Mascot& back = *again.Shown().front();
    EXPECT_EQ(back.state(), MascotState::Boosting);
    ASSERT_NE(back.supplyGridObject.get(), nullptr);
    EXPECT_EQ(back.supplyGridObject->index, dockIndex);
    EXPECT_EQ(back.supplyGridObject->AssignedMovable(), &back);
    EXPECT_EQ(back.activeData()->EndTime(), end);
    const double left = end.SecondsSince(again.clock().UtcNow());
    // Only a few frames have run since the load, so the label may show either the time left or one
    // second more.
    EXPECT_THAT(back.supplyGridObject->boosterTimerText->text,
                testing::AnyOf(OfferCountdown::Format(left), OfferCountdown::Format(left + 1.0)));
    EXPECT_EQ(back.supplyGridObject->GetProductMultiplier("banana"), 3.0);
    EXPECT_EQ(again.mascots()->BoostedProducts().size(), 1u);
    // `back` is a plain reference that would dangle after the boost ends; the Ref can still be
    // asked.
    engine::Ref<Mascot> ref(&back);
    again.RunSeconds(end.SecondsSince(again.clock().UtcNow()) + 2.0);
    EXPECT_FALSE(ref) << "it ends when the boost does";
}

TEST(MascotSavedBoost, ABoostNoDockCanShowEndsAtOnceInsteadOfRunningUnseen) {
    OffersGame game;
    game.StartLevel(2);
    PackagingPlayfield& field = *game.playfield();
    // No dock has index 99, so the resumed boost finds no place for a mascot. Calling
    // ResumeSavedBoosts directly spares a save and a reload.
    const BoosterDataPtr orphan = field.StartBooster(field.GetBoosterUpgrade("boost_orange"), 99);
    ASSERT_NE(orphan, nullptr);
    game.mascots()->ResumeSavedBoosts();
    EXPECT_TRUE(game.Shown().empty());
    game.RunSeconds(1.5);
    EXPECT_EQ(field.GetActiveBoosterData("boost_orange"), nullptr);
}

} // namespace
} // namespace offers_test
