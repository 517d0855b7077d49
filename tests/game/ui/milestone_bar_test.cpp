#include <gtest/gtest.h>

#include "engine/presentation/animator.h"
#include "engine/presentation/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/milestones/level_milestone_bar.h"
#include "game/ui/milestones/milestone_gift.h"
#include "hud_fixture.h"

namespace {

bool Openable(MilestoneGift* gift) {
    return gift->button->IsInteractable() && gift->animator->GetBool("isShaking");
}

// Level 1's milestones: 10 (50), 25 (100), 40 (150) and the last at 60.
TEST(MilestoneBar, FillsWithDeliveriesAndPlacesAGiftAtEveryMilestoneButTheLast) {
    HudRun run;
    run.level().totalDeliveries = 30;
    LevelMilestoneBar* bar = run.hud->milestoneBar;
    bar->Init("Flags/pt", "Flags/fr");
    EXPECT_EQ(run.TextOf("Top/MilestoneBar/Title"), "Level 1: Porto");
    EXPECT_EQ(run.TextOf("Top/MilestoneBar/Bar/Rate"), "30 / 60");
    EXPECT_FLOAT_EQ(run.Get<engine::Image>("Top/MilestoneBar/Bar/Fill")->fillAmount, 0.5f);
    ASSERT_EQ(bar->milestoneGifts.size(), 3u);
    const float xs[] = {380.0f * 10 / 60, 380.0f * 25 / 60, 380.0f * 40 / 60};
    const bool openable[] = {true, true, false};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* rect = bar->milestoneGifts[i]->gameObject()->GetComponent<engine::RectTransform>();
        EXPECT_NEAR(rect->anchoredPosition.x, xs[i], 1e-3) << i;
        EXPECT_EQ(Openable(bar->milestoneGifts[i]), openable[i]) << i;
    }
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
    const Case cases[] = {{"MilestonePopup/Inside/ClaimButton", true, 50.0},
                          {"MilestonePopup/Inside/RewardedButton", true, 100.0},
                          {"MilestonePopup/Inside/RewardedButton", false, 100.0}};
    for (const Case& c : cases) {
        HudRun run;
        HudAds::Install(c.adsInstalled ? &run.ads : nullptr);
        run.ads.result = false;
        run.level().totalDeliveries = 12;
        run.hud->milestoneBar->Init("", "");
        MilestoneGift* gift = run.hud->milestoneBar->milestoneGifts[0];
        run.TapAt(gift->gameObject());
        EXPECT_EQ(run.TextOf("MilestonePopup/Inside/RewardInfo"), "Reward: 50");
        EXPECT_EQ(run.TextOf("MilestonePopup/Inside/ClaimButton/Label"), "CLAIM 50");
        EXPECT_EQ(run.TextOf("MilestonePopup/Inside/RewardedButton/Label"), "100");
        const double before = CurrentGame::money();
        run.Tap(c.button);
        EXPECT_DOUBLE_EQ(CurrentGame::money() - before, c.paid) << c.button;
        EXPECT_EQ(run.level().claimedMilestoneLevels, std::vector<std::int32_t>{10});
        EXPECT_FALSE(gift->button->IsInteractable()) << "a claimed gift can't be opened";
        EXPECT_TRUE(gift->checkImage->activeSelf());

        // Claimed gifts come back checked after the level is built again.
        run.hud->milestoneBar->Init("", "");
        MilestoneGift* again = run.hud->milestoneBar->milestoneGifts[0];
        EXPECT_TRUE(again->checkImage->activeSelf());
        EXPECT_FALSE(again->button->IsInteractable());
    }
}

TEST(MilestoneBar, TheLastMilestonePlaysTheCompletionOnceAndMakesTheNextLevelButtonGlow) {
    HudRun run;
    run.hud->milestoneBar->Init("", "");
    run.level().totalDeliveries = 60;
    run.hud->milestoneBar->Refresh();
    EXPECT_TRUE(run.hud->milestoneBar->completed());
    run.RunSeconds(1.0);
    EXPECT_FALSE(run.hud->milestoneBar->milestoneGifts[2]->pulsed) << "the completion fill is not there yet";
    run.RunSeconds(2.0);
    for (MilestoneGift* gift : run.hud->milestoneBar->milestoneGifts)
        EXPECT_TRUE(gift->pulsed);
    EXPECT_TRUE(run.hud->milestoneBar->nextLevelButtonPulsing);
    EXPECT_TRUE(run.Part("Top/MilestoneBar/Tooltip")->activeSelf());
}

} // namespace

namespace {

TEST(MilestoneBar, AReachedGiftChimesOnceAndPopupsOpenWithTheMenuSound) {
    HudRun run;
    auto* sound = run.hudObject->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    const auto count = [sound](const std::string& clip) {
        int n = 0;
        for (const auto& shot : sound->oneShots().entries())
            n += shot.clip == clip;
        return n;
    };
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
