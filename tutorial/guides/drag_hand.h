#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "tutorial/guides/guide_base.h"

namespace engine {
class RectTransform;
}

namespace Kiln::FTUE {

// A hand on the focus canvas that shows a drag, over and over: it pops up over the origin, presses,
// drags to the target and lets go. Both ends are world points followed every frame, so the hand keeps
// to them while the camera moves. Given no origin object it starts from `originPosition`.
class DragHand : public GuideBase {
public:
    enum class Phase { Waiting, Appearing, Pressing, Dragging, Holding, Leaving };

    engine::Ref<engine::RectTransform> _hand; // authored: the hand widget, pivot on the fingertip
    glm::vec3 originPosition{0.0f};
    float startDelay = 1.5f;  // game seconds before the first showing
    float startLift = 150.0f; // canvas units above the origin where the hand appears
    float pressDrop = 50.0f;  // canvas units the press moves it down

    // Seconds of each phase of one showing.
    static constexpr float AppearSeconds = 0.75f;
    static constexpr float PressSeconds = 0.4f;
    static constexpr float DragSeconds = 1.4f;
    static constexpr float HoldSeconds = 0.5f;
    static constexpr float LeaveSeconds = 0.5f;

    void Init(engine::Transform* origin, engine::Transform* target) override;
    void Init(engine::Transform* origin, const glm::vec3& target) override;
    void Dispose() override;

    // What a renderer and a scripted player read, in screen pixels: where the drag starts (the press)
    // and ends (the release), where the hand is now, and which part of the showing runs.
    glm::vec2 StartScreen();
    glm::vec2 EndScreen();
    glm::vec2 HandScreen() const;
    Phase phase() const { return _phase; }

private:
    void Place(glm::vec2 canvasPoint, float scale);
    glm::vec2 OriginCanvas();
    glm::vec2 TargetCanvas();
    engine::Routine Show();
    // Runs `step` every frame for `seconds` of game time with the progress 0..1, ending on 1.
    engine::Routine Animate(float seconds, std::function<void(float)> step);

    engine::RoutineHandle _update;
    Phase _phase = Phase::Waiting;
};

} // namespace Kiln::FTUE
