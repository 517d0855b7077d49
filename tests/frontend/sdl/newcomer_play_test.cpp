// A newcomer plays the first city in the window from a fresh data folder, acting only on what the window
// drew (newcomer_player.h has its rules), and the game teaches it the rest: every lesson shows once,
// scrolling is locked while the drag is taught, the key opens the map and the next city. The test itself
// watches the game to measure and to check; it never tells the player anything. At every lesson the game
// is quit as the window quits it (pause, then quit) and the save made then is set aside; each one, opened
// again afterwards, must be one consistent city with money that is not negative.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/sim/temporary_folder.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/level/packaging_playfield.h"
#include "game/playfield/camera_control/grid_editor_controller.h"
#include "game/state/current_game.h"
#include "game/state/game_data.h"
#include "game/state/game_manager.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/widgets/ui_find.h"
#include "newcomer_player.h"
#include "newcomer_screen.h"
#include "tutorial/game_tutorials/ftue.h"
#include "tutorial/game_tutorials/tutorial_names.h"

namespace {

namespace fs = std::filesystem;
namespace Names = TutorialNames;

constexpr double kGiveUpSeconds = 40.0 * 60.0;

// What the test sees of the game while the newcomer plays: when each lesson showed, the firsts it measures,
// and the scroll lock around the drag lesson.
class Referee {
public:
    explicit Referee(newcomer::Screen& screen) : screen_(screen) {}
    ~Referee() {
        if (money_) CurrentGame::CurrencyChanged.Unsubscribe(money_);
    }

    // After each frame.
    void Watch() {
        const double now = screen_.seconds();
        FTUE* tutorial = FTUE::Instance();
        if (!listening_ && tutorial && tutorial->Manager) {
            listening_ = true;
            tutorial->Manager->ActionCompleted.Subscribe([this](const Kiln::FTUE::ScriptedAction& action) {
                shown.push_back({action.ActionId(), screen_.seconds()});
                ++times[action.ActionId()];
            });
        }
        GameManager* manager = screen_.session().gameManager();
        if (!manager || !manager->levelLoaded()) return;
        if (!money_) // from the level's own start: loading it sets the starting money
            money_ = CurrentGame::CurrencyChanged.Subscribe([this](double before, double after) {
                if (after > before && firstMoney < 0.0) firstMoney = screen_.seconds();
            });
        if (auto* field = Lazy::PlayField.As<PackagingPlayfield>(); field && firstDockLevel < 0.0) {
            int levels = 0;
            for (const auto& dock : field->truckSupplyGridObjects)
                if (dock && dock->TSData()) levels += dock->TSData()->Level();
            if (startLevels < 0) startLevels = levels;
            if (levels > startLevels) firstDockLevel = now;
        }
        const PackagingLevelData* level =
            manager->currentGameData.levelData ? manager->currentGameData.levelData->Packaging() : nullptr;
        if (manager->currentGameData.levelNo == 0 && level && level->isKeyCollected && key < 0.0) key = now;
        if (manager->currentGameData.levelNo == 1 && entered < 0.0) entered = now;
        // Scrolling around the drag lesson: locked from the lesson until the drag, free afterwards.
        const bool lessonShown = times.count(std::string(Names::DragTutorial)) > 0;
        const bool dragged = tutorial && tutorial->Manager &&
                             tutorial->Manager->EvaluateBoolean(std::string(Names::DragCompleted));
        if (!scroller_) scroller_ = screen_.engine().FindObjectOfType<GridEditorController>();
        if (scroller_ && lessonShown && manager->currentGameData.levelNo == 0) {
            if (!dragged) {
                ++lockedSamples;
                unlockedDuringLesson += !scroller_->Locked();
            } else if (afterDragSamples < 120 && !screen_.mouseHeld()) { // a drawn path holds it too
                ++afterDragSamples;
                lockedAfterDrag += scroller_->Locked();
            }
        }
    }

    struct Shown {
        std::string actionId;
        double seconds;
    };
    std::vector<Shown> shown;
    std::map<std::string, int> times;
    double firstMoney = -1.0, firstDockLevel = -1.0, key = -1.0, entered = -1.0;
    int lockedSamples = 0, unlockedDuringLesson = 0, afterDragSamples = 0, lockedAfterDrag = 0;

private:
    newcomer::Screen& screen_;
    bool listening_ = false;
    std::uint64_t money_ = 0;
    int startLevels = -1;
    engine::Ref<GridEditorController> scroller_;
};

// A save set aside at a lesson: where, and what the player had been shown by then.
struct QuitSave {
    fs::path folder;
    std::string at;
    int levelNo;
    std::vector<std::string> shownBefore;
};

// The saved game opened as the window opens it; what it shows.
struct Reopened {
    bool started = false;
    int playfields = 0;
    int levelNo = -1;
    std::string title;
    double money = -1.0;
    std::map<std::string, bool> done;
};

Reopened Reopen(const fs::path& folder, const std::vector<std::string>& names) {
    GameSession session(newcomer::Screen::Options(folder));
    session.engine().screen().width = newcomer::Screen::kWidth;
    session.engine().screen().height = newcomer::Screen::kHeight;
    Reopened seen;
    seen.started = session.RunUntilLevelLoaded(1200) && session.ok();
    if (!seen.started) return seen;
    session.engine().Step(1.0 / 60.0);
    seen.playfields = static_cast<int>(session.engine().FindObjectsOfType<PackagingPlayfield>().size());
    seen.levelNo = session.gameManager()->currentGameData.levelNo;
    if (auto* hud = Lazy::mainHud.As<MainHud>())
        if (auto* title = ui_find::Get<engine::Text>(hud->gameObject(), "Top/MilestoneBar/Title"))
            seen.title = title->text;
    seen.money = CurrentGame::money();
    for (const std::string& name : names)
        seen.done[name] = FTUE::Instance()->Manager->EvaluateBoolean(name);
    return seen;
}

TEST(NewcomerPlays, TheFirstCityFromAFreshStartToTheNextCityAsTheWindowShowsIt) {
    TemporaryFolder data("crateworks-newcomer");
    TemporaryFolder saves("crateworks-newcomer-quits");
    ASSERT_TRUE(data.ok() && saves.ok());
    std::vector<QuitSave> quits;
    std::vector<std::string> lessonIds;
    {
        newcomer::Screen screen(data.path());
        ASSERT_TRUE(screen.ok());
        newcomer::Player player(screen);
        Referee referee(screen);
        std::size_t lessonsSeen = 0;
        double stopAt = kGiveUpSeconds;
        while (screen.seconds() < stopAt && !screen.quit()) {
            player.PlayFrame();
            referee.Watch();
            if (referee.entered >= 0.0) stopAt = std::min(stopAt, referee.entered + 5.0);
            if (referee.shown.size() == lessonsSeen) continue;
            // A lesson just showed: quit here as the window does and keep what was saved, then play on as
            // a player who came back.
            lessonsSeen = referee.shown.size();
            screen.PauseAndQuit();
            QuitSave quit;
            quit.folder = saves.path() / std::to_string(quits.size());
            quit.at = referee.shown.back().actionId;
            quit.levelNo = screen.session().gameManager()->currentGameData.levelNo;
            for (const auto& s : referee.shown)
                quit.shownBefore.push_back(s.actionId);
            fs::copy(data.path(), quit.folder, fs::copy_options::recursive);
            quits.push_back(std::move(quit));
            screen.engine().SendApplicationPause(false);
        }
        for (const auto& action : FTUE::Instance()->Manager->Config().Actions())
            lessonIds.push_back(action->ActionId());

        std::printf(
            "[newcomer] from the first frame: first money %.1f s, first dock level %.1f s, level 1's "
            "key %.1f s (%.1f min), in the next city %.1f s; %d taps, %d trucks sent, %d hand followed\n",
            referee.firstMoney, referee.firstDockLevel, referee.key, referee.key / 60.0, referee.entered,
            player.taps(), player.trucksSent(), player.handsFollowed());
        for (const auto& s : referee.shown)
            std::printf("[newcomer] lesson %s shown at %.1f s\n", s.actionId.c_str(), s.seconds);
        std::string diary;
        for (const std::string& line : player.diary())
            diary += line + "\n";
        SCOPED_TRACE("what the newcomer did:\n" + diary);

        ASSERT_FALSE(screen.quit()) << "the player never asked to leave";
        ASSERT_GE(referee.entered, 0.0) << "the newcomer reached the next city";
        EXPECT_GE(referee.firstMoney, 0.0) << "it earned";
        EXPECT_GE(referee.firstDockLevel, 0.0) << "it bought a dock level";
        EXPECT_GE(referee.key, 0.0) << "it collected the key";

        // Every lesson this build can give showed, and once: the mascot's drag waits for a mascot, which
        // no city of this build has. The drag lesson is authored to come back with each truck until the
        // drag is made; its hand showed once and was followed once. The gate that keeps the docks quiet
        // until the drag is the one variable the game sets back (the drag opens it).
        auto& manager = *FTUE::Instance()->Manager;
        EXPECT_TRUE(FTUE::Instance()->Completed());
        for (const auto& action : manager.Config().Actions()) {
            const std::string& id = action->ActionId();
            SCOPED_TRACE(id);
            if (id == Names::DragBoosterTutorial) {
                EXPECT_EQ(referee.times.count(id), 0u);
                continue;
            }
            EXPECT_EQ(manager.EvaluateBoolean(id), id != Names::UpgradesDisabled);
            if (!action->Repeats()) EXPECT_EQ(referee.times[id], 1);
        }
        EXPECT_EQ(player.handsFollowed(), 1);

        EXPECT_GT(referee.lockedSamples, 60) << "the lesson's hand shows for seconds";
        EXPECT_EQ(referee.unlockedDuringLesson, 0) << "scrolling is locked while the drag is taught";
        EXPECT_EQ(referee.afterDragSamples, 120);
        EXPECT_EQ(referee.lockedAfterDrag, 0) << "and free once the truck is sent";
    }

    // Each save set aside opens into one city, the one in play at the quit, with money that is not
    // negative and every lesson shown before the quit still done.
    ASSERT_GE(quits.size(), 6u);
    for (const QuitSave& quit : quits) {
        SCOPED_TRACE("quit at " + quit.at);
        const Reopened seen = Reopen(quit.folder, lessonIds);
        ASSERT_TRUE(seen.started);
        EXPECT_EQ(seen.playfields, 1);
        EXPECT_EQ(seen.levelNo, quit.levelNo);
        EXPECT_EQ(seen.title.rfind("Level " + std::to_string(quit.levelNo + 1) + ": ", 0), 0u) << seen.title;
        EXPECT_GE(seen.money, 0.0);
        for (const std::string& id : quit.shownBefore)
            if (id != Names::UpgradesDisabled)
                EXPECT_TRUE(seen.done.at(id)) << id << " was shown before the quit";
    }
}

} // namespace
