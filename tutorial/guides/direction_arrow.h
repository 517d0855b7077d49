#pragma once
#include "engine/core/ref.h"
#include "tutorial/guides/guide_base.h"

namespace Kiln::FTUE {

namespace Utils {
class SimpleFloat;
}

// An arrow at an origin that turns towards a distant target and hides once the target is near. Its bob
// grows with the distance, so it calms down as the player closes in. The renderer draws the floater while
// it is active, facing along the arrow's forward.
class DirectionArrow : public GuideBase {
public:
    engine::Ref<Utils::SimpleFloat> _floater; // authored: the visible, bobbing part
    float visibilityThreshold = 1.0f;         // world units over the ground (x and z)

    // Beyond this distance the bob is at full size; it grows linearly from 2 units up to here.
    static constexpr float FullBobDistance = 8.0f;

    void Init(engine::Transform* origin, engine::Transform* target) override;
    void Init(engine::Transform* origin, const glm::vec3& target) override;
    void Dispose() override;

    bool Visible() const;

private:
    void Aim();
    engine::Routine Follow();

    engine::RoutineHandle _update;
};

} // namespace Kiln::FTUE
