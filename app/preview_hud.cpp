/*
 * Builds a small HUD in code: a canvas, a settings button with its label, and an object that plays
 * the music. Parents are created before their children, as each child is given its parent's
 * transform. A tap on the button plays a sound and opens the settings popup.
 */
#include "app/preview_hud.h"

#include "engine/core/game_object.h"
#include "engine/presentation/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/audio/kiln_audio_source.h"
#include "game/ui/audio/sound_clips.h"
#include "game/ui/settings/settings_popup.h"

void CreatePreviewHud() {
    // The name comes from SettingsPopup, so the canvas and the popup can't come to disagree about
    // it.
    auto* canvasObject = engine::GameObject::Create(SettingsPopup::ParentName);
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;
    canvasObject->AddComponent<engine::RectTransform>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    // Sizes below are in units of a 1080x1920 screen, and 0.5 weighs width and height equally. A
    // 540x960 window shows everything at half size.
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;

    auto* buttonObject = engine::GameObject::Create("SettingsButton", canvasObject->transform());
    auto* rect = buttonObject->AddComponent<engine::RectTransform>();
    // Anchors and pivot all sit in the top-right corner, so the negative position moves the button
    // inwards. On a canvas 1080 wide it spans 790 to 1050.
    rect->anchorMin = rect->anchorMax = rect->pivot = {1.0f, 1.0f};
    rect->anchoredPosition = {-30.0f, -30.0f};
    rect->sizeDelta = {260.0f, 100.0f};
    buttonObject->AddComponent<engine::Image>()->color = {0.15f, 0.18f, 0.25f, 0.9f};
    buttonObject->AddComponent<engine::AudioSource>();
    auto* tapSound = buttonObject->AddComponent<KilnAudioSource>(false);
    // The callback holds a Ref instead of the raw pointer, so it can test whether the sound
    // component still exists; without it the popup opens silently.
    engine::Ref<KilnAudioSource> tapRef(tapSound);
    buttonObject->AddComponent<engine::Button>()->onClick.Subscribe([tapRef] {
        if (tapRef) tapRef->playOneShot(SoundClips::Tap);
        SettingsPopup::show();
    });
    auto* labelObject = engine::GameObject::Create("Label", buttonObject->transform());
    auto* labelRect = labelObject->AddComponent<engine::RectTransform>();
    // Anchors from corner to corner with no extra size make the label as large as the button,
    // whatever size that has.
    labelRect->anchorMin = {0.0f, 0.0f};
    labelRect->anchorMax = {1.0f, 1.0f};
    labelRect->sizeDelta = {0.0f, 0.0f};
    auto* label = labelObject->AddComponent<engine::Text>();
    label->text = "Settings";
    label->fontSize = 48.0f;
    label->alignment = engine::TextAlignment::Center;
    // The label covers the whole button, so it must let taps through to it.
    label->raycastTarget = false;

    auto* musicObject = engine::GameObject::Create("Music");
    auto* music = musicObject->AddComponent<engine::AudioSource>();
    music->clip = SoundClips::Music;
    music->loop = true;
    // Started last, once the source has its clip and is set to loop.
    musicObject->AddComponent<KilnAudioSource>(true)->fadePlay(1.0f);
}
