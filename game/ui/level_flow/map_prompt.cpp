/*
 * Decides in LateUpdate() from the current game data whether the map bubble should show, so it
 * needs no events from the level or the map. Wanted() gathers the conditions, and Show() runs only
 * when the answer differs from _shown. SetOff() mutes the prompt through a level number shared by
 * all prompts.
 */
#include "game/ui/level_flow/map_prompt.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/state/game_data.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/hud/hud_tutorial.h"
#include "game/ui/level_flow/map_popup.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/widgets/ui_find.h"
#include "game/ui/widgets/ui_layout.h"
#include "tutorial/guides/motion/simple_scale.h"

namespace {

int setOffFrom = -1; // the level number the player is leaving, -1 while staying
const bool setOffResetRegistered = (engine::RegisterStaticReset([] { setOffFrom = -1; }), true);

// The city the key in hand opened, if the player can go there now.
const MapItemData* OpenedCity() {
    const PackagingLevelData* level = HudGame::Level();
    const GameData* game = HudGame::Data();
    // The mute ends by itself: with setOffFrom 2 the prompt is silent while levelNo is 2 and can
    // speak again once levelNo is 3.
    if (!level || !game || !game->mapData || !level->isKeyCollected || game->levelNo == setOffFrom)
        return nullptr;
    const MapItemData* next = game->mapData->ItemAt(game->levelNo + 1);
    // A Purchased city still counts, as it may be bought but not yet entered.
    if (!next || (next->state != MapItemState::Unlocked && next->state != MapItemState::Purchased))
        return nullptr;
    return next;
}

} // namespace

// `mapButton` may be null; Wanted() then stays false. The bubble should be hidden in the layout,
// because _shown starts false and Show(false) is not called for a prompt that was never wanted.
MapPrompt* MapPrompt::Create(engine::Transform* parent, engine::Button* mapButton) {
    engine::GameObject* go = UiLayout::Instantiate(TemplateName, parent);
    if (!go) return nullptr;
    auto* prompt = go->AddComponent<MapPrompt>();
    prompt->bubble = ui_find::Object(go, "Bubble");
    prompt->text = ui_find::Get<engine::Text>(go, "Bubble/Text");
    prompt->mapButton = mapButton;
    if (auto* button = ui_find::Get<engine::Button>(go, "Bubble"))
        button->onClick.Subscribe([] { MapPopup::show(); });
    return prompt;
}

void MapPrompt::SetOff() {
    if (const GameData* game = HudGame::Data()) setOffFrom = game->levelNo;
}

bool MapPrompt::Wanted() const {
    if (!OpenedCity() || MapPopup::Current()) return false;
    if (!mapButton || !mapButton->gameObject()->activeInHierarchy()) return false;
    // While a tutorial leads the player, its own map step shows the way.
    return !HudTutorial::Leading();
}

void MapPrompt::LateUpdate() {
    const bool wanted = Wanted();
    if (wanted != _shown) Show(wanted);
}

void MapPrompt::Show(bool shown) {
    using Kiln::FTUE::Utils::SimpleScale;
    _shown = shown;
    if (bubble) bubble->SetActive(shown);
    // The text is written only on showing, so it keeps the city name it had at that moment.
    if (shown && text)
        if (const MapItemData* city = OpenedCity()) text->text = city->name + " unlocked! Open the map";
    // Testing _pulse keeps a second pulse off the button.
    if (shown && mapButton && !_pulse) {
        _pulse = mapButton->gameObject()->AddComponent<SimpleScale>();
    } else if (!shown && _pulse) {
        engine::Engine::Current().Destroy(_pulse.get());
        // _pulse is set only when there is a map button, so the button needs no test here.
        SimpleScale::Settle(*mapButton->gameObject());
        _pulse.reset();
    }
}
