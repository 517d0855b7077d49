// Two lessons read from what the window drew, as the newcomer reads them: the drag hand shows a press a
// finger can make on the waiting truck and a release inside the drop zone that truck lights; and the city
// panel of the map lesson stays, its close greyed, while the city it bought is being entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/temporary_folder.h"
#include "game/state/current_game.h"
#include "game/state/game_data.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/milestones/level_milestone_bar.h"
#include "newcomer_player.h"
#include "newcomer_screen.h"
#include "tutorial/game_tutorials/ftue.h"
#include "window_fixture.h"

namespace {

using frontend::DrawnShape;
using frontend::FrameDescription;

class NewcomerLessons : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.ok());
        screen.emplace(data.path());
        ASSERT_TRUE(screen->ok());
        for (int i = 0; i < 600 && !Loaded(); ++i)
            screen->Frame(false);
        ASSERT_TRUE(Loaded());
    }
    bool Loaded() {
        GameManager* manager = screen->session().gameManager();
        return manager && manager->levelLoaded() && Lazy::mainHud;
    }
    void Run(double seconds, bool look = false) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
            screen->Frame(look);
    }
    const FrameDescription& Look() {
        screen->Frame(true);
        return screen->seen();
    }
    void Press(glm::vec2 at) {
        const glm::ivec2 p = windowtest::WindowGame::WindowPoint(at);
        screen->Queue(windowtest::Mouse(SDL_MOUSEBUTTONDOWN, p.x, p.y));
    }
    void MoveTo(glm::vec2 from, glm::vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            const glm::ivec2 p =
                windowtest::WindowGame::WindowPoint(from + (to - from) * (float(i) / float(steps)));
            screen->Queue(windowtest::Mouse(SDL_MOUSEMOTION, p.x, p.y));
        }
    }
    void Release(glm::vec2 at) {
        const glm::ivec2 p = windowtest::WindowGame::WindowPoint(at);
        screen->Queue(windowtest::Mouse(SDL_MOUSEBUTTONUP, p.x, p.y));
    }
    void Deliver() {
        while (!screen->idle())
            screen->Frame(false);
    }
    // Taps the usable button reading `label` in the frame drawn now; false when none is drawn.
    bool Tap(const std::string& label) {
        const std::optional<glm::vec2> at = newcomer::UsableButton(Look(), label);
        if (!at) return false;
        Press(*at);
        Release(*at);
        Deliver();
        return true;
    }
    bool Flag(const std::string& name) { return FTUE::Instance()->Manager->EvaluateBoolean(name); }

    TemporaryFolder data{"crateworks-newcomer-lesson"};
    std::optional<newcomer::Screen> screen;
};

TEST_F(NewcomerLessons, TheHandPressesOnTheWaitingTruckAndLetsGoInTheDropZoneThatTruckLights) {
    // One whole showing of the hand, watched frame by frame.
    std::vector<newcomer::HandSample> showing;
    std::optional<newcomer::HandPath> path;
    for (int frame = 0; frame < 60 * 15 && !path; ++frame) {
        if (const auto hand = newcomer::SeenHand(Look()))
            showing.push_back(*hand);
        else if (!showing.empty())
            path = newcomer::ReadHand(std::exchange(showing, {}));
    }
    ASSERT_TRUE(path) << "the drag lesson's hand shows within seconds";

    const FrameDescription& seen = Look();
    const auto onTruck = std::find_if(seen.shapes().begin(), seen.shapes().end(), [&](const DrawnShape& s) {
        return s.kind == DrawnShape::Kind::Truck && s.bounds.Contains(path->press);
    });
    EXPECT_NE(onTruck, seen.shapes().end()) << "the hand presses on a truck";
    for (const frontend::DrawnWidget& w : seen.widgets())
        EXPECT_FALSE(w.color.a > 0.3f && w.rect.Contains(path->press))
            << "nothing is drawn over the press: '" << w.text << "' " << w.sprite;

    // Held there, the truck lights a drop zone, and the hand let go inside it.
    Press(path->press);
    MoveTo(path->press, path->press + glm::vec2(0.0f, -12.0f), 3);
    Deliver();
    const FrameDescription& held = Look();
    const auto zone = std::find_if(held.shapes().begin(), held.shapes().end(), [&](const DrawnShape& s) {
        return s.kind == DrawnShape::Kind::DropZone && s.bounds.Contains(path->release);
    });
    EXPECT_NE(zone, held.shapes().end()) << "the hand lets go in the lit drop zone";
    MoveTo(path->press + glm::vec2(0.0f, -12.0f), path->release, 24);
    Release(path->release);
    Deliver();
    Run(0.5);
    EXPECT_TRUE(Flag("drag_completed")) << "doing what the hand shows sends the truck";
}

TEST_F(NewcomerLessons, TheCityPanelStaysWithItsCloseGreyedWhileTheCityItBoughtIsEntered) {
    // The city complete and its key affordable, as if played so far.
    GameManager& manager = *screen->session().gameManager();
    manager.currentGameData.levelData->Packaging()->totalDeliveries = 60;
    Lazy::mainHud.As<MainHud>()->milestoneBar->Refresh();
    Run(3.0);
    CurrentGame::SetMoney(2100.0);
    Run(0.5);
    ASSERT_TRUE(Tap("NEXT"));
    Run(0.5);
    ASSERT_TRUE(Tap("COLLECT"));
    Run(1.0);
    // The map lesson: the map button, then the next city, then the key on its panel.
    const auto tapLifted = [&](const std::string& label) {
        const FrameDescription& seen = Look();
        EXPECT_TRUE(seen.cover()) << "the lesson's cover is drawn";
        const std::optional<glm::vec2> at = newcomer::UsableButton(seen, label, true);
        if (!at) return false;
        Press(*at);
        Release(*at);
        Deliver();
        Run(0.6);
        return true;
    };
    ASSERT_TRUE(tapLifted("")); // the map button, a picture with no words
    ASSERT_TRUE(tapLifted("2 Lyon"));
    ASSERT_TRUE(tapLifted("1"));
    // At once, while the city is being entered, the panel's close: greyed, and the panel stays.
    const FrameDescription& entering = Look();
    EXPECT_FALSE(newcomer::UsableButton(entering, "X", true)) << "no close the player could use is drawn";
    bool closeDrawn = false;
    for (const frontend::DrawnWidget& w : entering.widgets())
        if (w.lifted && w.text == "X") {
            closeDrawn = true;
            Press(w.rect.center());
            Release(w.rect.center());
        }
    EXPECT_TRUE(closeDrawn);
    Deliver();
    for (int i = 0; i < 600 && manager.currentGameData.levelNo != 1; ++i)
        screen->Frame(false);
    Run(1.0);
    EXPECT_EQ(manager.currentGameData.levelNo, 1) << "the city it paid its key for is entered";
    EXPECT_TRUE(manager.levelLoaded());
    EXPECT_FALSE(Look().cover()) << "and the lesson's cover is gone";
    EXPECT_TRUE(Flag("tutorial_completed"));
}

// The lesson's shout-out as drawn over the cover: words, and its arrow (the smallest picture of it)
// between the bubble and the one lifted button, within the button's width.
void ExpectAShoutoutAtTheLiftedButton(const FrameDescription& seen) {
    ASSERT_TRUE(seen.cover());
    std::optional<engine::Rect> button;
    std::vector<engine::Rect> pictures;
    std::string words;
    for (const frontend::DrawnWidget& w : seen.widgets()) {
        if (!w.lifted) continue;
        if (w.button && !button) button = w.rect;
        if (!w.button && !w.text.empty()) words = w.text;
        if (!w.button && w.text.empty()) pictures.push_back(w.rect);
    }
    const auto area = [](const engine::Rect& r) { return r.size.x * r.size.y; };
    std::sort(pictures.begin(), pictures.end(),
              [&](const engine::Rect& a, const engine::Rect& b) { return area(a) < area(b); });
    const std::optional<engine::Rect> arrow =
        pictures.size() >= 2 ? std::optional(pictures.front()) : std::nullopt;
    const std::optional<engine::Rect> bubble =
        pictures.size() >= 2 ? std::optional(pictures.back()) : std::nullopt;
    ASSERT_TRUE(button && bubble && arrow);
    EXPECT_FALSE(words.empty()) << "the bubble says something";
    const glm::vec2 tip = arrow->center();
    EXPECT_GE(tip.x, button->min.x) << "the arrow is over the button, not beside it";
    EXPECT_LE(tip.x, button->max().x);
    const bool above = tip.y >= button->max().y && tip.y <= bubble->min.y;
    const bool below = tip.y <= button->min.y && tip.y >= bubble->max().y;
    EXPECT_TRUE(above || below) << "between the bubble and the button";
}

TEST_F(NewcomerLessons, TheUpgradesLessonsBubbleSaysWhatToDoAndPointsAtTheLiftedButton) {
    // The drag made and a dock level bought, as the lessons before it leave the game; then an upgrade
    // becomes affordable.
    auto& tutorial = *FTUE::Instance()->Manager;
    tutorial.SetData("drag_completed", true);
    tutorial.SetData("milestone_button_clicked", true);
    tutorial.SetData("global_upgrades_enabled", true);
    Run(3.0);
    CurrentGame::SetMoney(1000.0);
    Run(0.8);
    ASSERT_TRUE(Flag("global_tutorial"));
    ExpectAShoutoutAtTheLiftedButton(Look());
}

TEST_F(NewcomerLessons, TheMapLessonsBubbleSaysWhatToDoAndPointsAtTheMapButton) {
    GameManager& manager = *screen->session().gameManager();
    manager.currentGameData.levelData->Packaging()->totalDeliveries = 60;
    Lazy::mainHud.As<MainHud>()->milestoneBar->Refresh();
    Run(3.0);
    CurrentGame::SetMoney(2100.0);
    Run(0.5);
    ASSERT_TRUE(Tap("NEXT"));
    Run(0.5);
    ASSERT_TRUE(Tap("COLLECT"));
    Run(0.6);
    ExpectAShoutoutAtTheLiftedButton(Look());
}

} // namespace
