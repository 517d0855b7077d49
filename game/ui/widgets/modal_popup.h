#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
} // namespace engine

// What a press of the back key (Escape) did.
enum class BackPress {
    Closed,      // the topmost popup's close button was pressed
    Refused,     // a popup is open that only its own buttons close
    NothingOpen, // no popup: the back key leaves the game
};

// A popup the player can always leave and always see: a tap on its dimmer (the screen around its panel)
// presses its close button, the back key closes the topmost popup first, and its panel stays inside the
// safe area: a popup that covers the screen shrinks and moves its panel as needed, one placed beside what
// it is about (its own rectangle is the panel) is moved back inside.
class ModalPopup : public engine::Component {
public:
    static constexpr float kSafeMargin = 12.0f; // canvas units left free at the safe area's edges

    engine::Ref<engine::Button> closeButton;  // empty: the popup closes only through its own buttons
    engine::Ref<engine::RectTransform> panel; // kept on screen; empty: nothing is fitted
    engine::Ref<engine::GameObject> dimmer;   // catches taps around the panel

    // Wires the popup. Without a dimmer of its own, a popup covering the screen gets one: a clear layer
    // under its panel. A dimmer given (a sibling under a popup that does not cover the screen) is shown
    // while the popup is.
    void Init(engine::Button* close, engine::RectTransform* fittedPanel, engine::GameObject* ownDimmer);
    // Presses the close button as a player would; false when there is none or it is not interactable.
    bool Close();

    // Every popup open now, the one drawn on top last.
    static std::vector<ModalPopup*> OpenPopups();
    static BackPress PressBack();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void FitToSafeArea();
    void KeepInSafeArea();
    bool _coversScreen = false;
};
