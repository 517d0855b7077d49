#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

namespace Kiln::FTUE::Utils {

// A hand cursor for screen recordings: a widget that sits under the pointer and squeezes on every press.
// The renderer draws it as any widget; ScreenPosition() is where its pivot is.
class RecordingHand : public engine::Component {
public:
    float clickedScale = 0.7f;
    float clickedWait = 0.1f; // seconds of game time for each half of the squeeze
    glm::vec3 offset{0.0f};   // screen pixels added to the pointer position

    // The hand's point sits this far below its pivot, so the fingertip is what touches.
    static constexpr float FingerDrop = 45.0f;

    glm::vec2 ScreenPosition() const;
    bool Clicking() const { return clickRoutine.running(); }

    void Start() override;
    void Update() override;

private:
    engine::Routine Click();

    engine::Ref<engine::RectTransform> rect;
    engine::RoutineHandle clickRoutine;
};

} // namespace Kiln::FTUE::Utils
