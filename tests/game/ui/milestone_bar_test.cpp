/*
 * Drives the milestone bar of a whole HUD through its calls and simulated taps. Tests write a
 * delivery count straight into the level, use Init to build the bar or Refresh to bring a built
 * one up to date, and read back texts, fill, gift state and popups. A claim changes both the money
 * and the level's list of claimed milestones, which a later Init takes into account. The
 * completion plays out over time, so its checks let the run advance first.
 */
#include <gtest/gtest.h>

#include "engine/presentation/animator.h"
#include "engine/presentation/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/level_flow/construction_popup.h"
#include "game/ui/milestones/level_milestone_bar.h"
#include "game/ui/milestones/milestone_gift.h"
#include "hud_fixture.h"

namespace {

// Both signs must agree: the button takes presses and the animator shakes the gift. A false result
// doesn't tell which of the two is missing.
bool Openable(MilestoneGift* gift) {
    return gift->button->IsInteractable() && gift->animator->GetBool("isShaking");
}

// Level 1's milestones: 10 (50), 25 (100), 40 (150) and the last at 60.
TEST(MilestoneBar, FillsWithDeliveriesAndPlacesAGiftAtEveryMilestoneButTheLast) {
    HudRun run;
    // 30 of 60 gives a fill of 0.5 and lies past the milestones at 10 and 25 but short of 40,
    // hence two openable gifts and one that isn't.
    run.level().totalDeliveries = 30;
    LevelMilestoneBar* bar = run.hud->milestoneBar;
    bar->Init("Flags/pt", "Flags/fr");
    EXPECT_EQ(run.TextOf("Top/MilestoneBar/Title"), "Level 1: Porto");
    EXPECT_EQ(run.TextOf("Top/MilestoneBar/Bar/Rate"), "30 / 60");
    EXPECT_FLOAT_EQ(run.Get<engine::Image>("Top/MilestoneBar/Bar/Fill")->fillAmount, 0.5f);
    ASSERT_EQ(bar->milestoneGifts.size(), 3u);
    // A gift stands at its milestone's share of a 380 wide bar: about 63.3, 158.3 and 253.3. The
    // leading float keeps the divisions from truncating.
    const float xs[] = {380.0f * 10 / 60, 380.0f * 25 / 60, 380.0f * 40 / 60};
    const bool openable[] = {true, true, false};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* rect = bar->milestoneGifts[i]->gameObject()->GetComponent<engine::RectTransform>();
        EXPECT_NEAR(rect->anchoredPosition.x, xs[i], 1e-3) << i;
        EXPECT_EQ(Openable(bar->milestoneGifts[i]), openable[i]) << i;
    }
    // 45 passes the milestone at 40 but not the last one at 60: Refresh has to open the third gift
    // without another Init, and the bar must not count as completed.
    run.level().totalDeliveries = 45;
    bar->Refresh();
    EXPECT_TRUE(Openable(bar->milestoneGifts[2]));
    EXPECT_FALSE(bar->completed());
}

TEST(MilestoneBar, AGiftPaysItsRewardOnceOrTwiceWithAVideoWhateverTheVideoDoes) {
    struct Case {
        const char* button;
        bool adsInstalled;
        double paid;
    };
    // The gift at 10 pays 50 and the video button doubles that to 100. With the ads' result set to
    // false, the last two rows cover a video that fails and no installed ads at all; both still
    // pay double.
    const Case cases[] = {{"MilestonePopup/Inside/ClaimButton", true, 50.0},
                          {"MilestonePopup/Inside/RewardedButton", true, 100.0},
                          {"MilestonePopup/Inside/RewardedButton", false, 100.0}};
    for (const Case& c : cases) {
        HudRun run;
        HudAds::Install(c.adsInstalled ? &run.ads : nullptr);
        run.ads.result = false;
        // 12 lies between the milestones at 10 and 25, so the first gift is the only one reached.
        run.level().totalDeliveries = 12;
        run.hud->milestoneBar->Init("", "");
        MilestoneGift* gift = run.hud->milestoneBar->milestoneGifts[0];
        run.TapAt(gift->gameObject());
        EXPECT_EQ(run.TextOf("MilestonePopup/Inside/RewardInfo"), "Reward: 50");
        EXPECT_EQ(run.TextOf("MilestonePopup/Inside/ClaimButton/Label"), "CLAIM 50");
        EXPECT_EQ(run.TextOf("MilestonePopup/Inside/RewardedButton/Label"), "100");
        // Read once the popup is open, so the difference holds just what the tapped button paid,
        // whatever money the level started with.
        const double before = CurrentGame::money();
        run.Tap(c.button);
        EXPECT_DOUBLE_EQ(CurrentGame::money() - before, c.paid) << c.button;
        // A claim is recorded by the milestone's delivery count, 10, not by the gift's index.
        EXPECT_EQ(run.level().claimedMilestoneLevels, std::vector<std::int32_t>{10});
        EXPECT_FALSE(gift->button->IsInteractable()) << "a claimed gift can't be opened";
        EXPECT_TRUE(gift->checkImage->activeSelf());

        // Claimed gifts come back checked after the level is built again.
        run.hud->milestoneBar->Init("", "");
        // Fetched from the list again rather than reusing the earlier pointer, which need not
        // survive a second Init.
        MilestoneGift* again = run.hud->milestoneBar->milestoneGifts[0];
        EXPECT_TRUE(again->checkImage->activeSelf());
        EXPECT_FALSE(again->button->IsInteractable());
    }
}

// The next-level button has nothing to offer before the city is complete: the completion brings it in,
// glowing and pulsing.
TEST(MilestoneBar, TheLastMilestonePlaysTheCompletionOnceAndBringsInTheGlowingNextLevelButton) {
    HudRun run;
    LevelMilestoneBar* bar = run.hud->milestoneBar;
    engine::GameObject* next = run.Part("Top/MilestoneBar/NextLevelButton");
    bar->Init("", "");
    run.level().totalDeliveries = 2;
    bar->Refresh();
    run.RunSeconds(5.0);
    EXPECT_FALSE(next->activeSelf()) << "2 of 60 deliveries";
    run.level().totalDeliveries = 60;
    bar->Refresh();
    // The state turns at once in Refresh while the visible part lags: 1 s later the gift at 40
    // hasn't pulsed, and by 3 s every gift has and the button is in.
    EXPECT_TRUE(bar->completed());
    run.RunSeconds(1.0);
    EXPECT_FALSE(bar->milestoneGifts[2]->pulsed) << "the completion fill is not there yet";
    EXPECT_FALSE(next->activeSelf());
    run.RunSeconds(2.0);
    for (MilestoneGift* gift : bar->milestoneGifts)
        EXPECT_TRUE(gift->pulsed);
    EXPECT_TRUE(bar->nextLevelButtonPulsing);
    EXPECT_TRUE(run.Part("Top/MilestoneBar/Tooltip")->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(next->GetComponent<engine::Image>()->color, bar->nextLevelHitGlowColor);
    const float scale = next->transform()->localScale.x;
    run.RunSeconds(0.2);
    EXPECT_NE(next->transform()->localScale.x, scale) << "it pulses";
    run.Tap("Top/MilestoneBar/NextLevelButton");
    EXPECT_TRUE(run.Part("ConstructionPopup")->activeInHierarchy());
    EXPECT_EQ(run.TextOf("ConstructionPopup/Inside/Title"), "City complete");
}

// Opened before the end (a tutorial may point at it), the completion popup says how far is left instead
// of calling the city complete.
TEST(MilestoneBar, TheCompletionPopupOpenedEarlySaysHowManyDeliveriesAreLeft) {
    HudRun run;
    run.hud->milestoneBar->Init("", "");
    run.level().totalDeliveries = 2;
    // The count changed after Init and no Refresh follows, so the popup has to read the level when
    // it opens: 60 - 2 = 58.
    run.hud->milestoneBar->nextLevelPopup->ShowPopup();
    EXPECT_EQ(run.TextOf("ConstructionPopup/Inside/Title"), "Not complete yet");
    EXPECT_EQ(run.TextOf("ConstructionPopup/Inside/DisableText"), "Deliver 58 more to complete the city");
    EXPECT_FALSE(run.Get<engine::Button>("ConstructionPopup/Inside/CollectButton")->IsInteractable());
}

// Scales around the centre, as a pulse does: a 100 x 40 rectangle at (0, 0) grown by 1.3 becomes
// 130 x 52 at (-15, -6).
engine::Rect Grown(const engine::Rect& r, float factor) {
    const glm::vec2 size = r.size * factor;
    return {r.center() - size * 0.5f, size};
}
// The ranges must cross on both axes. The comparisons are strict, so rectangles that merely share
// an edge, such as x 0..10 and 10..20, don't overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// On every level and window shape the delivery count stays clear of the gifts (also at the completion's
// 1.3 pulse), of the tooltip and of the next-level button, and no gift covers another.
TEST(MilestoneBar, TheCountAndEveryGiftStayClearOfEachOtherOnEveryLevel) {
    const glm::ivec2 screens[] = {{540, 960}, {1000, 700}};
    for (const glm::ivec2 screen : screens)
        for (int levelNo = 0; levelNo < 6; ++levelNo) {
            SCOPED_TRACE("level " + std::to_string(levelNo + 1) + " at " + std::to_string(screen.x) + "x" +
                         std::to_string(screen.y));
            HudRun run;
            run.engine.screen().width = screen.x;
            run.engine.screen().height = screen.y;
            auto& game = run.manager->currentGameData;
            // Number and data change together and before Init, so the bar is built for this level
            // and not for the one the run started with.
            game.levelNo = levelNo;
            game.levelData = run.manager->GetLevelData(levelNo);
            LevelMilestoneBar* bar = run.hud->milestoneBar;
            bar->Init("", "");
            run.Run(1);
            const auto rectOf = [](engine::GameObject* go) {
                return go->GetComponent<engine::RectTransform>()->screenRect();
            };
            const engine::Rect count = rectOf(run.Part("Top/MilestoneBar/Bar/Rate"));
            ASSERT_GE(bar->milestoneGifts.size(), 3u);
            for (std::size_t i = 0; i < bar->milestoneGifts.size(); ++i) {
                const engine::Rect gift = rectOf(bar->milestoneGifts[i]->gameObject());
                // Just the distance to the count is checked at the pulse's size; neighbouring
                // gifts are compared at their normal size.
                EXPECT_FALSE(Overlap(Grown(gift, 1.3f), count)) << "gift " << i;
                if (i > 0)
                    EXPECT_FALSE(Overlap(gift, rectOf(bar->milestoneGifts[i - 1]->gameObject())))
                        << "gifts " << i - 1 << " and " << i;
            }
            // Far past the last milestone of each level tried here, so one Refresh completes the
            // city and brings in the button and the tooltip.
            run.level().totalDeliveries = 100'000;
            bar->Refresh();
            run.RunSeconds(3.0);
            ASSERT_TRUE(run.Part("Top/MilestoneBar/NextLevelButton")->activeSelf());
            EXPECT_FALSE(Overlap(count, rectOf(run.Part("Top/MilestoneBar/NextLevelButton"))));
            EXPECT_FALSE(Overlap(count, rectOf(run.Part("Top/MilestoneBar/Tooltip"))));
        }
}

} // namespace

namespace {

TEST(MilestoneBar, AReachedGiftChimesOnceAndPopupsOpenWithTheMenuSound) {
    HudRun run;
    auto* sound = run.hudObject->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    // Counts from the start of the run, so an expected 1 also means that no earlier step played
    // the clip.
    const auto count = [sound](const std::string& clip) {
        int n = 0;
        for (const auto& shot : sound->oneShots().entries())
            n += shot.clip == clip;
        return n;
    };
    // Init comes before the count is raised, so the gift is reached during the first Refresh. The
    // second one finds it already reached and must stay silent.
    run.hud->milestoneBar->Init("", "");
    run.level().totalDeliveries = 12;
    run.hud->milestoneBar->Refresh();
    run.hud->milestoneBar->Refresh();
    EXPECT_EQ(count("UI/Milestone"), 1);
    run.TapAt(run.hud->milestoneBar->milestoneGifts[0]->gameObject());
    EXPECT_EQ(count("UI/MenuOpen"), 1);
    run.Tap("MilestonePopup/Inside/ClaimButton");
    EXPECT_EQ(count("UI/Click"), 1);
}

} // namespace
