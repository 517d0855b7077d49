#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/items/upgrade_indicator.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "hud_fixture.h"
#include "tutorial/game_tutorials/ftue.h"

namespace {

TEST(MainHud, RegistersItselfAndShowsTheMoneyInShortFormAsItChanges) {
    HudRun run;
    EXPECT_EQ(Lazy::mainHud.As<MainHud>(), run.hud);
    EXPECT_NE(Lazy::mainHudCanvas.get(), nullptr);
    EXPECT_EQ(run.TextOf("Top/Money/Text"), "300") << "the level starts with 300";
    const std::pair<double, const char*> cases[] = {
        {999.6, "1000"}, {1550.0, "1.6K"}, {12'345'678.0, "12.3M"}, {0.0, "0"}, {2.5e15, "2.5A"}};
    for (const auto& [money, text] : cases) {
        CurrentGame::SetMoney(money);
        EXPECT_EQ(run.TextOf("Top/Money/Text"), text) << money;
    }
}

TEST(MainHud, IncomeBoostStartsTheGlobalPriceBoosterOnlyForAWatchedVideo) {
    HudRun run;
    run.shop.globalPriceBooster = std::make_shared<BoosterUpgrade>();
    struct Case {
        bool installed;
        bool result;
        std::size_t startedAfter;
    };
    // The stand-by answers "not available"; a failed video starts nothing either.
    for (const Case c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
        HudAds::Install(c.installed ? &run.ads : nullptr);
        run.ads.result = c.result;
        run.Tap("Bottom/IncomeBoostButton");
        EXPECT_EQ(run.shop.started.size(), c.startedAfter);
    }
    EXPECT_EQ(run.ads.rewarded.back(), "global_income_boost");
    EXPECT_EQ(run.shop.started.back().second, -1);
}

TEST(MainHud, APopupOverThePlayfieldTakesThePressesBehindIt) {
    HudRun run;
    CurrentGame::SetMoney(10'000.0);
    run.Tap("Bottom/UpgradesButton");
    ASSERT_TRUE(run.Part("UpgradesPopup")->activeInHierarchy());
    // The boosters button lies under the popup's backdrop: pressing there opens nothing.
    run.Tap("Bottom/BoostersButton");
    EXPECT_FALSE(run.Part("BoostersPopup")->activeInHierarchy());
}

} // namespace

namespace {

TEST(MainHud, EarnedMoneyRisesAsAFloatingTextThatFadesAndIsGone) {
    HudRun run;
    run.manager->EarnCurrency(1550.0, glm::vec3(0.0f), true);
    engine::GameObject* text = ui_find::Optional(run.hudObject, "FloatingText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(ui_find::Get<engine::Text>(text, "Text")->text, "+$1.6K");
    EXPECT_TRUE(ui_find::Object(text, "Icon")->activeSelf());
    auto* rect = text->GetComponent<engine::RectTransform>();
    const float startY = rect->anchoredPosition.y;
    run.RunSeconds(0.65);
    EXPECT_NEAR(rect->anchoredPosition.y, startY + 50.0f, 1e-3);
    run.RunSeconds(0.4);
    EXPECT_FALSE(text->activeInHierarchy());
}

// A text that ended is the next one shown: as a new one would be (on top of the others, opaque, at its
// start point, its panel fitted to the new text), while texts still rising get new objects.
TEST(MainHud, AFloatingTextThatEndedIsTakenAgainLookingAsANewOne) {
    HudRun run;
    run.manager->EarnCurrency(1550.0, glm::vec3(0.0f), true);
    engine::GameObject* first = ui_find::Optional(run.hudObject, "FloatingText");
    ASSERT_NE(first, nullptr);
    auto* firstRect = first->GetComponent<engine::RectTransform>();
    const glm::vec2 start = firstRect->anchoredPosition;
    run.RunSeconds(1.1);
    ASSERT_FALSE(first->activeInHierarchy());

    run.manager->EarnCurrency(5.0, glm::vec3(0.0f), true);
    run.manager->EarnCurrency(5.0, glm::vec3(0.0f), true);
    std::vector<engine::GameObject*> shown;
    for (engine::Transform* child : run.hudObject->transform()->children())
        if (child->gameObject()->name() == "FloatingText") shown.push_back(child->gameObject());
    ASSERT_EQ(shown.size(), 2u) << "one taken again, one new";
    EXPECT_EQ(shown[0], first);
    EXPECT_EQ(run.hudObject->transform()->children().back()->gameObject(), shown[1]);
    EXPECT_EQ(first->transform()->GetSiblingIndex() + 1, shown[1]->transform()->GetSiblingIndex());
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(ui_find::Get<engine::Text>(first, "Text")->text, "+$5");
    EXPECT_FLOAT_EQ(first->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(firstRect->anchoredPosition, start);
    EXPECT_EQ(firstRect->rect().size, shown[1]->GetComponent<engine::RectTransform>()->rect().size);
    run.RunSeconds(1.1);
    EXPECT_FALSE(first->activeInHierarchy());
    EXPECT_FALSE(shown[1]->activeInHierarchy());
}

} // namespace

namespace {

// With the tutorial letting global upgrades show, money covering an unbought upgrade raises the marker
// on the upgrades button (and, until the marker was clicked, the tutorial's trigger).
TEST(MainHud, UpgradesMarkerShowsWhileAnUpgradeIsAffordable) {
    HudRun run;
    FTUE::Instance()->Initialize(Kiln::FTUE::FTUEConfig{});
    FTUE::Instance()->Manager->SetData("global_upgrades_enabled", true);
    CurrentGame::SetMoney(100.0);
    run.RunSeconds(2.1);
    auto* marker = run.hud->upgradesIndicator;
    EXPECT_FALSE(marker->Open());
    CurrentGame::SetMoney(300.0); // truck_cooldown_1 costs 300
    EXPECT_TRUE(marker->Open());
    CurrentGame::SetMoney(299.0);
    EXPECT_FALSE(marker->Open());

    // Everything bought: on the first level the marker stays down; from the second level on it points at
    // the outsource offer while that can be bought (450, the last upgrade's price).
    auto& level = run.level();
    for (const auto& upgrade : level.availableUpdgrades)
        level.purchasedUpgrades.push_back(upgrade->Id());
    const struct {
        int levelNo;
        double money;
        bool shown;
    } cases[] = {{0, 10'000.0, false}, {1, 10'000.0, true}, {1, 400.0, false}};
    for (const auto& c : cases) {
        run.manager->currentGameData.levelNo = c.levelNo;
        CurrentGame::SetMoney(c.money);
        EXPECT_EQ(marker->Open(), c.shown) << c.levelNo << " " << c.money;
    }
}

} // namespace

namespace {

// The marker answers to the tutorial only while a tutorial leads the player: with none running (a build
// or a saved game without one) or with the tutorial over, an affordable upgrade shows it.
TEST(MainHud, UpgradesMarkerWaitsForTheTutorialOnlyWhileOneLeads) {
    enum class Tutorial { None, Leading, LeadingAndAllowed, Completed };
    const std::pair<Tutorial, bool> cases[] = {{Tutorial::None, true},
                                               {Tutorial::Leading, false},
                                               {Tutorial::LeadingAndAllowed, true},
                                               {Tutorial::Completed, true}};
    for (const auto& [tutorial, shown] : cases) {
        SCOPED_TRACE(static_cast<int>(tutorial));
        HudRun run;
        if (tutorial != Tutorial::None) {
            FTUE::Instance()->Initialize(Kiln::FTUE::FTUEConfig{});
            FTUE::Instance()->Manager->SetData("global_upgrades_enabled",
                                               tutorial == Tutorial::LeadingAndAllowed);
            FTUE::Instance()->SetCompleted(tutorial == Tutorial::Completed);
        }
        CurrentGame::SetMoney(300.0); // truck_cooldown_1 costs 300
        run.RunSeconds(2.1);
        EXPECT_EQ(run.hud->upgradesIndicator->Open(), shown);
        EXPECT_EQ(run.Part("Bottom/UpgradesButton/Indicator")->activeInHierarchy(), shown);
    }
}

TEST(MainHud, EveryTapLeavesARippleUnderTheFingerThatFades) {
    HudRun run;
    const glm::vec2 point{123.0f, 456.0f};
    run.engine.input().Tap(point);
    run.Run(2);
    auto* wave = run.Get<engine::RectTransform>("ClickWave");
    EXPECT_NEAR(wave->screenPosition().x, point.x, 1e-3);
    EXPECT_NEAR(wave->screenPosition().y, point.y, 1e-3);
    run.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(wave->transform()->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(run.Get<engine::Image>("ClickWave")->color.a, 0.0f);
}

} // namespace

namespace {

TEST(MainHud, IncomeBoostButtonCountsTheBoostDownAndRestartsItsFillWhenExtended) {
    HudRun run;
    auto booster = std::make_shared<BoosterUpgrade>();
    booster->duration = 300.0f;
    run.shop.globalPriceBooster = booster;
    run.hud->InitMilestoneBar("", ""); // the level load: on the first level the button is hidden
    EXPECT_FALSE(run.Part("Bottom/IncomeBoostButton")->activeSelf());
    run.manager->currentGameData.levelNo = 1;
    run.hud->InitMilestoneBar("", "");
    ASSERT_TRUE(run.Part("Bottom/IncomeBoostButton")->activeSelf());

    run.Tap("Bottom/IncomeBoostButton");
    run.RunSeconds(1.0);
    EXPECT_EQ(run.TextOf("Bottom/IncomeBoostButton/Timer"), "04:58");
    auto* fill = run.Get<engine::Image>("Bottom/IncomeBoostButton/Fill");
    EXPECT_NEAR(fill->fillAmount, 1.05f / 300.0f, 1e-3);
    run.RunSeconds(149.0);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 1e-2);

    run.Tap("Bottom/IncomeBoostButton"); // extended by another 300 s: 450 left, the fill starts over
    EXPECT_LT(fill->fillAmount, 0.01f);
    EXPECT_EQ(run.TextOf("Bottom/IncomeBoostButton/Timer").substr(0, 4), "07:2"); // about 7.5 minutes left
}

} // namespace

namespace {

TEST(MainHud, TheTutorialsDragHandLoopsFromTheStartToTheTargetUntilStopped) {
    HudRun run;
    engine::GameObject* hand = run.Part("DragHand");
    run.hud->StartDragRoutine(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    run.RunSeconds(1.4);
    EXPECT_FALSE(hand->activeSelf()) << "first delay 1.5 s";
    run.RunSeconds(0.5);
    EXPECT_TRUE(hand->activeSelf());
    run.RunSeconds(10.0); // a few loops
    EXPECT_TRUE(hand->activeSelf());
    run.hud->StopDragRoutine();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(engine::Tweens::IsTweening(hand->transform()));
}

} // namespace
