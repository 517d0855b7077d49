/*
 * Plays the parking assistant through its life in a running game: shown with the sixth truck,
 * declined, hired, extended, run out and restored after a restart. Most tests start from the
 * ShownAssistant fixture, which brings the level to six trucks, and then either tap the assistant
 * on screen or call its Activate and NothanksClicked directly, since the recorded popups never
 * answer by themselves. Time passes only as the game is run, so countdown checks compare against
 * the booster's own end time. The last test starts a booster on the playfield and checks it
 * against a truck the player is holding.
 */
#include <gmock/gmock.h>

#include "engine/presentation/particle_effect.h"
#include "engine/ui/text.h"
#include "game/level/offers/offer_countdown.h"
#include "game/offers/offers_game.h"

namespace offers_test {
namespace {

// The point lies 0.6 above the assistant's origin, so that the tap lands on its body and not at
// its feet: an assistant at (2, 0, 5) is tapped at (2, 0.6, 5).
glm::vec3 TapPoint(const ParkingAssistant& assistant) {
    return assistant.transform()->position() + glm::vec3(0.0f, 0.6f, 0.0f);
}

// Makes trucks at a spare place until `count` were made in the level.
void GenerateUntil(OffersGame& game, int count) {
    // The count is the level's total, not a number to add: if the level has already made 2 trucks,
    // a count of 6 makes 4 more. Each one is destroyed at once to free the place for the next,
    // while trucksGenerated keeps its value.
    TruckArea& area = *game.area();
    while (area.trucksGenerated < count) {
        Truck* truck = area.GenerateTruck(area.truckNodes.back().get());
        // A failed assertion leaves only this helper, which also keeps the loop from running
        // forever when no truck can be made.
        ASSERT_NE(truck, nullptr);
        game.engine.DestroyImmediate(truck->gameObject());
    }
}

TEST(ParkingAssistantShown, WithTheSixthTruckAndNeverInALevelWithoutBoosters) {
    struct Case {
        bool boosters;
        bool shown;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        OffersGame game;
        game.StartLevel(0);
        // The list is emptied before the sixth truck, the moment at which the assistant would be
        // shown.
        if (!c.boosters) game.playfield()->LevelData()->availableBoosters.clear();
        ParkingAssistant& assistant = *game.assistant();
        // Stopping at five first proves that the sixth truck makes the difference, and not the
        // level's start.
        GenerateUntil(game, 5);
        EXPECT_FALSE(assistant.gameObject()->activeSelf()) << "five trucks: not yet";
        GenerateUntil(game, 6);
        EXPECT_EQ(assistant.gameObject()->activeSelf(), c.shown) << "boosters: " << c.boosters;
        if (!c.shown) continue;
        EXPECT_EQ(assistant.state(), ParkingAssistantState::Free) << "the first hire is free";
        EXPECT_TRUE(assistant.hiremeBubble->activeSelf());
        EXPECT_EQ(assistant.boosterConfig()->Id(), "parking_assistant");
    }
}

// A new game for each test, with the assistant already on show. The pointer is a plain one into
// the game's own scene, so it is good only as long as the game keeps that level.
struct ShownAssistant : testing::Test {
    ShownAssistant() {
        game.StartLevel(0);
        GenerateUntil(game, 6);
        assistant = game.assistant();
    }
    OffersGame game;
    ParkingAssistant* assistant = nullptr;
};

TEST_F(ShownAssistant, DeclinedItSleepsAndATapOpensItsPopupAgain) {
    game.TapWorld(TapPoint(*assistant));
    ASSERT_EQ(game.popups.assistants.size(), 1u);
    assistant->NothanksClicked();
    EXPECT_TRUE(assistant->Asleep());
    EXPECT_TRUE(assistant->zzzFx->isPlaying());
    EXPECT_FALSE(assistant->auraFx->isPlaying());
    EXPECT_FALSE(assistant->hiremeBubble->activeSelf());
    EXPECT_NE(assistant->state(), ParkingAssistantState::Running);
    // Half a minute of sleep has to leave it in place and tappable; the second recorded popup
    // proves that the tap got through.
    game.RunSeconds(30.0);
    game.TapWorld(TapPoint(*assistant));
    EXPECT_EQ(game.popups.assistants.size(), 2u) << "still tappable";
}

TEST_F(ShownAssistant, HiredItCountsDownOverItsHeadAndAClaimWhileRunningExtends) {
    assistant->Activate();
    EXPECT_EQ(assistant->state(), ParkingAssistantState::Running);
    EXPECT_TRUE(assistant->timerText->gameObject()->activeSelf());
    EXPECT_FALSE(assistant->hiremeBubble->activeSelf());
    for (const auto& stick : assistant->sticks)
        EXPECT_TRUE(stick->activeSelf());
    EXPECT_GT(game.area()->isParkingAssistantActive.Value(), 0.0);
    // The data is kept to tell an extension from a second booster later on: the pointer must stay
    // the same while its end time moves.
    const BoosterDataPtr data = assistant->activeData();
    const double duration = assistant->boosterConfig()->duration;
    EXPECT_EQ(assistant->timerText->text, OfferCountdown::Format(duration));
    game.RunSeconds(10.0);
    // The expected text is formatted from half a second more than ten seconds of play would leave:
    // a duration of 60 gives Format(50.5).
    EXPECT_EQ(assistant->timerText->text, OfferCountdown::Format(duration - 10.0 + 0.5));

    const engine::DateTime before = data->EndTime();
    assistant->Activate();
    EXPECT_EQ(assistant->activeData(), data) << "the running booster is extended, not doubled";
    // The full duration is added to the old end, not counted from now: with a duration of 60 and
    // 10 s played, the 50 s left become 110.
    EXPECT_NEAR(data->EndTime().SecondsSince(before), duration, 1e-3);
    EXPECT_EQ(assistant->timerText->text, OfferCountdown::Format(OfferCountdown::Remaining(data->EndTime())));
    game.TapWorld(TapPoint(*assistant));
    EXPECT_TRUE(game.popups.assistants.empty()) << "a running assistant opens no popup";
}

TEST_F(ShownAssistant, WhenTheCountdownEndsItAsksToBeHiredAgainWithinThatSecond) {
    assistant->Activate();
    const engine::DateTime end = assistant->activeData()->EndTime();
    // The limit is five seconds past the duration, so a countdown that never ends fails here
    // instead of hanging the test.
    ASSERT_TRUE(game.RunUntil([&] { return assistant->state() != ParkingAssistantState::Running; },
                              assistant->boosterConfig()->duration + 5.0));
    const double late = game.clock().UtcNow().SecondsSince(end);
    // A negative value would mean that it stopped before its booster's end time.
    EXPECT_GE(late, 0.0);
    EXPECT_LT(late, 1.0);
    EXPECT_TRUE(assistant->hiremeBubble->activeSelf());
    EXPECT_FALSE(assistant->timerText->gameObject()->activeSelf());
    // The area's value is given a little longer than the assistant's own state, as the two need
    // not change in the same frame.
    game.RunSeconds(1.5);
    EXPECT_EQ(game.area()->isParkingAssistantActive.Value(), 0.0) << "the tracker has ended it too";
}

TEST_F(ShownAssistant, HiredBeforeARestartItComesBackRunningWithWhatIsLeft) {
    assistant->Activate();
    const engine::DateTime end = assistant->activeData()->EndTime();
    game.RunSeconds(30.0);
    ASSERT_TRUE(game.manager->SaveGameData());
    OffersGame again(game.SavedData());
    // The second game's clock is set before Start, so that the saved booster is loaded with the 40
    // s of closed time already gone by.
    again.clock().Set(game.clock().UtcNow().AddSeconds(40.0));
    again.Start();
    again.Run(5);
    ParkingAssistant& back = *again.assistant();
    EXPECT_TRUE(back.gameObject()->activeSelf()) << "shown at once, before the sixth truck";
    EXPECT_EQ(back.state(), ParkingAssistantState::Running);
    EXPECT_EQ(back.activeData()->EndTime(), end);
    const double left = end.SecondsSince(again.clock().UtcNow());
    // The label may have been written up to a second before the clock is read here, so the text
    // for one second more is accepted too.
    EXPECT_THAT(back.timerText->text,
                testing::AnyOf(OfferCountdown::Format(left), OfferCountdown::Format(left + 1.0)));
    // Together 70 s are gone, and the bound of 69 leaves one second of slack: a duration of 120
    // must have less than 51 s left.
    EXPECT_LT(left, back.boosterConfig()->duration - 69.0) << "30 s played and 40 s closed are off it";
}

// The player holds the fullest truck under a finger while the assistant works: it sends the other one
// and never the held one, which goes only where the player draws it: one truck, one dock.
TEST(ParkingAssistantDrag, ATruckThePlayerIsDrawingIsNeverSentByTheAssistant) {
    OffersGame game;
    game.StartLevel(0);
    ASSERT_TRUE(game.RunUntil(
        [&] { return IsWaitingTruck(game.TruckAt(0)) && IsWaitingTruck(game.TruckAt(1)); }, 3.0));
    // Two docks leave room for the other truck and still one for the held truck at the end.
    game.BuyDocks(2);
    engine::Ref<Truck> held = game.TruckAt(0);
    engine::Ref<Truck> other = game.TruckAt(1);
    ASSERT_GE(held->itemCount, other->itemCount) << "the held truck is the one the assistant would pick";
    PackagingPlayfield& field = *game.playfield();
    // The booster is started on the playfield itself, so this test needs neither the sixth truck
    // nor a hire.
    field.StartBooster(field.LevelData()->availableBoosters.front(), -1);

    auto& input = game.engine.input();
    // The finger stays down until ReleaseFinger, which keeps the truck in WaitingForDraw
    // throughout the wait.
    input.PressFinger(0, game.Screen(held->transform()->position()));
    game.Run(2);
    ASSERT_EQ(held->state, TruckState::WaitingForDraw);
    // The wait covers three of the assistant's intervals and three seconds more, so it has several
    // chances to take the wrong truck: an interval of 2 s gives 9 s.
    game.RunSeconds(3.0 * game.area()->parkingAssistantInterval() + 3.0);
    EXPECT_EQ(held->state, TruckState::WaitingForDraw) << "the finger still holds it";
    // A Ref turns false once its object is destroyed, so a truck that has already left counts as
    // sent.
    EXPECT_TRUE(!other || other->state != TruckState::WaitingForDraw) << "the assistant took the other truck";
    for (GridObjectTruckSupply* dock : game.Docks())
        EXPECT_NE(dock->AssignedTruck(), held.get());
    input.ReleaseFinger(0);
    game.Run(2);

    GridObjectTruckSupply* free = nullptr;
    for (GridObjectTruckSupply* dock : field.GetAvailableTruckSupplyGridObjects())
        if (dock->Purchased()) free = dock;
    ASSERT_NE(free, nullptr);
    // The release itself may have changed the truck's state, so it is drawn only if it still
    // waits.
    if (held->state == TruckState::WaitingForDraw) game.DrawTruckTo(*held, *free);
    int bound = 0;
    // The count runs over all docks: 0 would mean the truck never got a dock, 2 that it was bound
    // twice.
    for (GridObjectTruckSupply* dock : game.Docks())
        bound += dock->AssignedTruck() == held.get() ? 1 : 0;
    EXPECT_EQ(bound, 1) << "one truck, one dock";
}

} // namespace
} // namespace offers_test
