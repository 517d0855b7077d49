// Every popup can be left and seen: wholly inside the safe area at any screen size and aspect, closed by a
// tap on its dimmer where it has a close button, and the back key closes the popup on top first.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "game/state/current_game.h"
#include "game/state/packaging_level_data.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/docks/item_level_popup.h"
#include "game/ui/hud_loop.h"
#include "game/ui/level_flow/construction_popup.h"
#include "game/ui/level_flow/map_button.h"
#include "game/ui/level_flow/map_button_popup.h"
#include "game/ui/level_flow/map_popup.h"
#include "game/ui/milestones/level_milestone_bar.h"
#include "game/ui/milestones/milestone_popup.h"
#include "game/ui/offers/money_bag_popup.h"
#include "game/ui/offers/movable_booster_popup.h"
#include "game/ui/offers/parking_assistant_popup.h"
#include "game/ui/settings/settings_popup.h"
#include "game/ui/settings/settings_popup_template.h"
#include "game/ui/upgrades/booster_popup.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "game/ui/widgets/modal_popup.h"

namespace {

// The game with its HUD and the settings popup's template, on a screen of this size.
class PopupGame : public HudLoop {
public:
    // The base class has already built the game when the screen is changed here, so Run(2) follows
    // to let the HUD take up the new size and insets before a test measures anything.
    explicit PopupGame(int width = 540, int height = 960, engine::Screen::Insets insets = {}) {
        RegisterSettingsPopupTemplate();
        engine.screen().width = width;
        engine.screen().height = height;
        engine.screen().safeAreaInsets = insets;
        Run(2);
    }
};

struct ScreenCase {
    const char* name;
    int width, height;
    engine::Screen::Insets insets;
};

// Portrait and landscape, small and large, with and without a notch.
const ScreenCase kScreens[] = {
    {"reference", 540, 960, {}},
    {"wide window", 1000, 700, {}},
    {"landscape phone with a notch", 2400, 1080, {120.0f, 0.0f, 0.0f, 60.0f}},
    {"tall phone with a notch", 1080, 2400, {0.0f, 0.0f, 140.0f, 90.0f}},
    {"small", 320, 400, {}},
};

// How to open, measure and query one popup, so that the tests can put all of them through the same
// steps. The functions receive the game as an argument because every case runs in a new one.
struct PopupCase {
    const char* name;
    std::function<void(HudLoop&)> open;
    // To be called only while the popup is open: the settings panel, for one, is reached through
    // an object that is gone after closing.
    std::function<engine::RectTransform*(HudLoop&)> panel; // what must stay on screen
    // Popups that are part of the HUD are asked whether their object is active, the settings
    // whether they exist at all, and the city panel whether there is a map and its panel is
    // showing.
    std::function<bool(HudLoop&)> open_;                   // whether it is open
};

engine::RectTransform* PartRect(HudLoop& game, const char* path) {
    return game.Get<engine::RectTransform>(path);
}

// Returns null when no map opened, and the map without its panel when there is no second button to
// click, so callers have to check the panel themselves.
MapPopup* OpenMapWithCityPanel(HudLoop& game) {
    MapPopup::UnlockLevel(1, false);
    MapPopup* map = MapPopup::show();
    // Gives the map time to open before one of its buttons is clicked.
    game.RunSeconds(0.5);
    if (map && map->mapButtons.size() > 1) map->mapButtons[1]->OnClicked();
    return map;
}

// The table is built on the first call and then shared by the tests. Its functions capture
// nothing, so no entry holds on to a game that has ended.
const std::vector<PopupCase>& Popups() {
    static const std::vector<PopupCase> popups = {
        {"dock",
         [](HudLoop& g) { g.hud->itemUpgradePopup->ShowPopup(nullptr, g.Docks()[0], g.Docks()[0]->isLeft); },
         [](HudLoop& g) { return PartRect(g, "DockPopup"); },
         [](HudLoop& g) { return g.hud->itemUpgradePopup->gameObject()->activeSelf(); }},
        {"locked dock",
         [](HudLoop& g) { g.hud->itemUpgradePopup->ShowPopup(nullptr, g.Docks()[1], g.Docks()[1]->isLeft); },
         [](HudLoop& g) { return PartRect(g, "DockPopup"); },
         [](HudLoop& g) { return g.hud->itemUpgradePopup->gameObject()->activeSelf(); }},
        {"upgrades", [](HudLoop& g) { g.hud->upgradesPopup->ShowPopup(); },
         [](HudLoop& g) { return PartRect(g, "UpgradesPopup/Inside"); },
         [](HudLoop& g) { return g.hud->upgradesPopup->gameObject()->activeSelf(); }},
        {"boosters", [](HudLoop& g) { g.hud->boostersPopup->ShowPopup(); },
         [](HudLoop& g) { return PartRect(g, "BoostersPopup/Inside"); },
         [](HudLoop& g) { return g.hud->boostersPopup->gameObject()->activeSelf(); }},
        {"key", [](HudLoop& g) { g.hud->milestoneBar->nextLevelPopup->ShowPopup(); },
         [](HudLoop& g) { return PartRect(g, "ConstructionPopup/Inside"); },
         [](HudLoop& g) { return g.hud->milestoneBar->nextLevelPopup->gameObject()->activeSelf(); }},
        {"settings", [](HudLoop&) { SettingsPopup::show(); },
         [](HudLoop& g) { return g.engine.FindObjectOfType<SettingsPopup>()->insideBgr.get(); },
         [](HudLoop& g) { return g.engine.FindObjectOfType<SettingsPopup>() != nullptr; }},
        {"city panel", [](HudLoop& g) { OpenMapWithCityPanel(g); },
         [](HudLoop&) {
             // Current() is null while no map is up, and this line does not check for it; the
             // tests ask whether the popup is open first.
             return MapPopup::Current()->mapButtonPopup->gameObject()->GetComponent<engine::RectTransform>();
         },
         [](HudLoop&) { return MapPopup::Current() && MapPopup::Current()->mapButtonPopup->isShowing(); }},
        {"mascot", [](HudLoop& g) { g.hud->movableBoosterPopup->ShowPopup(nullptr, nullptr); },
         [](HudLoop& g) { return PartRect(g, "MovableBoosterPopup/Inside"); },
         [](HudLoop& g) { return g.hud->movableBoosterPopup->gameObject()->activeSelf(); }},
        {"parking assistant", [](HudLoop& g) { g.hud->parkingAssistantPopup->ShowPopup(nullptr); },
         [](HudLoop& g) { return PartRect(g, "ParkingAssistantPopup/Inside"); },
         [](HudLoop& g) { return g.hud->parkingAssistantPopup->gameObject()->activeSelf(); }},
        {"money bag", [](HudLoop& g) { g.hud->moneyBagPopup->ShowPopup(nullptr); },
         [](HudLoop& g) { return PartRect(g, "MoneyBagPopup/Inside"); },
         [](HudLoop& g) { return g.hud->moneyBagPopup->gameObject()->activeSelf(); }},
    };
    return popups;
}

// Compares edge by edge. With the outer edge at 0, an inner edge at -0.5 still passes and one at
// -1.5 does not.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    const float slack = 1.0f; // a pixel of rounding
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max().x <= outer.max().x + slack && inner.max().y <= outer.max().y + slack;
}

std::string Describe(const engine::Rect& r) {
    return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + "] - [" +
           std::to_string(r.max().x) + ", " + std::to_string(r.max().y) + "]";
}

TEST(ModalPopup, EveryPopupLiesWhollyInsideTheSafeAreaAtEveryScreenSize) {
    for (const ScreenCase& screen : kScreens)
        for (const PopupCase& popup : Popups()) {
            SCOPED_TRACE(std::string(screen.name) + ", " + popup.name);
            // Each pair of screen and popup gets its own game, so nothing stays open from the case
            // before.
            PopupGame game(screen.width, screen.height, screen.insets);
            popup.open(game);
            game.RunSeconds(1.0); // opened and settled
            // Without this check a popup that never opened could pass on the rectangle of its
            // hidden panel.
            ASSERT_TRUE(popup.open_(game));
            const engine::Rect safe = game.engine.screen().safeArea();
            const engine::Rect panel = popup.panel(game)->screenRect();
            EXPECT_TRUE(Inside(panel, safe)) << Describe(panel) << " outside " << Describe(safe);
        }
}

// A point of the safe area away from the panel (and from the parts of its popup that are no panel).
glm::vec2 Beside(const engine::Rect& panel, const engine::Rect& safe) {
    // The four corners, moved 6 pixels inwards and tried in turn. For a safe area of 540 by 960
    // starting at zero they are (6, 6), (534, 6), (6, 954) and (534, 954), and the first one off
    // the panel is taken.
    const glm::vec2 candidates[] = {{safe.min.x + 6.0f, safe.min.y + 6.0f},
                                    {safe.max().x - 6.0f, safe.min.y + 6.0f},
                                    {safe.min.x + 6.0f, safe.max().y - 6.0f},
                                    {safe.max().x - 6.0f, safe.max().y - 6.0f}};
    for (glm::vec2 at : candidates)
        if (!panel.Contains(at)) return at;
    // Recording a failure does not leave the function, so a point still has to be returned.
    ADD_FAILURE() << "the panel covers the whole screen";
    return {};
}

TEST(ModalPopup, ATapOnTheDimmerClosesAPopupThatHasACloseButtonAndATapOnItsPanelDoesNot) {
    for (const PopupCase& popup : Popups()) {
        SCOPED_TRACE(popup.name);
        PopupGame game;
        popup.open(game);
        game.RunSeconds(1.0);
        ASSERT_TRUE(popup.open_(game));
        // Measured once, before any tap: if the first tap wrongly closed the popup, asking for the
        // panel again could follow a null pointer.
        const engine::Rect panel = popup.panel(game)->screenRect();
        game.TapScreen(panel.min + glm::vec2(4.0f, 4.0f)); // the panel's corner: no button there
        // A closing popup can stay active until its tween ends, so the state is read only after a
        // second. The tap on the panel has to come first, as the one beside it ends the case.
        game.RunSeconds(1.0);
        EXPECT_TRUE(popup.open_(game)) << "a tap on the panel keeps it";
        game.TapScreen(Beside(panel, game.engine.screen().safeArea()));
        game.RunSeconds(1.0);
        EXPECT_FALSE(popup.open_(game)) << "a tap beside the panel closes it";
    }
}

TEST(ModalPopup, APopupWithoutACloseButtonStaysOnATapBesideItAndOnTheBackKey) {
    PopupGame game;
    MilestonePopup* gift = game.hud->milestoneBar->milestonePopup;
    // Shown directly instead of by deliveries; the level must have at least one milestone for
    // front() to be valid.
    gift->ShowPopup(game.playfield()->LevelData()->_milestoneContainer->Milestones().front());
    game.RunSeconds(1.0);
    ASSERT_TRUE(gift->gameObject()->activeSelf());
    game.TapScreen({10.0f, 10.0f});
    game.RunSeconds(1.0);
    EXPECT_TRUE(gift->gameObject()->activeSelf()) << "a gift is claimed, not dismissed";
    // Refused is a different answer from NothingOpen: a popup was on top and kept itself open.
    EXPECT_EQ(ModalPopup::PressBack(), BackPress::Refused);
    game.RunSeconds(1.0);
    EXPECT_TRUE(gift->gameObject()->activeSelf());
}

TEST(ModalPopup, TheBackKeyClosesThePopupOnTopFirstAndOnlyThenLeaves) {
    PopupGame game;
    EXPECT_EQ(ModalPopup::PressBack(), BackPress::NothingOpen);

    game.hud->upgradesPopup->ShowPopup();
    // Opened second, so it lies on top and must be the first to go.
    SettingsPopup::show();
    game.RunSeconds(0.6);
    EXPECT_EQ(ModalPopup::OpenPopups().size(), 2u);
    EXPECT_EQ(ModalPopup::PressBack(), BackPress::Closed);
    // Each closing gets its time before the next press, so that every press meets a settled stack.
    game.RunSeconds(0.6);
    EXPECT_EQ(game.engine.FindObjectOfType<SettingsPopup>(), nullptr) << "the settings, opened last, first";
    EXPECT_TRUE(game.hud->upgradesPopup->isShowing());
    EXPECT_EQ(ModalPopup::PressBack(), BackPress::Closed);
    game.RunSeconds(0.6);
    EXPECT_FALSE(game.hud->upgradesPopup->gameObject()->activeSelf());

    // The city panel lies over the map: it goes first, then the map.
    MapPopup* map = OpenMapWithCityPanel(game);
    game.RunSeconds(0.6);
    // The helper may return null or a map without its panel, and the lines below use the pointer
    // directly.
    ASSERT_TRUE(map && map->mapButtonPopup->isShowing());
    EXPECT_EQ(ModalPopup::PressBack(), BackPress::Closed);
    game.RunSeconds(0.6);
    // The map pointer is still valid because only the panel has closed. The next press removes the
    // map itself, so from there on the checks ask Current() instead.
    EXPECT_FALSE(map->mapButtonPopup->isShowing());
    ASSERT_NE(MapPopup::Current(), nullptr);
    EXPECT_EQ(ModalPopup::PressBack(), BackPress::Closed);
    game.RunSeconds(0.6);
    EXPECT_EQ(MapPopup::Current(), nullptr);
    // The same answer as at the start: no closed popup may stay behind in the stack.
    EXPECT_EQ(ModalPopup::PressBack(), BackPress::NothingOpen);
}

} // namespace
