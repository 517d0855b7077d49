#pragma once
#include "engine/core/ref.h"
#include "tutorial/guides/guide_base.h"

namespace Kiln::FTUE {

namespace Utils {
class SimpleFloat;
}

// A bouncing arrow over a world position. Given a target object it stays over it every frame; given a
// point it is placed once. The renderer draws it at its floater's world position.
class PointerArrow : public GuideBase {
public:
    engine::Ref<Utils::SimpleFloat> _floater; // authored: the bobbing part
    float yOffset = 0.0f;                     // how far above the target the floater hangs

    void Init(engine::Transform* origin, engine::Transform* target) override;
    void Init(engine::Transform* origin, const glm::vec3& target) override;
    void Dispose() override;

    bool Following() const { return _update.running(); }

private:
    void RaiseFloater();
    engine::Routine Follow();

    engine::RoutineHandle _update;
};

} // namespace Kiln::FTUE
