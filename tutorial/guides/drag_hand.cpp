/*
 * Plays an endless drag demonstration: Show steps through the phases, and each one has Animate
 * call a small placing function every frame. Positions are worked out in canvas units and turned
 * into screen pixels only at the end, through FocusScale. Both ends are read again on each frame,
 * so a moving camera or object shifts the hand in the middle of a phase.
 */
#include "tutorial/guides/drag_hand.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/focus/canvas_highlighter.h"
#include "tutorial/guides/shoutout.h"

namespace Kiln::FTUE {

namespace {
// Screen pixels per canvas unit. Falls back to 1 without a highlighter or canvas, or when the
// factor is not positive, so positions never collapse to zero.
float FocusScale() {
    CanvasHighlighter* highlighter = CanvasHighlighter::Instance();
    const engine::Canvas* canvas = highlighter ? highlighter->FocusCanvas() : nullptr;
    return canvas && canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
}
} // namespace

void DragHand::Init(engine::Transform* origin, engine::Transform* target) {
    GuideBase::Init(origin, target);
    // Remembers the position, so an origin destroyed later still leaves a place to start from.
    if (origin) originPosition = origin->position();
    if (!_update.running()) _update = StartRoutine(Show());
}

void DragHand::Init(engine::Transform* origin, const glm::vec3& target) {
    GuideBase::Init(origin, target);
    if (origin) originPosition = origin->position();
    if (!_update.running()) _update = StartRoutine(Show());
}

void DragHand::Dispose() {
    StopAllRoutines(); // the showing and the phase it is in
    _update = {};
    if (_hand) _hand->gameObject()->SetActive(false);
}

glm::vec2 DragHand::OriginCanvas() {
    if (attachedTransform) originPosition = attachedTransform->position();
    return glm::vec2(Shoutout::FromWorldPos(originPosition, startLift));
}

glm::vec2 DragHand::TargetCanvas() {
    return glm::vec2(Shoutout::FromWorldPos(TrackTarget(), 0.0f));
}

// Matches where the press ends, not where the hand appears: a canvas point at y 400 with a drop of
// 50 and a scale of 2 gives y 700 on screen.
glm::vec2 DragHand::StartScreen() {
    return (OriginCanvas() - glm::vec2(0.0f, pressDrop)) * FocusScale();
}

glm::vec2 DragHand::EndScreen() {
    return TargetCanvas() * FocusScale();
}

glm::vec2 DragHand::HandScreen() const {
    return _hand ? _hand->screenPosition() : glm::vec2(0.0f);
}

void DragHand::Place(glm::vec2 canvasPoint, float scale) {
    if (!_hand) return;
    _hand->SetScreenPosition(canvasPoint * FocusScale());
    _hand->transform()->localScale = glm::vec3(scale);
}

engine::Routine DragHand::Animate(float seconds, std::function<void(float)> step) {
    // Held by reference so that the loop sees the clock move on between frames.
    const engine::Time& time = engine::Engine::Current().time();
    const double begin = time.time;
    // With zero seconds the loop and its division are skipped, and the step runs once with 1.
    while (time.time - begin < seconds) {
        step(std::clamp(static_cast<float>((time.time - begin) / seconds), 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    // Frames rarely land exactly on the end, so this call makes sure the phase finishes in its
    // final pose.
    step(1.0f);
}

engine::Routine DragHand::Show() {
    if (CanvasHighlighter* highlighter = CanvasHighlighter::Instance())
        if (auto* own = gameObject()->GetComponent<engine::RectTransform>())
            own->SetParent(highlighter->FocusCanvas()->transform(), false);
    if (_hand) _hand->gameObject()->SetActive(false);
    _phase = Phase::Waiting;
    co_await engine::WaitForSeconds(startDelay);
    if (_hand) _hand->gameObject()->SetActive(true);
    const glm::vec2 press(0.0f, pressDrop);
    for (;;) {
        // Each phase runs as a child routine awaited through its handle, so no awaited temporary owns
        // anything (see WaitUntil).
        _phase = Phase::Appearing;
        // Growth takes 0.4 of the 0.75 seconds, so it is complete at about t 0.53; the hand then
        // rests at full size until the press.
        engine::RoutineHandle step = StartRoutine(Animate(AppearSeconds, [this](float t) {
            const float grow =
                engine::EvaluateEase(engine::Ease::OutBack, std::min(t * AppearSeconds / 0.4f, 1.0f));
            Place(OriginCanvas(), grow);
        }));
        co_await step;
        _phase = Phase::Pressing;
        // Ends pressDrop lower and at scale 0.8, the pose from which the drag starts, so there is
        // no jump between the phases.
        step = StartRoutine(Animate(PressSeconds, [this, press](float t) {
            const float e = engine::EvaluateEase(engine::Ease::InOutCubic, t);
            Place(OriginCanvas() - press * e, 1.0f - 0.2f * e);
        }));
        co_await step;
        _phase = Phase::Dragging;
        step = StartRoutine(Animate(DragSeconds, [this, press](float t) {
            const float e = engine::EvaluateEase(engine::Ease::InOutQuint, t);
            // Recomputed each frame rather than captured once, so the path bends with a moving
            // origin.
            const glm::vec2 from = OriginCanvas() - press;
            Place(from + (TargetCanvas() - from) * e, 0.8f);
        }));
        co_await step;
        _phase = Phase::Holding;
        step = StartRoutine(Animate(HoldSeconds, [this](float) { Place(TargetCanvas(), 0.8f); }));
        co_await step;
        _phase = Phase::Leaving;
        // Shrinks from 0.8 to nothing in the first 0.25 of 0.5 seconds; the remaining half is a
        // pause before the next showing.
        step = StartRoutine(Animate(LeaveSeconds, [this](float t) {
            const float e =
                engine::EvaluateEase(engine::Ease::OutQuint, std::min(t * LeaveSeconds / 0.25f, 1.0f));
            Place(TargetCanvas(), 0.8f * (1.0f - e));
        }));
        co_await step;
    }
}
} // namespace Kiln::FTUE
