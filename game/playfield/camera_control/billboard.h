#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

// Turns a world-space label to face the same way as the main camera, after everything moved this frame.
class Billboard : public engine::Component {
public:
    engine::Ref<engine::Transform> cam; // the main camera's transform, taken at start

    void Start() override;
    void LateUpdate() override;
};
