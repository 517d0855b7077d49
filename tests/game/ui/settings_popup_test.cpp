/*
 * Opens the settings popup with its static show() and presses it with taps at screen positions,
 * then compares its on and off images with the stored settings. show() needs the main canvas and
 * the registered template, which the fixture sets up first. An open popup holds the engine's time
 * scale at 0 and gives the former value back on closing.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/presentation/haptics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/state/current_game.h"
#include "game/ui/audio/kiln_sounds.h"
#include "game/ui/settings/settings_popup.h"
#include "game/ui/settings/settings_popup_template.h"

namespace {

// The popup under a main canvas on a 1080 x 1920 screen, pressed through the player's input.
class SettingsPopupTest : public ::testing::Test {
protected:
    // The engine member already exists when this body runs, so objects can be created here. The
    // canvas carries the name the popup looks for as its parent.
    SettingsPopupTest() {
        engine.screen().width = 1080;
        engine.screen().height = 1920;
        auto* canvas = engine::GameObject::Create(SettingsPopup::ParentName);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        RegisterSettingsPopupTemplate();
    }
    // The extra frames let the press be handled before the caller checks its effect.
    void TapOn(engine::GameObject* image) {
        engine.input().Tap(image->GetComponent<engine::RectTransform>()->screenRect().center());
        Steps(3);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step();
    }
    engine::Engine engine;
};

TEST_F(SettingsPopupTest, SwitchesShowAndFlipTheStoredSettings) {
    // Sound starts off while music and vibration are on, so the popup has to read each setting
    // when it opens.
    KilnSounds::SetFxState(false);
    SettingsPopup* popup = SettingsPopup::show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject()->name(), "SettingsPopup");
    EXPECT_TRUE(popup->musicOnImage->activeSelf());
    EXPECT_FALSE(popup->soundOnImage->activeSelf());
    EXPECT_TRUE(popup->soundOffImage->activeSelf());
    EXPECT_TRUE(popup->vibrateOnImage->activeSelf());

    // The tap goes to the parent that holds both images, as the on image is hidden once the switch
    // flips.
    TapOn(popup->musicOnImage->transform()->parent()->gameObject());
    EXPECT_FALSE(KilnSounds::musicState());
    EXPECT_TRUE(popup->musicOffImage->activeSelf());
    EXPECT_FALSE(popup->musicOnImage->activeSelf());

    TapOn(popup->soundOffImage->transform()->parent()->gameObject());
    EXPECT_TRUE(KilnSounds::fxState());
    EXPECT_TRUE(popup->soundOnImage->activeSelf());

    TapOn(popup->vibrateOnImage->transform()->parent()->gameObject());
    EXPECT_FALSE(CurrentGame::vibrate());
    EXPECT_FALSE(engine::GetHaptics().enabled());
    EXPECT_TRUE(popup->vibrateOffImage->activeSelf());
}

TEST_F(SettingsPopupTest, TheGameStandsStillWhileOpenAndResumesAtItsSpeed) {
    // A speed other than 1 tells restoring the former value from merely resetting to normal.
    engine.time().timeScale = 2.0;
    SettingsPopup* popup = SettingsPopup::show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(engine.time().timeScale, 0.0);
    Steps(30); // the opening animation runs on real time
    EXPECT_NEAR(popup->insideBgr->transform()->localScale.x, 1.0f, 1e-4f);

    // Closing destroys the popup, so a raw pointer would dangle; the Ref turns false instead.
    engine::Ref<SettingsPopup> ref(popup);
    engine::GameObject* close = popup->insideBgr->transform()->Find("Close")->gameObject();
    TapOn(close);
    TapOn(close); // a second press while it closes changes nothing
    Steps(30);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.time().timeScale, 2.0);
}

TEST_F(SettingsPopupTest, WithoutTheMainCanvasNothingOpens) {
    // This newer engine is the one show() works on, and it has no canvas. The template is
    // registered again for it, so the canvas is all that is lacking.
    engine::Engine other;
    engine::LogCapture capture(other.log());
    RegisterSettingsPopupTemplate();
    EXPECT_EQ(SettingsPopup::show(), nullptr);
    EXPECT_TRUE(capture.Contains("MainCanvas"));
    // A popup that failed to open must not leave the game frozen.
    EXPECT_EQ(other.time().timeScale, 1.0);
}

} // namespace
