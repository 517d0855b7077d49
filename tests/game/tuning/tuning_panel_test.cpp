// The tuning panel as a designer uses it, headless: F2 opens it over the running level 1, its buttons are
// pressed through hit testing like any widget, and what it changes is read from the running game and from
// the text it saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "engine/json/json.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/sim/state_checksum.h"
#include "game/state/current_game.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/level_loader.h"
#include "game/state/packaging_level_data.h"
#include "game/tuning/tuning_fields.h"
#include "game/tuning/tuning_panel.h"
#include "game/tuning/tuning_panel_view.h"
#include "game/ui/docks/item_level_popup.h"
#include "game/ui/hud_loop.h"

namespace {

std::string ShippedText(const std::string& file) {
    std::ifstream in(std::string(CRATEWORKS_CONTENT_DIR) + "/Resources/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The game with its HUD and the panel, whose saves land in `saved` instead of on disk.
class TunedGame : public HudLoop {
public:
    TunedGame() {
        engine::GameObject* go = engine::GameObject::Create("Tuning");
        engine.DontDestroyOnLoad(go);
        panel = go->AddComponent<TuningPanel>(
            [this](const std::string& file, const std::string& text, std::string&) {
                saved[file] = text;
                return true;
            });
    }

    void PressF2() {
        engine.input().PressKey(engine::Key::F2);
        Run(2);
    }
    void Press(engine::Button* button) {
        TapWidget(button->gameObject());
        // A change restarts the level: the next press waits for it to be in place.
        RunUntil(
            [this] { return manager->levelLoaded() && !manager->levelLoader()->loading() && playfield(); },
            2.0);
    }
    // Turns pages until one whose title starts with `title`.
    void OpenPage(const std::string& title) {
        for (std::size_t i = 0; i < panel->pages().size(); ++i) {
            if (panel->pages()[panel->page()].title.rfind(title, 0) == 0) return;
            Press(panel->view().nextPage);
        }
        FAIL() << "no page " << title;
    }
    PackagingLevelData* Level() const { return manager->currentGameData.levelData->Packaging(); }
    GODataTruckSupply* DockData(int index) const {
        for (const auto& record : manager->currentGameData.levelData->gridObjects)
            if (auto* dock = dynamic_cast<GODataTruckSupply*>(record.get()); dock && dock->index == index)
                return dock;
        return nullptr;
    }

    TuningPanel* panel = nullptr;
    std::map<std::string, std::string> saved;
};

// Every shipped level comes back from the panel's document exactly as it is on disk, so a save changes
// only the lines of the numbers edited; and each of its pages lists numbers the file holds.
TEST(TuningDocument, EveryShippedLevelIsWrittenBackByteForByte) {
    for (int level = 1; level <= 6; ++level) {
        const std::string path = "Levels/level" + std::to_string(level);
        SCOPED_TRACE(path);
        const std::string text = ShippedText(path + ".json");
        const TuningDocument document(path, text);
        EXPECT_EQ(document.Text(), text);
        const auto pages = TuningPages(document.json());
        ASSERT_GE(pages.size(), 4u); // the key and milestones, upgrades, boosters, a dock at least
        for (const auto& page : pages)
            for (const auto& field : page.fields) {
                EXPECT_TRUE(document.json().at(field.at).is_number()) << field.name;
                EXPECT_GT(field.step, 0.0) << field.name;
            }
    }
}

TEST(TuningPanel, AStepperChangesTheRunningLevelAndWhatThePlayerSees) {
    TunedGame game;
    CurrentGame::SetMoney(777.0);
    game.Level()->totalDeliveries = 12;
    game.PressF2();
    ASSERT_TRUE(game.panel->open());
    game.OpenPage("Dock 1");
    // Row 1: the price of the first dock's level 2, 40 in the file, steps by 2.
    ASSERT_EQ(game.panel->pages()[game.panel->page()].fields[1].label, "Price of level 2");
    game.Press(game.panel->view().plus[1]);
    game.Press(game.panel->view().plus[1]);
    EXPECT_DOUBLE_EQ(game.DockData(0)->upgradeCost.CalculateBaseValueForLevel(1), 44.0);
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 777.0) << "the restart kept the money";
    EXPECT_EQ(game.Level()->totalDeliveries, 12) << "the restart kept the deliveries";
    EXPECT_NE(game.panel->view().status().find("Price of level 2 is now 44"), std::string::npos);

    // Closed, the edit stays in play: the dock's popup asks the new price.
    game.PressF2();
    ASSERT_FALSE(game.panel->open());
    GridObjectTruckSupply* dock = game.Docks()[0];
    game.TapWorld(dock->transform()->position());
    ASSERT_TRUE(game.hud->itemUpgradePopup->isShowing());
    EXPECT_EQ(game.Get<engine::Text>("DockPopup/BuyButton/Price")->text, MainHud::ShortMoney(44.0));
}

TEST(TuningPanel, SpeedRunsThatManyTimesTheGameTimePerFrameAndClosingPutsItBack) {
    TunedGame game;
    game.PressF2();
    const struct {
        int presses; // of + (or - when negative) from the speed before
        double speed;
    } steps[] = {{1, 2.0}, {2, 10.0}, {2, 50.0}, {3, 50.0}, {-1, 20.0}};
    for (const auto& step : steps) {
        for (int i = 0; i < std::abs(step.presses); ++i)
            game.TapWidget(
                (step.presses > 0 ? game.panel->view().faster : game.panel->view().slower)->gameObject());
        SCOPED_TRACE(step.speed);
        const double gameTime = game.engine.time().time;
        const double realTime = game.engine.time().unscaledTime;
        game.Run(30);
        EXPECT_NEAR((game.engine.time().time - gameTime) / (game.engine.time().unscaledTime - realTime),
                    step.speed, 1e-9);
    }
    game.PressF2();
    EXPECT_EQ(game.engine.time().timeScale, 1.0);
}

TEST(TuningPanel, SaveWritesTheFileWithOnlyTheChangedNumbers) {
    const std::string original = ShippedText("Levels/level1.json");
    const double key = engine::json::Json::parse(original)["gameData"]["nextLevelPrice"].get<double>();
    const std::string steppedKey = fmt::format("{:.1f}", key + TuningStep(key, true));
    const struct {
        const char* page;
        std::size_t row;
        std::vector<std::string> changedLines; // as saved, in file order
    } cases[] = {
        // The first upgrade's price, 400, steps by 20.
        {"Upgrades", 0, {"        \"_price\": 420,"}},
        // The key's price moves the last gift, which the key popup shows, with it.
        {"Key and milestones",
         0,
         {"              \"_amount\": " + steppedKey, "    \"nextLevelPrice\": " + steppedKey + ","}},
        // A packing time: 2.0 seconds by 0.2.
        {"Dock 1", 3, {"            \"value\": 2.2"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.page);
        TunedGame game;
        game.PressF2();
        game.OpenPage(each.page);
        game.Press(game.panel->view().plus[each.row]);
        game.Press(game.panel->view().save);
        ASSERT_EQ(game.saved.count("Levels/level1.json"), 1u) << game.panel->view().status();
        const std::vector<std::string> before = Lines(original);
        const std::vector<std::string> after = Lines(game.saved["Levels/level1.json"]);
        ASSERT_EQ(before.size(), after.size());
        std::vector<std::string> changed;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i] != after[i]) changed.push_back(after[i]);
        EXPECT_EQ(changed, each.changedLines);
        EXPECT_EQ(game.saved["Levels/level1.json"].back(), '\n');
        EXPECT_NE(game.panel->view().status().find("Saved Levels/level1.json"), std::string::npos);
    }
}

TEST(TuningPanel, AValueTheChecksRefuseIsNotTakenAndTheFieldIsNamed) {
    TunedGame game;
    game.PressF2();
    game.OpenPage("Key and milestones");
    // Row 3: milestone 2 at 25 deliveries, stepping by 2, must stay above milestone 1 at 10.
    ASSERT_EQ(game.panel->pages()[0].fields[3].label, "Milestone 2: deliveries");
    for (int i = 0; i < 7; ++i)
        game.Press(game.panel->view().minus[3]);
    EXPECT_EQ(game.Level()->MilestoneContainer().Milestones()[1].Level(), 11);
    const engine::Ref<PackagingPlayfield> before(game.playfield());
    game.Press(game.panel->view().minus[3]);
    EXPECT_EQ(game.Level()->MilestoneContainer().Milestones()[1].Level(), 11)
        << "the refused value was taken";
    EXPECT_EQ(game.playfield(), before.get()) << "the level restarted on a refused value";
    EXPECT_NE(
        game.panel->view().status().find("Levels/level1: gameData._milestoneContainer._milestones[1]._level"),
        std::string::npos)
        << game.panel->view().status();
    // A count below one is refused by the panel itself, naming the field too.
    game.OpenPage("Dock 1");
    const auto& fields = game.panel->pages()[game.panel->page()].fields;
    const auto packers =
        std::find_if(fields.begin(), fields.end(), [](auto& f) { return f.label == "Packers"; });
    ASSERT_NE(packers, fields.end());
    game.Press(game.panel->view().minus[static_cast<std::size_t>(packers - fields.begin())]);
    EXPECT_DOUBLE_EQ(game.DockData(0)->workerCount.BaseValue(), 1.0);
    EXPECT_NE(game.panel->view().status().find(
                  "Levels/level1: gridObjects[0].workerCount._baseValue: Packers can't go below 1"),
              std::string::npos)
        << game.panel->view().status();
}

TEST(TuningPanel, GrantsMoneyAndReachesTheNextMilestone) {
    TunedGame game;
    game.PressF2();
    const double money = CurrentGame::money();
    game.TapWidget(game.panel->view().grantLarge->gameObject());
    game.TapWidget(game.panel->view().grantSmall->gameObject());
    EXPECT_DOUBLE_EQ(CurrentGame::money(), money + 11000.0);
    game.TapWidget(game.panel->view().nextMilestone->gameObject());
    EXPECT_EQ(game.Level()->totalDeliveries, 10);
    game.TapWidget(game.panel->view().nextMilestone->gameObject());
    EXPECT_EQ(game.Level()->totalDeliveries, 25);
}

TEST(TuningPanel, OpenedAndClosedWithoutAPressItLeavesTheGameAsItWas) {
    const auto play = [](bool panel) {
        TunedGame game;
        const auto f2 = [&] {
            if (panel)
                game.PressF2();
            else
                game.Run(2);
        };
        f2();
        game.RunSeconds(3.0);
        f2();
        game.RunSeconds(20.0);
        return GameStateChecksum(game.engine, game.manager->settings().playfieldSceneName);
    };
    EXPECT_EQ(play(true), play(false));
}

} // namespace
