/*
 * Each tick looks for one button to press and queues a tap at its centre through the engine's
 * input. Buttons inside lifted widgets come first; the upgrades popup's close button is tried only
 * when such a target was there on the last look and is gone now. After a tap the ticks just return
 * true until the pause is over.
 */
#include "game/sim/tutorial_follower.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit_test.h"
#include "game/state/lazy.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "game/ui/widgets/ui_find.h"
#include "tutorial/focus/canvas_highlighter.h"

namespace {

double RealNow() {
    return engine::Engine::Current().time().unscaledTime;
}

// Matches a case-sensitive part of the object's name, so "CloseButton" counts and "closeButton"
// does not.
bool IsCloseControl(const engine::Button& button) {
    return button.gameObject()->name().find("Close") != std::string::npos;
}

} // namespace

std::optional<glm::vec2> TutorialFollower::Target() {
    using Kiln::FTUE::CanvasHighlighter;
    // The flags are read before Instance(), so the highlighter is only asked for while it is
    // alive.
    if (!CanvasHighlighter::IsAwakened || CanvasHighlighter::IsDestroyed) return std::nullopt;
    for (const auto& lifted : CanvasHighlighter::Instance()->LiftedElements()) {
        engine::GameObject* widget = lifted.element->gameObject();
        if (!widget->activeInHierarchy()) continue;
        for (engine::Button* button : widget->GetComponentsInChildren<engine::Button>()) {
            if (!button->IsInteractable() || IsCloseControl(*button)) continue;
            auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
            if (!rect) continue;
            const glm::vec2 point = rect->screenRect().center();
            // Only what a finger there would reach: the button itself, not something drawn over it.
            if (engine::ButtonAt(point) == button) return point;
        }
    }
    return std::nullopt;
}

std::optional<glm::vec2> TutorialFollower::OpenUpgradesClose() {
    auto* hud = Lazy::mainHud.As<MainHud>();
    if (!hud || !hud->upgradesPopup || !hud->upgradesPopup->isShowing()) return std::nullopt;
    engine::GameObject* closeObject =
        ui_find::Optional(hud->gameObject(), "UpgradesPopup/Inside/CloseButton");
    auto* close = closeObject ? closeObject->GetComponent<engine::Button>() : nullptr;
    if (!close || !close->IsInteractable()) return std::nullopt;
    return close->gameObject()->GetComponent<engine::RectTransform>()->screenRect().center();
}

bool TutorialFollower::Tick(engine::Input& input) {
    if (RealNow() < _nextTime) return true;
    std::optional<glm::vec2> target = Target();
    const bool lifted = target.has_value();
    // _followed still holds the previous look's result here, so it must be updated after this
    // line. The close button gets one try; if it can't be pressed then, the follower lets it go.
    if (!lifted && _followed) target = OpenUpgradesClose();
    _followed = lifted;
    if (!target) return false;
    input.Tap(*target, _finger);
    ++_taps;
    // A tap at 10.0 s keeps Tick from looking again until 10.6 s.
    _nextTime = RealNow() + kThinkSeconds;
    return true;
}
