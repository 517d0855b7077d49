/*
 * Runs the popup that hands out a city's key. Bind looks up the parts and remembers the authored
 * texts, ShowPopup subscribes to money changes and opens the panel, and RefreshUI recomputes the
 * whole view from the level, the game data and the money. A click marks the key as collected,
 * unlocks the next city, saves, starts the celebration and closes. The money subscription lasts
 * only while the popup is in use, so each way out goes through Unsubscribe.
 */
#include "game/ui/level_flow/construction_popup.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/presentation/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/current_game.h"
#include "game/state/game_data.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/hud/hud_tutorial.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/level_flow/key_celebration.h"
#include "game/ui/level_flow/level_progress.h"
#include "game/ui/level_flow/map_popup.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/widgets/price_tag.h"
#include "game/ui/widgets/ui_find.h"

void ConstructionPopup::Bind() {
    engine::GameObject* root = gameObject();
    insideRect = ui_find::Get<engine::RectTransform>(root, "Inside");
    titleText = ui_find::Get<engine::Text>(root, "Inside/Title");
    disableText = ui_find::Object(root, "Inside/DisableText");
    // Both authored texts are captured here, before RefreshUI writes over them. Binding again
    // later could store a replaced text as the authored one, and would subscribe the clicks twice.
    if (titleText) _completeTitle = titleText->text;
    if (auto* text = disableText ? disableText->GetComponent<engine::Text>() : nullptr)
        _moneyShortText = text->text;
    upgradeButton = ui_find::Get<engine::Button>(root, "Inside/CollectButton");
    nextLevelPriceText = ui_find::Get<engine::Text>(root, "Inside/Price");
    keyIcon = ui_find::Get<engine::Image>(root, "Inside/KeyIcon");
    checkImage = ui_find::Object(root, "Inside/CollectButton/Check");
    if (upgradeButton) upgradeButton->onClick.Subscribe([this] { NextLevelButtonClicked(); });
    if (auto* close = ui_find::Get<engine::Button>(root, "Inside/CloseButton"))
        close->onClick.Subscribe([this] { HidePopup(); });
}

void ConstructionPopup::OnDestroy() {
    Unsubscribe();
}

// Token 0 stands for no subscription, so this may be called repeatedly, as happens when a click
// unsubscribes and then calls HidePopup.
void ConstructionPopup::Unsubscribe() {
    if (_moneyToken) CurrentGame::CurrencyChanged.Unsubscribe(_moneyToken);
    _moneyToken = 0;
}

void ConstructionPopup::ShowPopup() {
    engine::GetHaptics().LightImpact();
    // Dropping the old subscription first matters when the popup is shown twice: the new token
    // would overwrite the old one, leaving a callback to this object that could no longer be
    // removed.
    Unsubscribe();
    _moneyToken = CurrentGame::CurrencyChanged.Subscribe([this](double, double) { RefreshUI(); });
    RefreshUI();
    OpenPanel();
}

bool ConstructionPopup::CheckNextLevelAvailable() const {
    PackagingLevelData* level = HudGame::Level();
    if (!level) return false;
    LevelProgress progress(*level);
    // A missing end milestone or one without rewards gives an amount of 0, so the money test then
    // passes with any balance that isn't negative.
    return progress.AllReached() &&
           CurrentGame::money() >= LevelProgress::RewardAmount(progress.EndMilestone());
}

void ConstructionPopup::RefreshUI() {
    PackagingLevelData* level = HudGame::Level();
    GameData* game = HudGame::Data();
    if (!level || !game) return;
    const MapItemData* next = game->mapData ? game->mapData->ItemAt(game->levelNo + 1) : nullptr;
    // The null test and the comparison together form the condition, so with no next city the icon
    // falls back to the silver key.
    if (keyIcon)
        keyIcon->sprite = next && next->PriceType == MapItemPriceType::Gold ? goldKeySprite : silverKeySprite;
    LevelProgress progress(*level);
    // Short of the price, it says by how much where "2K" against "2K" would not tell.
    PriceTag::Show(nextLevelPriceText, LevelProgress::RewardAmount(progress.EndMilestone()), true);
    const bool available = CheckNextLevelAvailable();
    // Money has to meet both the reward amount, through the availability check, and the level's
    // own price, so the higher of the two decides. A collected key keeps the button off.
    if (upgradeButton)
        upgradeButton->interactable =
            available && CurrentGame::money() >= level->nextLevelPrice && !level->isKeyCollected;
    // Before the last milestone the popup does not call the city complete: it says how far is left.
    const bool reached = progress.AllReached();
    const auto* end = progress.EndMilestone();
    // With the last milestone at 50 and 42 deliveries this gives 8; at 55 deliveries the
    // difference of -5 is clamped to 0.
    const int left = end ? std::max(0, end->Level() - level->totalDeliveries) : 0;
    if (titleText) titleText->text = reached ? _completeTitle : std::string("Not complete yet");
    if (disableText) {
        disableText->SetActive(!available);
        if (auto* text = disableText->GetComponent<engine::Text>())
            text->text =
                reached ? _moneyShortText : "Deliver " + std::to_string(left) + " more to complete the city";
    }
    if (checkImage) checkImage->SetActive(level->isKeyCollected);
}

void ConstructionPopup::NextLevelButtonClicked() {
    PackagingLevelData* level = HudGame::Level();
    GameData* game = HudGame::Data();
    // The collected flag ends a repeated click here, so a tap while the popup is closing can't
    // count a second key.
    if (!level || !game || level->isKeyCollected) return;
    if (!HudTutorial::Evaluate("map_enabled")) HudTutorial::Trigger("map_trigger");
    Unsubscribe();
    // The key, the unlocked city and the key count change together and are saved once, so a stop at any
    // moment keeps either none or all of them.
    level->isKeyCollected = true;
    const bool lastCity = !MapPopup::UnlockLevel(game->levelNo + 1, false);
    if (lastCity) {
        engine::Engine::Current().log().Info("[LEVEL] City {0} is the last one; its key opens no city.",
                                             game->levelNo);
    } else {
        ++game->keysCollected;
    }
    HudGame::Save();
    // With the key in hand the map button shows, whether or not a tutorial leads the player there.
    if (auto* hud = Lazy::mainHud.As<MainHud>(); hud && hud->mapButton && !lastCity)
        hud->mapButton->gameObject()->SetActive(true);
    // The level number counts from 0, so finishing the first city (0) doesn't open the map from
    // here, while finishing the second (1) does, if another city follows.
    if (game->levelNo >= 1 && !lastCity) MapPopup::show();
    // Comes after the map is shown, because Play moves the burst to the last sibling position at
    // that moment, and before HidePopup, so the key's place is read before closing starts.
    if (celebration) celebration->Play(keyIcon ? keyIcon->rectTransform() : nullptr);
    RefreshUI();
    HidePopup();
}

void ConstructionPopup::HidePopup() {
    // While a hide is already running, another close request is ignored.
    if (_hideRoutine.running()) return;
    Unsubscribe();
    ClosePanel();
}
