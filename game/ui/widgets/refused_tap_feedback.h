#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace engine {
class Button;
class RectTransform;
} // namespace engine

// A tap on a button that is shown but cannot be used is answered: a short buzz and a sideways shake, so a
// player learns the button is off rather than that the tap was missed.
class RefusedTapFeedback : public engine::Component {
public:
    static constexpr const char* Sound = "UI/Refused";
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeUnits = 8.0f;

    // Listens to the button on its object; called right after the component is added.
    void Bind();
    bool shaking() const { return _shake.running(); }

    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refused();
    void Settle();
    engine::Routine ShakeRoutine();
    engine::Ref<engine::Button> _button;
    engine::RectTransform* _rect = nullptr;
    glm::vec2 _rest{0.0f};
    engine::RoutineHandle _shake;
    std::uint64_t _token = 0;
};
