#pragma once
#include "engine/time/time.h"

namespace engine {

// Runs every live tween once per frame. Filled in by the tween module.
class TweenManager {
public:
    void Update(const Time& /*time*/) {}
};

} // namespace engine
