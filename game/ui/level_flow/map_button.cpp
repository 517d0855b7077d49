/*
 * Draws one city of the map from its saved state and turns taps into actions. Bind must come
 * first, since Init fills the parts it found; Init can run again whenever the state changes, and
 * also starts or stops the pulse. A tap reads the state afresh from the shared record, then opens
 * the city's panel or closes the map.
 */
#include "game/ui/level_flow/map_button.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/map_data.h"
#include "game/ui/hud/hud_tutorial.h"
#include "game/ui/level_flow/map_button_popup.h"
#include "game/ui/level_flow/map_popup.h"
#include "game/ui/widgets/ui_find.h"

void MapButton::Bind() {
    engine::GameObject* root = gameObject();
    levelNoText = ui_find::Get<engine::Text>(root, "LevelNo");
    cityText = ui_find::Get<engine::Text>(root, "City");
    lockedImage = ui_find::Object(root, "Locked");
    lockImage = ui_find::Object(root, "Lock");
    currentImage = ui_find::Object(root, "Current");
    finishedImage = ui_find::Object(root, "Finished");
    buttonImage = root->GetComponent<engine::Image>();
    if (auto* button = root->GetComponent<engine::Button>())
        button->onClick.Subscribe([this] { OnClicked(); });
}

void MapButton::Init(int levelNo, MapItemData* data, MapPopup* mapPopup) {
    Data = data;
    _mapPopup = mapPopup;
    // The null record is already stored at this point, so taps do nothing, and the visuals stay as
    // they were.
    if (!data) return;
    const MapItemState state = data->state;
    if (levelNoText) {
        levelNoText->text = std::to_string(levelNo);
        levelNoText->gameObject()->SetActive(state != MapItemState::Finished);
    }
    if (cityText) cityText->text = data->name;
    if (buttonImage) buttonImage->color = state == MapItemState::Finished ? finishedColor : currentColor;
    const auto show = [](engine::GameObject* go, bool on) {
        if (go) go->SetActive(on);
    };
    show(lockedImage, state == MapItemState::Locked);
    show(lockImage, state == MapItemState::Locked || state == MapItemState::Unlocked);
    show(currentImage, state == MapItemState::Current || state == MapItemState::Purchased);
    show(finishedImage, state == MapItemState::Finished);
    if (state == MapItemState::Unlocked) {
        // Repeated Init calls for a city that is still unlocked leave the running pulse alone
        // instead of starting a second one.
        if (!_scaleLoop.running()) _scaleLoop = StartRoutine(ScaleLoop());
    } else {
        StopLoop();
    }
}

void MapButton::StopLoop() {
    if (_scaleLoop) StopRoutine(_scaleLoop);
    _scaleLoop = {};
    // Stopping the routine only prevents further tweens; the one in progress has to be killed
    // separately.
    engine::Tweens::Kill(transform());
}

engine::Routine MapButton::ScaleLoop() {
    for (;;) {
        engine::DOScale(transform(), 1.4f, 0.6f).SetEase(engine::Ease::OutSine);
        // The wait matches the tween length, so growing to 1.4 ends before shrinking to 1.0
        // begins, and a full pulse takes 1.2 s.
        co_await engine::WaitForSeconds(0.6);
        engine::DOScale(transform(), 1.0f, 0.6f).SetEase(engine::Ease::InSine);
        co_await engine::WaitForSeconds(0.6);
    }
}

void MapButton::OnClicked() {
    if (!Data || !_mapPopup) return;
    switch (Data->state) {
    case MapItemState::Unlocked:
    case MapItemState::Purchased:
        HudTutorial::SetData("map_popup_button_clicked", true);
        if (_mapPopup->mapButtonPopup) _mapPopup->mapButtonPopup->ShowPopup(this);
        break;
    case MapItemState::Current:
        _mapPopup->hideClass();
        break;
    // Locked and finished cities end up here and ignore the tap.
    default:
        break;
    }
}

// Only shrinks the lock picture. MapButtonPopup has already set the state to Purchased, and its
// 0.8 s wait leaves room for this 0.4 s tween.
void MapButton::Unlock() {
    if (lockImage) engine::DOScale(lockImage->transform(), 0.0f, 0.4f).SetEase(engine::Ease::InBack);
}
