#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

// The settings popup: music, sound effects and vibration switches. The game stands still while it is
// open (time scale 0; its own tweens run on real time) and resumes at the speed it had.
class SettingsPopup : public engine::Component {
public:
    static constexpr const char* TemplateName = "SettingsPopup";
    static constexpr const char* ParentName = "MainCanvas";

    // Authored: the inner panel and each switch's two images (one of a pair is shown).
    engine::Ref<engine::RectTransform> insideBgr;
    engine::Ref<engine::GameObject> musicOnImage, musicOffImage;
    engine::Ref<engine::GameObject> soundOnImage, soundOffImage;
    engine::Ref<engine::GameObject> vibrateOnImage, vibrateOffImage;
    float prevTimeScale = 1.0f;

    // Bound to the HUD's settings button: create() then showClass().
    static SettingsPopup* show();
    // The template under the object named "MainCanvas"; null (logged) when either is missing.
    static SettingsPopup* create();

    void showClass();
    void hideClass();
    static void setCheckBox(engine::GameObject* onImage, engine::GameObject* offImage, bool state);
    void onMusicClick();
    void onSoundClick();
    void onVibrateClick();

private:
    void RefreshSwitches();
    bool _closing = false;
};
