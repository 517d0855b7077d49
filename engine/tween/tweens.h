#pragma once
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/tween/tween.h"

namespace engine {

class Object;

// Entry points of the tween module; every call works on the current engine's tween manager.
// Defaults of a new tween: ease OutQuad, no delay, game time, one loop, no target.
class Tweens {
public:
    // Tweens the value behind getter/setter to endValue over `duration` seconds. The start value is read
    // when the delay is over. Colours are vec4; quaternions slerp.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                    glm::vec2 endValue, float duration);
    static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                    glm::vec3 endValue, float duration);
    static Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                    glm::vec4 endValue, float duration);
    static Tween To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                    glm::quat endValue, float duration);

    // Calls `callback` after `seconds` of game time (real time when `unscaled`); a killed call never runs.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

    // Kill returns how many live tweens it ended; with `complete` they jump to their end and complete.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillById(int id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static std::size_t ActiveCount();
};

} // namespace engine
