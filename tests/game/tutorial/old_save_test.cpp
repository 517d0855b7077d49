// A saved game from before the tutorial shipped: the player starts as one who finished it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/data_dir.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/ui/button.h"
#include "game/items/upgrade_indicator.h"
#include "game/ui/docks/item_level_popup.h"
#include "tutorial_session.h"

namespace {

namespace fs = std::filesystem;

// Each test works in a directory named after itself, so the two tests of this fixture never read
// each other's store.
class OldSave : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("crateworks-old-save-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Cleared before it is made as well as afterwards: a run that ended before TearDown leaves
        // its store here, and a leftover game would change what the next run starts from.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A game played once, then its tutorial state taken out of the store, as a build without the
    // tutorial would have left it.
    void SaveAGameWithoutTutorialState() {
        {
            // The session has a scope of its own so that it and its engine are gone before a
            // second engine opens the same preference file.
            TutorialSession first(dir);
            first.RunSeconds(1.0);
        }
        engine::Engine engine;
        auto store = engine::SqlitePreferenceStore::Open(engine::PreferenceFilePath(dir));
        // Shows that the first session did save a game. Without that key the next start would be a
        // new game, and the test would prove nothing about old saves.
        ASSERT_TRUE(store->HasKey("game-data"));
        store->DeleteKey(Kiln::FTUE::FTUEManager::FTUEContextKey);
        store->DeleteKey(Kiln::FTUE::FTUEManager::FTUEOngoingKey);
        ASSERT_TRUE(store->Save());
    }

    fs::path dir;
};

TEST_F(OldSave, StartsAsAPlayerWhoFinishedTheTutorial) {
    SaveAGameWithoutTutorialState();
    TutorialSession game(dir);
    EXPECT_TRUE(FTUE::Instance()->Completed());
    EXPECT_TRUE(game.Hud().mapButton->gameObject()->activeSelf()) << "the map is open to it";
    game.RunSeconds(5.0);
    EXPECT_FALSE(game.HandShown()) << "no lesson runs";
    EXPECT_FALSE(game.ScrollLocked());
    EXPECT_FALSE(game.Highlighter().CoverShown());
    EXPECT_TRUE(game.Hud().upgradesIndicator->Open()) << "an affordable upgrade shows on the button";
    // In a fresh game this same tap opens nothing until the first truck has reached its dock.
    game.TapScreen(game.Screen(game.Dock(0)->transform()->position()));
    EXPECT_TRUE(game.Hud().itemUpgradePopup->isShowing()) << "dock taps work from the start";
}

// The counterpart of the old save: here the tutorial's keys stay in the store, so a saved game
// that still has them must not be taken for a finished one.
TEST_F(OldSave, AFreshGameKeepsItsLessonsAcrossARestart) {
    {
        TutorialSession first(dir);
        ASSERT_TRUE(first.RunUntil([&] { return first.HandShown(); }, 10.0));
    }
    TutorialSession again(dir);
    EXPECT_FALSE(FTUE::Instance()->Completed());
    EXPECT_TRUE(again.RunUntil([&] { return again.HandShown(); }, 10.0)) << "the drag is still to be learnt";
}

} // namespace
