/*
 * Answers a refused press with a sound and a short sideways shake. Bind subscribes to the button's
 * onRefused, and each refusal starts ShakeRoutine from where the button rests. A second refusal or
 * a disable stops a running shake and settles x first.
 */
#include "game/ui/widgets/refused_tap_feedback.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/hud/hud_sounds.h"

void RefusedTapFeedback::Bind() {
    _button = gameObject()->GetComponent<engine::Button>();
    _rect = gameObject()->GetComponent<engine::RectTransform>();
    if (_button) _token = _button->onRefused.Subscribe([this] { Refused(); });
}

void RefusedTapFeedback::Refused() {
    HudSounds::Play(Sound);
    if (!_rect) return;
    if (_shake.running()) {
        StopRoutine(_shake);
        Settle();
    }
    // Read only after a running shake has settled; taken in mid-swing, the offset would become the
    // new resting place and the button would creep sideways.
    _rest = _rect->anchoredPosition;
    _shake = StartRoutine(ShakeRoutine());
}

// On real time: a popup may hold the game still.
engine::Routine RefusedTapFeedback::ShakeRoutine() {
    auto& time = engine::Engine::Current().time();
    const double start = time.unscaledTime;
    for (;;) {
        co_await engine::NextFrame();
        // Runs from 0 to 1 over kShakeSeconds. At t = 0.25 the offset below is 8 * 0.75 * sin(1.5
        // pi) = -6 units.
        const float t = static_cast<float>(time.unscaledTime - start) / kShakeSeconds;
        if (t >= 1.0f) break;
        // Three swings that die away.
        _rect->anchoredPosition.x = _rest.x + kShakeUnits * (1.0f - t) * std::sin(t * 6.0f * 3.14159265f);
    }
    Settle();
}

void RefusedTapFeedback::Settle() {
    if (_rect) _rect->anchoredPosition.x = _rest.x;
}

void RefusedTapFeedback::OnDisable() {
    if (!_shake.running()) return;
    StopRoutine(_shake);
    Settle();
}

void RefusedTapFeedback::OnDestroy() {
    if (_button && _token) _button->onRefused.Unsubscribe(_token);
    _token = 0;
}
