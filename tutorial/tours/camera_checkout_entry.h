#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace Kiln::FTUE {

// One stop of a camera tour: a point, or an object followed while the camera stays.
struct CameraCheckoutEntry {
    engine::Ref<engine::Transform> Target; // empty: go to Position
    glm::vec3 Position{0.0f};
    float Delay = 0.0f;              // game seconds before the pan
    std::optional<float> Duration;   // seconds at the stop (absent: none)
    std::optional<float> ZoomAmount; // factor on the framing distance (absent: 1)
    std::function<void()> ArriveCallback;
    std::function<void()> FinishCallback; // when the next stop's pan begins, or, for the last, once back
    float MoveDuration = 0.5f;
    float ReturnDuration = 0.5f;
};

} // namespace Kiln::FTUE
