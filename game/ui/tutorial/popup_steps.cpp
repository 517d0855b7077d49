// The two lessons that lead the player through popups: the global upgrades and the city map.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/state/current_game.h"
#include "game/state/lazy.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/level_flow/map_button.h"
#include "game/ui/level_flow/map_button_popup.h"
#include "game/ui/level_flow/map_popup.h"
#include "game/ui/tutorial/tutorial_flags.h"
#include "game/ui/tutorial/tutorial_steps.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "tutorial/focus/canvas_highlighter.h"
#include "tutorial/game_tutorials/tutorial_names.h"
#include "tutorial/guides/guide_base.h"
#include "tutorial/guides/tutorial_guides.h"

namespace {

using Kiln::FTUE::CanvasHighlighter;
using Kiln::FTUE::GuideBase;
using Kiln::FTUE::TutorialGuides;
namespace Names = TutorialNames;

constexpr float kShoutoutGap = 60.0f; // focus canvas units between a button's top and its bubble

engine::Log& PopupStepLog() {
    return engine::Engine::Current().log();
}

CanvasHighlighter& Highlighter() {
    return *CanvasHighlighter::Instance();
}

engine::RectTransform* RectOf(engine::Component* widget) {
    return widget ? widget->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// A bubble saying `text` with its arrow at a HUD button, placed once right over it (under it, pointing up,
// with no room above). Its place across is the button's own, in the focus canvas's units from the left
// edge, wherever the HUD puts the button.
engine::Ref<GuideBase> ShoutoutAt(engine::RectTransform* button, const std::string& text) {
    const engine::Canvas* focus = Highlighter().FocusCanvas();
    const float scale =
        focus && focus->transform()->localScale.x != 0.0f ? focus->transform()->localScale.x : 1.0f;
    const engine::Rect shown = button->screenRect();
    const float across = shown.center().x / scale;
    const float above = (shown.max().y - button->screenPosition().y) / scale + kShoutoutGap;
    return TutorialGuides::Instance()->AddUIShoutout(
        TutorialFlags::Owner(), glm::vec3(button->anchoredPosition, 0.0f), button, text, above, across,
        engine::TextAlignment::Center, true, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}

void Detach(const engine::Ref<GuideBase>& guide) {
    TutorialGuides::Instance()->DetachGuide(TutorialFlags::Owner(), guide.get());
}

// The row the lesson points at: the first one the money buys outright, else the first one a video buys (a
// video may not be available; a plain purchase always is). The lesson begins when any upgrade is
// affordable (or a video offer is), and its cover leaves nothing else to press; so with no row to buy at
// all there is none, and the lesson lets go rather than hold the cover over the game for good.
engine::RectTransform* RowToBuy(const MainHud& hud) {
    const UpgradePopup* popup = hud.upgradesPopup;
    if (!popup) return nullptr;
    for (UpgradeItem* row : popup->upgradeItems)
        if (row->upgradeButton && row->upgradeButton->IsInteractable()) return RectOf(row);
    for (UpgradeItem* row : popup->upgradeItems)
        if (row->rewardedUpgradeButton && row->rewardedUpgradeButton->IsInteractable()) return RectOf(row);
    return nullptr;
}

void ShowMapButton(MainHud* hud, bool shown) {
    if (hud && hud->mapButton) hud->mapButton->gameObject()->SetActive(shown);
}

} // namespace

void GameTutorialSteps::GlobalUpgradesTutorial(const Kiln::FTUE::ScriptedAction&) {
    if (_globalRoutine.running()) return;
    _globalRoutine = StartRoutine(GlobalUpgradesRoutine());
}

engine::Routine GameTutorialSteps::GlobalUpgradesRoutine() {
    co_await engine::WaitForSeconds(0.1);
    auto* hud = Lazy::mainHud.As<MainHud>();
    engine::Ref<engine::RectTransform> button = hud ? RectOf(hud->upgradesButton) : nullptr;
    if (!button) {
        PopupStepLog().Warning("[FTUE] {0} can't run: the HUD has no upgrades button.",
                               Names::GlobalTutorial);
        co_return;
    }
    const engine::Ref<GuideBase> shoutout = ShoutoutAt(button.get(), "Upgrades for the whole warehouse");
    Highlighter().HighlightElement(true, {button.get()});
    const auto opened = [] { return TutorialFlags::Get(Names::GlobalUpgradeIndicatorClicked); };
    co_await engine::WaitUntil(opened);

    Detach(shoutout);
    Highlighter().DropHighlight(button.get(), true);
    co_await engine::WaitForSeconds(0.4);
    hud = Lazy::mainHud.As<MainHud>();
    engine::Ref<engine::RectTransform> row = hud ? RowToBuy(*hud) : nullptr;
    if (!row) {
        PopupStepLog().Warning("[FTUE] {0}: the upgrades popup shows no row to buy.", Names::GlobalTutorial);
        Highlighter().DropAllHightlights(true);
        co_return;
    }
    Highlighter().HighlightElement(false, {row.get()});
    // The rewarded purchase is what the lesson waits for; where it is not offered (the first city) a
    // plain purchase, which already took the cover away, ends it too.
    const auto bought = [] {
        return TutorialFlags::Get(Names::GlobalUpgradeButtonRewardedClicked) ||
               TutorialFlags::Get(Names::GlobalUpgradeButtonClicked);
    };
    co_await engine::WaitUntil(bought);
    Highlighter().DropAllHightlights(true);
}

void GameTutorialSteps::MapTutorial(const Kiln::FTUE::ScriptedAction&) {
    if (_mapRoutine.running()) return;
    _mapRoutine = StartRoutine(MapRoutine());
}

engine::Routine GameTutorialSteps::MapRoutine() {
    TutorialFlags::Set(Names::MapEnabled, true);
    ShowMapButton(Lazy::mainHud.As<MainHud>(), true);
    co_await engine::WaitForSeconds(0.1);
    auto* hud = Lazy::mainHud.As<MainHud>();
    engine::Ref<engine::RectTransform> button = hud ? RectOf(hud->mapButton) : nullptr;
    if (!button) {
        PopupStepLog().Warning("[FTUE] {0} can't run: the HUD has no map button.", Names::MapTutorial);
        co_return;
    }
    const engine::Ref<GuideBase> shoutout = ShoutoutAt(button.get(), "Your key opens the next city");
    Highlighter().HighlightElement(false, {button.get()});
    const auto mapOpened = [] { return TutorialFlags::Get(Names::MapButtonClicked); };
    co_await engine::WaitUntil(mapOpened);

    Detach(shoutout);
    Highlighter().DropHighlight(button.get(), true);
    Highlighter().DropAllHightlights(true);
    // Shown again by the next level load (the map is open over it now).
    ShowMapButton(Lazy::mainHud.As<MainHud>(), false);
    MapPopup* map = MapPopup::Current();
    if (!map || map->mapButtons.size() < 2) {
        PopupStepLog().Warning("[FTUE] {0}: the map shows no next city.", Names::MapTutorial);
        co_return;
    }
    const engine::Ref<engine::RectTransform> city = RectOf(map->mapButtons[1]);
    Highlighter().HighlightElement(true, {city.get()});
    const auto cityPicked = [] { return TutorialFlags::Get(Names::MapPopupButtonClicked); };
    co_await engine::WaitUntil(cityPicked);

    Highlighter().DropHighlight(city.get(), true);
    map = MapPopup::Current();
    MapButtonPopup* panel = map ? map->mapButtonPopup : nullptr;
    const engine::Ref<engine::RectTransform> panelRect =
        panel ? (panel->insideRect ? panel->insideRect : RectOf(panel)) : nullptr;
    if (panelRect) Highlighter().HighlightElement(false, {panelRect.get()});
    const auto entered = [] { return TutorialFlags::Get(Names::NextLevelClicked); };
    co_await engine::WaitUntil(entered);
    Highlighter().DropAllHightlights(false);
}
