// The dock popup opens over the tapped dock and lies wholly on screen, whatever the dock and the screen:
// above the dock with its arrow pointing down at it where there is room, else moved (and shrunk) over it,
// with no arrow pointing at nothing. Buying a locked dock grows the panel; it still fits.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "game/state/current_game.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/docks/item_level_popup.h"
#include "game/ui/hud_loop.h"

namespace {

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.min.x >= outer.min.x - 1.0f && inner.min.y >= outer.min.y - 1.0f &&
           inner.max().x <= outer.max().x + 1.0f && inner.max().y <= outer.max().y + 1.0f;
}

struct Screen {
    int width, height;
};

TEST(DockPopupPlacement, EveryDocksPopupLiesOnScreenAndPointsAtTheDockOnlyFromAbove) {
    for (const Screen screen : {Screen{540, 960}, Screen{1000, 700}, Screen{720, 1600}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        HudLoop game;
        game.engine.screen().width = screen.width;
        game.engine.screen().height = screen.height;
        for (int i = 0; i < 3; ++i) { // the developer key: deliveries that reveal the next docks
            game.engine.input().PressKey(engine::Key::D);
            game.Run(3);
        }
        CurrentGame::SetMoney(1e9);
        ItemLevelPopup& popup = *game.hud->itemUpgradePopup;
        int shown = 0, pointed = 0;
        for (GridObjectTruckSupply* dock : game.Docks()) {
            if (dock->Hidden()) continue;
            SCOPED_TRACE("dock " + std::to_string(dock->index));
            const glm::vec2 dockPoint = game.Screen(dock->transform()->position());
            game.TapScreen(dockPoint);
            game.RunSeconds(0.5);
            ASSERT_TRUE(popup.isShowing());
            ASSERT_EQ(popup.shownDock(), dock);
            const engine::Rect panel = popup.rect->screenRect();
            EXPECT_TRUE(Inside(panel, game.engine.screen().safeArea()));
            const bool above = dockPoint.y < panel.min.y;
            const bool arrow = popup.panelArrowTransform->gameObject()->activeSelf();
            EXPECT_TRUE(above || !arrow) << "no arrow from a panel over its dock";
            if (arrow) {
                const engine::Rect tip = popup.panelArrowTransform->screenRect();
                EXPECT_NEAR(tip.center().x, dockPoint.x, 2.0f) << "the arrow is over the dock";
                EXPECT_LE(tip.max().y, panel.min.y + 2.0f) << "and hangs under the panel";
                EXPECT_GE(tip.min.x, panel.min.x);
                EXPECT_LE(tip.max().x, panel.max().x);
                EXPECT_GT(tip.min.y, dockPoint.y) << "its tip short of the dock's middle";
                ++pointed;
            }
            if (!dock->Purchased()) { // bought from its popup: the taller face fits too
                game.Tap("DockPopup/BuyButton", 3);
                game.RunSeconds(0.5);
                EXPECT_TRUE(dock->Purchased());
                EXPECT_TRUE(Inside(popup.rect->screenRect(), game.engine.screen().safeArea()));
            }
            game.Tap("DockPopup/CloseButton");
            game.RunSeconds(0.5);
            ++shown;
        }
        EXPECT_GE(shown, 2);
        if (screen.height > screen.width) {
            EXPECT_GT(pointed, 0) << "a locked dock's short panel fits above it";
        }
    }
}

} // namespace
