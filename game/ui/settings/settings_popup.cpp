/*
 * Opens the settings, flips the music, sound and vibration switches, and pauses the game
 * meanwhile. show() builds an instance from the template and calls showClass, which saves the time
 * scale in prevTimeScale and sets it to 0; hideClass puts the saved value back and destroys the
 * instance. The switch states live in KilnSounds and CurrentGame, so each new instance reads them
 * again on opening.
 */
#include "game/ui/settings/settings_popup.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/state/current_game.h"
#include "game/ui/audio/kiln_sounds.h"

namespace {
// Looks at root objects only, scene by scene; with several of the same name the first one found
// wins, and a nested object is not found.
engine::GameObject* FindRootObject(const std::string& name) {
    for (engine::Scene* scene : engine::Engine::Current().scenes().AllScenes())
        for (engine::GameObject* go : scene->GetRootGameObjects())
            if (go->name() == name) return go;
    return nullptr;
}
} // namespace

SettingsPopup* SettingsPopup::show() {
    SettingsPopup* popup = create();
    if (popup) popup->showClass();
    return popup;
}

SettingsPopup* SettingsPopup::create() {
    auto& engine = engine::Engine::Current();
    engine::GameObject* parent = FindRootObject(ParentName);
    if (!parent) {
        engine.log().Error("[SETTINGS] No \"{0}\" to open the settings under", ParentName);
        return nullptr;
    }
    engine::GameObject* instance = engine.resources().InstantiateTemplate(TemplateName, parent->transform());
    if (!instance) return nullptr;
    // Gives the instance the plain template name, whatever instantiation called it.
    instance->SetName(TemplateName);
    auto* popup = instance->GetComponent<SettingsPopup>();
    if (!popup) {
        engine.log().Error("[SETTINGS] The template \"{0}\" has no settings popup", TemplateName);
        // The half-built instance is removed so it does not stay under the canvas; the null popup
        // is then returned to the caller.
        engine.Destroy(instance);
    }
    return popup;
}

void SettingsPopup::RefreshSwitches() {
    setCheckBox(musicOnImage.get(), musicOffImage.get(), KilnSounds::musicState());
    setCheckBox(soundOnImage.get(), soundOffImage.get(), KilnSounds::fxState());
    setCheckBox(vibrateOnImage.get(), vibrateOffImage.get(), CurrentGame::vibrate());
}

void SettingsPopup::showClass() {
    RefreshSwitches();
    auto& time = engine::Engine::Current().time();
    // Must be read before the pause below. With the game at speed 2, this keeps 2, the scale drops
    // to 0, and closing writes 2 back.
    prevTimeScale = static_cast<float>(time.timeScale);
    time.timeScale = 0.0;
    if (engine::RectTransform* panel = insideBgr.get()) {
        panel->transform()->localScale = glm::vec3(0.9f);
        // SetUpdate(true) makes the tween ignore the time scale; on scaled time it would stand
        // still at 0.9, as the scale is now 0.
        engine::DOScale(panel->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

void SettingsPopup::hideClass() {
    if (_closing) return; // a second press while closing would restore the paused time scale
    _closing = true;
    engine::Ref<SettingsPopup> self(this);
    auto finish = [self] {
        // The popup can be destroyed while the closing tween runs; the Ref then stops the callback
        // from touching it.
        if (!self) return;
        engine::Engine::Current().time().timeScale = self->prevTimeScale;
        engine::Engine::Current().Destroy(self->gameObject());
    };
    // The game stays paused during the closing tween, as the time scale comes back only in finish.
    // Without a panel there is nothing to animate and finish runs at once.
    if (engine::RectTransform* panel = insideBgr.get())
        engine::DOScale(panel->transform(), 0.0f, 0.3f)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(true)
            .OnComplete(finish);
    else
        finish();
}

void SettingsPopup::setCheckBox(engine::GameObject* onImage, engine::GameObject* offImage, bool state) {
    if (onImage) onImage->SetActive(state);
    if (offImage) offImage->SetActive(!state);
}

void SettingsPopup::onMusicClick() {
    KilnSounds::SetMusicState(!KilnSounds::musicState());
    // The state is read back after the change, so the images show what is stored, not what was
    // asked for.
    setCheckBox(musicOnImage.get(), musicOffImage.get(), KilnSounds::musicState());
}

void SettingsPopup::onSoundClick() {
    KilnSounds::SetFxState(!KilnSounds::fxState());
    setCheckBox(soundOnImage.get(), soundOffImage.get(), KilnSounds::fxState());
}

void SettingsPopup::onVibrateClick() {
    CurrentGame::SetVibrate(!CurrentGame::vibrate());
    setCheckBox(vibrateOnImage.get(), vibrateOffImage.get(), CurrentGame::vibrate());
}
