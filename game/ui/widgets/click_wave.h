#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

// The ripple under every tap: it grows from the tapped point and fades.
class ClickWave : public engine::Component {
public:
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    float scaleAnimDuration = 0.5f; // seconds

    // Finds its parts; called by the template right after the component is added.
    void Bind();
    void SetAnim(glm::vec2 screenPosition);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine AnimRoutine();
    engine::RoutineHandle _anim;
    std::uint64_t _tapToken = 0;
};
