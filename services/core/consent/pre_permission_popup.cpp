/*
 * Runs the popup from opening to destruction. Open stores the two answers' actions, scales the
 * panel in and only then connects the buttons; a press goes to Close, which scales the panel out,
 * runs the chosen action and destroys the object. Both pass their last step to Animate, which
 * calls it when the animation ends.
 */
#include "services/core/consent/pre_permission_popup.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/core/kiln_core.h"
#include "services/core/remote_config/remote_keys.h"

namespace Kiln::Core {

// An empty curve means f itself is the scale. The result is not clamped, so a curve may overshoot
// 1.
void TransformExtensions::ScaleWithCurve(engine::Transform& transform, float f,
                                         const std::function<float(float)>& curve) {
    const float s = curve ? curve(f) : f;
    transform.localScale = glm::vec3(s);
}

// Starts the panel at zero size so that it does not appear full-sized before Open's animation
// grows it.
void PrePermissionPopup::OnEnable() {
    if (_animParent) _animParent->localScale = glm::vec3(0.0f);
}

void PrePermissionPopup::OnDestroy() {
    // The button handlers capture this popup, so they must be disconnected before it goes away.
    DetachButtons();
    _noAction = nullptr;
    _yesAction = nullptr;
}

void PrePermissionPopup::Open(float duration, std::function<void()> noAction,
                              std::function<void()> yesAction) {
    _noAction = std::move(noAction);
    _yesAction = std::move(yesAction);
    auto& remote = KilnCore::RemoteConfigManager();
    // Remote text replaces the authored question only when the remote configuration is ready and
    // its text is not empty.
    if (remote.IsInitalized()) {
        const std::string content = remote.GetString(RemoteConfig::KilnRemoteKeys::PrePermissionContent, "");
        if (!content.empty()) {
            if (_text) _text->text = content;
            if (_tmpText) _tmpText->text = content;
        }
    }
    SetButtonsInteractable(false);
    _animDuration = duration;
    StartRoutine(Animate(duration, _openAnim, [this] {
        // Removes earlier subscriptions first, so opening a second time does not leave two
        // handlers on one button.
        DetachButtons();
        if (_noButton) _noToken = _noButton->onClick.Subscribe([this] { Close(_noAction); });
        if (_yesButton) _yesToken = _yesButton->onClick.Subscribe([this] { Close(_yesAction); });
        SetButtonsInteractable(true);
    }));
}

void PrePermissionPopup::Close(std::function<void()> callback) {
    if (_closing) return; // one answer only, even from a second press in the same frame
    _closing = true;
    SetButtonsInteractable(false);
    // Closing takes 0.66 of the opening time: 0.25 s becomes 0.165 s. The action runs before the
    // popup is destroyed, and as Close holds its own copy, clearing the members does not affect
    // it.
    StartRoutine(Animate(_animDuration * 0.66f, _closeAnim, [this, callback = std::move(callback)] {
        if (callback) callback();
        _noAction = nullptr;
        _yesAction = nullptr;
        engine::Engine::Current().Destroy(gameObject());
    }));
}

void PrePermissionPopup::SetButtonsInteractable(bool interactable) {
    if (_noButton) _noButton->interactable = interactable;
    if (_yesButton) _yesButton->interactable = interactable;
}

void PrePermissionPopup::DetachButtons() {
    if (_noButton && _noToken) _noButton->onClick.Unsubscribe(_noToken);
    if (_yesButton && _yesToken) _yesButton->onClick.Unsubscribe(_yesToken);
    // 0 stands for not subscribed, which makes a repeated call harmless.
    _noToken = _yesToken = 0;
}

// Example: 0.25 s with frames of 0.1 s draws f = 0, 0.4 and 0.8, then the final 1. A duration of 0
// skips the loop and goes straight to the final scale.
engine::Routine PrePermissionPopup::Animate(float duration, Curve curve, std::function<void()> then) {
    float t = 0.0f;
    while (t < duration) {
        if (_animParent) TransformExtensions::ScaleWithCurve(*_animParent, t / duration, curve);
        co_await engine::NextFrame();
        // Unscaled time is needed because the consent module sets timeScale to 0 while the popup
        // is open; scaled time would never advance the animation.
        t += static_cast<float>(engine::Engine::Current().time().unscaledDeltaTime);
    }
    // The loop rarely lands exactly on the end, so the last scale is set explicitly before the
    // follow-up step runs.
    if (_animParent) TransformExtensions::ScaleWithCurve(*_animParent, 1.0f, curve);
    if (then) then();
    engine::Engine::Current().log().Info("Callback called");
}

} // namespace Kiln::Core
