// The boosters button: shown on a level that offers boosters, and reachable on every screen shape.
#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/level/packaging_playfield.h"
#include "game/state/game_manager.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/upgrades/booster_popup.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "offer_popups_fixture.h"

namespace {

constexpr const char* kButton = "Bottom/BoostersButton";

// A rectangle that touches the edge still counts as on screen: at a width of 540 a right edge of
// 540 passes and 540.5 fails.
bool OnScreen(const engine::Rect& rect, const engine::Screen& screen) {
    return rect.min.x >= 0.0f && rect.min.y >= 0.0f && rect.max().x <= static_cast<float>(screen.width) &&
           rect.max().y <= static_cast<float>(screen.height);
}

TEST(BoostersButton, ALevelWithBoostersShowsItAndEveryScreenShapeLetsItBePressed) {
    struct Shape {
        const char* name;
        int width, height;
    };
    // The shapes cover a tall screen, the same one turned on its side, and a wide one only 400
    // high, where a bottom button has the least room.
    const Shape shapes[] = {{"reference", 540, 960}, {"landscape", 960, 540}, {"short landscape", 900, 400}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        OfferGame game;
        game.engine.screen().width = shape.width;
        game.engine.screen().height = shape.height;
        // The new size is set on a game already running, so the layout gets two frames to follow
        // before the rectangle is read.
        game.Run(2);
        ASSERT_FALSE(game.playfield()->LevelData()->availableBoosters.empty());
        engine::GameObject* button = ui_find::Object(game.hudObject, kButton);
        ASSERT_TRUE(button->activeInHierarchy());
        const engine::Rect rect = button->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(OnScreen(rect, game.engine.screen()));
        // A tap on its middle reaches it, not a widget over it; its popup lists the level's boosters.
        game.Tap(kButton);
        // The popup's opening tween has to end before its rows are read.
        game.Settle();
        ASSERT_TRUE(game.Showing("BoostersPopup"));
        std::vector<std::string> listed;
        for (UpgradeItem* row : game.hud->boostersPopup->upgradeItems)
            listed.push_back(row->id);
        std::vector<std::string> offered;
        for (const auto& booster : game.playfield()->LevelData()->availableBoosters)
            offered.push_back(booster->Id());
        // Comparing the lists as they are checks the order too, not only which boosters are there.
        EXPECT_EQ(listed, offered);
    }
}

TEST(BoostersButton, ALevelWithoutBoostersHidesIt) {
    // The save outlives the block while the first game does not: its destructor uninstalls the
    // advertising, which would hit the second game if both were alive.
    std::unique_ptr<engine::MemoryPreferenceStore> saved;
    {
        OfferGame game;
        // The list is emptied in the level's data and saved, so the second game builds its HUD
        // from a level that has no boosters from the start.
        game.playfield()->LevelData()->availableBoosters.clear();
        game.manager->SaveGameData();
        saved = game.SavedData();
    }
    OfferGame game(std::move(saved));
    ASSERT_TRUE(game.playfield()->LevelData()->availableBoosters.empty());
    // activeSelf looks at the button's own switch, so a hidden parent can't make this pass.
    EXPECT_FALSE(ui_find::Object(game.hudObject, kButton)->activeSelf());
}

} // namespace
