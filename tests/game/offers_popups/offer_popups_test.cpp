// The popups of the playfield's offers, pressed through the HUD's hit testing in the running game.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/level/offers/offer_keys.h"
#include "game/level/offers/offer_popups.h"
#include "game/level/packaging_playfield.h"
#include "game/state/current_game.h"
#include "game/ui/offers/movable_booster_popup.h"
#include "game/ui/widgets/modal_popup.h"
#include "offer_popups_fixture.h"

namespace {

// The popups' object names below the HUD's root, which are also the first part of the path to each
// of their widgets.
constexpr const char* kMascotPopup = "MovableBoosterPopup";
constexpr const char* kAssistantPopup = "ParkingAssistantPopup";
constexpr const char* kBagPopup = "MoneyBagPopup";

// Claim("MoneyBagPopup") gives "MoneyBagPopup/Inside/ClaimButton", the button whose label and icon
// ClaimText and RewardedMark read.
std::string Claim(const std::string& popup) {
    return popup + "/Inside/ClaimButton";
}
std::string Refuse(const std::string& popup) {
    return popup + "/Inside/RefuseButton";
}

TEST(OfferPopups, TheHudAnswersTheLevelsOffersWhileItIsUp) {
    OfferGame game;
    EXPECT_TRUE(OfferPopups::Installed());
    game.engine.Destroy(game.hudObject);
    // The check waits one frame, so that it sees the state after the engine has dealt with the
    // destroyed HUD.
    game.Run(1);
    EXPECT_FALSE(OfferPopups::Installed()) << "a HUD gone leaves no popups behind to open";
}

TEST(MascotPopup, TheFirstClaimIsFreeAndTheNextAsksForItsVideo) {
    OfferGame game;
    // Index 2 is the third level, the first that has mascots.
    game.GoToLevel(2);
    // Everything up to the second mascot relies on the free claim being unused.
    ASSERT_FALSE(game.Flag(OfferKeys::MovableFreeGiven));

    Mascot* first = game.MakeMascot();
    ASSERT_NE(first, nullptr);
    // The product is noted before the claim, to compare the popup's picture with what this mascot
    // carries.
    const ProductDefinitionQZ* product = first->currentProduct();
    game.TapMascot(*first);
    game.Settle();
    ASSERT_TRUE(game.Showing(kMascotPopup));
    EXPECT_EQ(first->state(), MascotState::Popup);
    EXPECT_EQ(game.ClaimText(kMascotPopup), "FREE");
    EXPECT_FALSE(game.RewardedMark(kMascotPopup));
    EXPECT_EQ(game.Get<engine::Image>("MovableBoosterPopup/Inside/ProductIcon")->sprite, product->icon);
    game.Tap(Claim(kMascotPopup));
    EXPECT_TRUE(game.ads.rewarded.empty()) << "the first claim asks for no video";
    EXPECT_EQ(first->state(), MascotState::ReadyToRun);
    // This flag is what turns the next offer into one for a video.
    EXPECT_TRUE(game.Flag(OfferKeys::MovableFreeGiven));
    game.Settle();
    EXPECT_FALSE(game.Showing(kMascotPopup));

    // The next mascot is offered for a video, and claimed whatever the video reports.
    game.ads.answerAtOnce = false;
    Mascot* second = game.MakeMascot();
    ASSERT_NE(second, nullptr);
    // The state is settled when the mascot is made, before any tap, so the flag has to be set by
    // then.
    ASSERT_EQ(second->state(), MascotState::Rewarded);
    game.TapMascot(*second);
    game.Settle();
    EXPECT_EQ(game.ClaimText(kMascotPopup), "CLAIM");
    EXPECT_TRUE(game.RewardedMark(kMascotPopup));
    game.Tap(Claim(kMascotPopup));
    // The whole list is compared: one request, for this placement, and none left over from the
    // free claim.
    EXPECT_EQ(game.ads.rewarded, std::vector<std::string>{"mascot_playfield"});
    EXPECT_EQ(second->state(), MascotState::ReadyToRun);
    game.Settle();
    EXPECT_FALSE(game.Showing(kMascotPopup));
}

// However the popup is left without a claim, the mascot is sent away and no video is asked for.
TEST(MascotPopup, RefusingByItsButtonABackPressOrATapBesideSendsTheMascotAway) {
    // Each way gets the running game and leaves the open popup once. The back press is a static
    // call, so that entry has no use for the game.
    const std::pair<const char*, std::function<void(OfferGame&)>> ways[] = {
        {"no thanks", [](OfferGame& g) { g.Tap(Refuse(kMascotPopup)); }},
        {"back key", [](OfferGame&) { EXPECT_EQ(ModalPopup::PressBack(), BackPress::Closed); }},
        {"beside the panel",
         [](OfferGame& g) {
             // Four pixels from the screen's corner is well outside the panel in the middle.
             g.TapScreen({4.0f, 4.0f});
         }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        OfferGame game;
        game.GoToLevel(2);
        // The Ref turns false when the mascot's object is destroyed, which is how the test sees it
        // go; a plain pointer would be left dangling.
        engine::Ref<Mascot> mascot = game.MakeMascot();
        ASSERT_TRUE(mascot);
        game.TapMascot(*mascot);
        game.Settle();
        ASSERT_TRUE(game.Showing(kMascotPopup));
        leave(game);
        game.Settle();
        EXPECT_FALSE(mascot) << "declined: its object is gone";
        EXPECT_FALSE(game.Showing(kMascotPopup));
        EXPECT_TRUE(game.ads.rewarded.empty());
        // Only a claim uses up the free one, so a refusal must leave the flag as it was.
        EXPECT_FALSE(game.Flag(OfferKeys::MovableFreeGiven)) << "the free claim is still to come";
    }
}

TEST(MascotPopup, AMascotGoneMeanwhileIsNotClaimedAndNothingBreaks) {
    // Gone before the claim, and gone while its video plays.
    for (const bool duringVideo : {false, true}) {
        SCOPED_TRACE(duringVideo ? "during the video" : "before the claim");
        OfferGame game;
        // Without an answer set, HeldAds keeps the request open, which leaves time to destroy the
        // mascot between the claim and the video's answer.
        game.ads.answerAtOnce.reset();
        game.GoToLevel(2);
        // With the free claim unused the button would claim at once and no video would open, so
        // the flag is set before the mascot is made.
        if (duringVideo) OfferGame::SetFlag(OfferKeys::MovableFreeGiven, true);
        engine::Ref<Mascot> mascot = game.MakeMascot();
        ASSERT_TRUE(mascot);
        game.TapMascot(*mascot);
        game.Settle();
        if (!duringVideo) {
            // The mascot goes while its popup is still open, and the claim below is pressed all
            // the same.
            game.engine.Destroy(mascot->gameObject());
            game.Run(1);
        }
        game.Tap(Claim(kMascotPopup));
        if (duringVideo) {
            ASSERT_TRUE(game.ads.Waiting());
            game.engine.Destroy(mascot->gameObject());
            game.Run(1);
            // True means that a request was open and its callback has run, now with no mascot
            // behind it. The popup has to cope with that and still close.
            EXPECT_TRUE(game.ads.Answer(true));
        } else {
            EXPECT_TRUE(game.ads.rewarded.empty()) << "nothing left to claim: no video";
        }
        game.Settle();
        EXPECT_FALSE(game.Showing(kMascotPopup));
        EXPECT_EQ(game.playfield()->activeMascot.get(), nullptr) << "no claimed mascot";
    }
}

// While its video plays the popup can't be answered twice: both buttons are greyed and the back key
// is refused; the answer then claims once.
TEST(MascotPopup, WhileItsVideoPlaysThePopupTakesNoSecondAnswer) {
    OfferGame game;
    // The video must stay open for the checks in between; an answer at once would close the popup
    // within the tap.
    game.ads.answerAtOnce.reset();
    game.GoToLevel(2);
    OfferGame::SetFlag(OfferKeys::MovableFreeGiven, true);
    engine::Ref<Mascot> mascot = game.MakeMascot();
    ASSERT_TRUE(mascot);
    game.TapMascot(*mascot);
    game.Settle();
    game.Tap(Claim(kMascotPopup));
    ASSERT_TRUE(game.ads.Waiting());
    EXPECT_FALSE(game.Pressable(Claim(kMascotPopup)));
    EXPECT_FALSE(game.Pressable(Refuse(kMascotPopup)));
    // The tap goes to the greyed button's place and has to do nothing, which the mascot still
    // being there shows below.
    game.Tap(Refuse(kMascotPopup));
    // Refused tells this apart from the Closed that the same press gives when no video is playing.
    EXPECT_EQ(ModalPopup::PressBack(), BackPress::Refused);
    game.Run(2);
    ASSERT_TRUE(mascot) << "not declined while its video plays";
    EXPECT_TRUE(game.Showing(kMascotPopup));
    // A failed video claims as well, so the answer's value doesn't matter here, only that it comes
    // once.
    EXPECT_TRUE(game.ads.Answer(false));
    EXPECT_EQ(mascot->state(), MascotState::ReadyToRun);
    // Still one request after all the presses: the tap on Refuse and the back key started nothing
    // new.
    EXPECT_EQ(game.ads.rewarded.size(), 1u);
    game.Settle();
    EXPECT_FALSE(game.Showing(kMascotPopup));
}

TEST(ParkingAssistantPopup, HiredFreeTheFirstTimeAndThenThroughItsVideo) {
    struct Case {
        bool freeGiven;
        const char* claimText;
        std::vector<std::string> videos;
    };
    // The first row is the free hire, with no video expected; the second has the free one used up,
    // so it expects the other label, the video icon and one request.
    for (const Case& c : {Case{false, "FREE", {}}, Case{true, "CLAIM", {"parking_assistant_playfield"}}}) {
        SCOPED_TRACE(c.claimText);
        OfferGame game;
        game.ads.answerAtOnce = false; // hired whatever the video reports
        // The flag is set in both rows before the assistant is shown, so neither depends on what
        // an earlier game left behind.
        OfferGame::SetFlag(OfferKeys::ParkingFreeGiven, c.freeGiven);
        ParkingAssistant* assistant = game.ShowAssistant();
        ASSERT_NE(assistant, nullptr);
        assistant->Clicked();
        game.Settle();
        ASSERT_TRUE(game.Showing(kAssistantPopup));
        EXPECT_EQ(game.ClaimText(kAssistantPopup), c.claimText);
        EXPECT_EQ(game.RewardedMark(kAssistantPopup), c.freeGiven);
        game.Tap(Claim(kAssistantPopup));
        EXPECT_EQ(game.ads.rewarded, c.videos);
        EXPECT_EQ(assistant->state(), ParkingAssistantState::Running);
        // The hire has to reach the playfield as a running booster, not only change the
        // assistant's own state.
        EXPECT_NE(game.playfield()->GetActiveBoosterData(assistant->boosterConfig()->Id()), nullptr);
        // In the second row the flag was true from the start, so it is the first row that shows
        // the hire setting it.
        EXPECT_TRUE(game.Flag(OfferKeys::ParkingFreeGiven)) << "the free hire is used";
        game.Settle();
        EXPECT_FALSE(game.Showing(kAssistantPopup));
    }
}

TEST(ParkingAssistantPopup, ARefusalLetsItSleepUnhired) {
    OfferGame game;
    ParkingAssistant* assistant = game.ShowAssistant();
    ASSERT_NE(assistant, nullptr);
    assistant->Clicked();
    game.Settle();
    game.Tap(Refuse(kAssistantPopup));
    game.Settle();
    EXPECT_TRUE(assistant->Asleep());
    EXPECT_NE(assistant->state(), ParkingAssistantState::Running);
    // Sleeping alone isn't enough: the playfield must have no booster running under the
    // assistant's id either.
    EXPECT_EQ(game.playfield()->GetActiveBoosterData(assistant->boosterConfig()->Id()), nullptr);
    EXPECT_FALSE(game.Flag(OfferKeys::ParkingFreeGiven));
    EXPECT_FALSE(game.Showing(kAssistantPopup));
}

TEST(MoneyBagPopup, PaysItsMoneyAfterTheVideoWhateverTheVideoReports) {
    struct Case {
        const char* name;
        // When false, the game's HeldAds is taken out, so its list of requests stays empty and
        // isn't checked.
        bool installed; // the stand-by answers "no video" at once
        bool result;
    };
    for (const Case& c :
         {Case{"watched", true, true}, Case{"failed", true, false}, Case{"none", false, false}}) {
        SCOPED_TRACE(c.name);
        OfferGame game;
        game.ads.answerAtOnce = c.result;
        // The fixture's constructor has just installed its own advertising, so it can be removed
        // only after the game is made.
        if (!c.installed) HudAds::Install(nullptr);
        engine::Ref<MoneyBag> bag = game.MakeBag(1234.0);
        bag->Clicked();
        game.Settle();
        ASSERT_TRUE(game.Showing(kBagPopup));
        // The label shortens 1234 to 1.2K, while the payment below is checked against the full
        // 1234.
        EXPECT_EQ(game.Get<engine::Text>("MoneyBagPopup/Inside/Money")->text, "1.2K");
        EXPECT_EQ(game.ClaimText(kBagPopup), "CLAIM");
        EXPECT_TRUE(game.RewardedMark(kBagPopup));
        // The balance is read just before the tap, so that nothing else the running game earns is
        // counted.
        const double before = CurrentGame::money();
        game.Tap(Claim(kBagPopup));
        // No time is run between the tap and this check: the video is answered inside the tap, so
        // the money has to be there at once.
        EXPECT_DOUBLE_EQ(CurrentGame::money(), before + 1234.0);
        if (c.installed) EXPECT_EQ(game.ads.rewarded, std::vector<std::string>{"moneybag_reward"});
        game.Settle();
        // The bag is gone after its payment and can't be claimed a second time.
        EXPECT_FALSE(bag);
        EXPECT_FALSE(game.Showing(kBagPopup));
    }
}

TEST(MoneyBagPopup, RefusingThrowsTheBagAwayUnpaid) {
    const std::pair<const char*, std::function<void(OfferGame&)>> ways[] = {
        {"no thanks", [](OfferGame& g) { g.Tap(Refuse(kBagPopup)); }},
        {"back key", [](OfferGame&) { EXPECT_EQ(ModalPopup::PressBack(), BackPress::Closed); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        OfferGame game;
        // The bag is held by a Ref because the refusal destroys it, and the test still asks about
        // it afterwards.
        engine::Ref<MoneyBag> bag = game.MakeBag(500.0);
        bag->Clicked();
        game.Settle();
        // Read once the popup has opened, so the difference covers the refusal and its closing
        // alone.
        const double before = CurrentGame::money();
        leave(game);
        game.Settle();
        // None of the 500 may be paid, and the empty request list below shows that no video was
        // asked for either.
        EXPECT_DOUBLE_EQ(CurrentGame::money(), before);
        EXPECT_FALSE(bag);
        EXPECT_TRUE(game.ads.rewarded.empty());
        EXPECT_FALSE(game.Showing(kBagPopup));
    }
}

} // namespace
