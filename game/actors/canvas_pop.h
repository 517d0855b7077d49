#pragma once
#include <glm/vec3.hpp>

namespace engine {
class Component;
}

// The pop-in / pop-out of the small world-space canvases above actors and stations.
// PopIn activates the canvas's object and grows it to `scale` (0.2 s, OutBack); PopOut shrinks it to
// zero (0.2 s, InBack) and deactivates it once shrunk. Both first kill whatever tweens its transform.
void PopIn(engine::Component& canvas, glm::vec3 scale);
void PopOut(engine::Component& canvas);
