#include "game/ui/level_flow/map_button_popup.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/game_data.h"
#include "game/state/game_manager.h"
#include "game/state/game_manager_hooks.h"
#include "game/state/lazy.h"
#include "game/ui/hud/hud_sounds.h"
#include "game/ui/level_flow/map_button.h"
#include "game/ui/level_flow/map_popup.h"
#include "game/ui/level_flow/map_prompt.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/widgets/ui_find.h"

void MapButtonPopup::Bind() {
    openSound = HudSounds::MenuOpen;
    engine::GameObject* root = gameObject();
    levelText = ui_find::Get<engine::Text>(root, "Level");
    levelNameText = ui_find::Get<engine::Text>(root, "Name");
    buyButton = ui_find::Get<engine::Button>(root, "BuyButton");
    buttonText = ui_find::Get<engine::Text>(root, "BuyButton/Label");
    keyIcon = ui_find::Get<engine::Image>(root, "BuyButton/KeyIcon");
    panelArrowTransform = ui_find::Get<engine::RectTransform>(root, "Arrow");
    if (buyButton) buyButton->onClick.Subscribe([this] { BuyButtonClicked(); });
    closeButton = ui_find::Get<engine::Button>(root, "CloseButton");
    if (closeButton) closeButton->onClick.Subscribe([this] { HidePopup(); });
}

void MapButtonPopup::ShowPopup(MapButton* mapButton) {
    _mapButton = mapButton;
    RefreshUI();
    // The panel stands 100 units above the city it speaks for.
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    auto* cityRect = mapButton ? mapButton->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (rect && cityRect) {
        rect->SetScreenPosition(cityRect->screenPosition());
        rect->SetLocalPosition(rect->localPosition() + glm::vec2(0.0f, 100.0f));
    }
    OpenPanel();
    if (panelArrowTransform) { // the arrow slides out under the panel once it has grown
        engine::Tweens::Kill(panelArrowTransform);
        panelArrowTransform->anchoredPosition = glm::vec2(0.0f, panelArrowOffY);
        engine::DOAnchorPosY(panelArrowTransform, panelArrowOnY, appearTime / 2.0f).SetDelay(appearTime);
    }
}

void MapButtonPopup::RefreshUI() {
    RefreshBuyButtonInteractibility();
    const MapItemData* data = _mapButton ? _mapButton->Data : nullptr;
    if (!data) return;
    if (keyIcon)
        keyIcon->sprite = data->PriceType == MapItemPriceType::Gold ? goldKeySprite : silverKeySprite;
    if (levelNameText) levelNameText->text = data->name;
    if (levelText) levelText->text = "Level " + std::to_string(data->index + 1);
}

void MapButtonPopup::RefreshBuyButtonInteractibility() {
    const MapItemData* data = _mapButton ? _mapButton->Data : nullptr;
    GameData* game = HudGame::Data();
    if (closeButton) closeButton->interactable = !_entering;
    if (!data || !game || !buyButton) return;
    if (data->state == MapItemState::Purchased) {
        if (keyIcon) keyIcon->gameObject()->SetActive(false);
        if (buttonText) buttonText->text = "Play";
        buyButton->interactable = !_entering;
    } else if (data->state == MapItemState::Unlocked) {
        if (keyIcon) keyIcon->gameObject()->SetActive(true);
        if (buttonText) buttonText->text = std::to_string(data->price);
        buyButton->interactable = !_entering && game->keysCollected >= data->price;
    }
}

void MapButtonPopup::BuyButtonClicked() {
    MapItemData* data = _mapButton ? _mapButton->Data : nullptr;
    GameData* game = HudGame::Data();
    if (!data || !game || _entering) return;
    if (data->state == MapItemState::Purchased) {
        _entering = true;
        if (mapPopup) mapPopup->hideClass();
        EnterCity(data->index);
    } else if (data->state == MapItemState::Unlocked) {
        if (game->keysCollected < data->price) return;
        // The spent key and the bought city are saved together: a stop before the next city has loaded
        // finds the city bought ("Play"), never a key gone with nothing for it.
        --game->keysCollected;
        data->state = MapItemState::Purchased;
        HudGame::Save();
        _entering = true;
        StartRoutine(FinishRoutine(_mapButton, data->index));
    }
    if (mapPopup) mapPopup->RefreshMapStateUI();
    RefreshUI();
}

engine::Routine MapButtonPopup::FinishRoutine(MapButton* button, int cityIndex) {
    if (button) button->Unlock();
    co_await engine::WaitForSeconds(0.8);
    if (auto* highlights = GameManagerHooks::focusHighlights) highlights->DropAllHighlights(true);
    if (mapPopup) mapPopup->hideClass();
    EnterCity(cityIndex);
}

void MapButtonPopup::EnterCity(int cityIndex) {
    GameManager* manager = Lazy::gameManager.get();
    if (!manager) return;
    // A city whose level can't be read is not entered: the level number, the map and the save stay as
    // they are (the city stays bought), so the game never plays one city's data under another's number.
    if (cityIndex >= manager->levelCount() || !manager->GetLevelData(cityIndex)) {
        engine::Engine::Current().log().Error(
            "[LEVEL] City {0} has no level that can be read; the current level stays.", cityIndex);
        return;
    }
    // The level number moves on with the new city's data, once the celebration is over.
    MapPrompt::SetOff();
    manager->FinishLevel(cityIndex);
}

void MapButtonPopup::HidePopup() {
    // Once the city is being entered the panel stays until the level changes: closed now, it would stop
    // the entry with the key spent, and leave a tutorial's cover over nothing.
    if (_hideRoutine.running() || _entering) return;
    engine::Engine::Current().log().Info("HIDEEE");
    ClosePanel();
}
