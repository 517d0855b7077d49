/*
 * Builds the tweens that move, scale, rotate, jump or turn a transform. Each DO function picks a
 * space and an end value and, unless the transform is null, hands a tween object to Add, which
 * sets its duration and target and registers it with the current engine's tween manager. From then
 * on the work is in two overrides: Begin captures the start and settles the end, and Apply writes
 * the value for the current progress. Begin must therefore run before the first Apply.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {

// Chooses which transform property is read and written. Scale ignores it, since Read and Write
// check the channel first and use localScale.
enum class Space { World, Local };
enum class Channel { Position, Scale };

// Axis mask for single-axis tweens: the other axes keep whatever they hold at each write.
constexpr glm::bvec3 kAllAxes{true, true, true};

// The target's liveness is checked before every write, so the raw transform pointer is safe here.
class Vec3TransformTween final : public detail::TweenCore {
public:
    Vec3TransformTween(Transform* t, Space space, Channel channel, glm::vec3 end, glm::bvec3 axes)
        : t_(t), space_(space), channel_(channel), end_(end), axes_(axes) {}

protected:
    // A relative tween is given an offset as its end, which becomes absolute here once the start
    // is known. This overwrites end_, so a second Begin on the same relative tween would add the
    // start again.
    void Begin() override {
        start_ = Read();
        if (relative) end_ = start_ + end_;
    }
    void Apply(float eased, float) override {
        const glm::vec3 value = start_ + (end_ - start_) * eased;
        // The current value is read again on each write, so a DOMoveX and a DOMoveY can run on one
        // transform without undoing each other. With start (1, 2, 3), a DOMoveX to 5 at eased 0.5
        // writes x = 3 and leaves y and z as they are now.
        glm::vec3 out = Read();
        for (int i = 0; i < 3; ++i)
            if (axes_[i]) out[i] = value[i];
        Write(out);
    }

private:
    glm::vec3 Read() const {
        if (channel_ == Channel::Scale) return t_->localScale;
        return space_ == Space::World ? t_->position() : t_->localPosition;
    }
    void Write(const glm::vec3& v) {
        if (channel_ == Channel::Scale)
            t_->localScale = v;
        else if (space_ == Space::World)
            t_->SetPosition(v);
        else
            t_->localPosition = v;
    }

    Transform* t_;
    Space space_;
    Channel channel_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
    glm::bvec3 axes_;
};

// Interpolates between two orientations in world or local space. The end is either given up front
// or, for a look-at, worked out in Begin.
class RotationTween final : public detail::TweenCore {
public:
    RotationTween(Transform* t, Space space, glm::quat end) : t_(t), space_(space), end_(end) {}
    // A look-at works out its end rotation from where the transform stands when the tween starts.
    static std::shared_ptr<RotationTween> LookAt(Transform* t, glm::vec3 worldTarget, glm::vec3 up) {
        // The identity end is a placeholder that Begin replaces.
        auto tween = std::make_shared<RotationTween>(t, Space::World, glm::quat(1, 0, 0, 0));
        tween->lookTarget_ = worldTarget;
        tween->lookUp_ = up;
        tween->isLookAt_ = true;
        return tween;
    }

protected:
    void Begin() override {
        start_ = Read();
        if (isLookAt_) {
            const glm::vec3 dir = lookTarget_ - t_->position();
            // A target within about 1e-6 units gives no usable direction, and normalizing it would
            // divide by nearly zero. The end is then the start, so the tween runs its full time
            // without turning. This branch comes before the relative one, so a look-at ignores
            // that flag.
            end_ = glm::dot(dir, dir) < 1e-12f ? start_ : glm::quatLookAtLH(glm::normalize(dir), lookUp_);
        } else if (relative) {
            // Multiplying on the right applies the offset about the transform's own axes, before
            // the start rotation.
            end_ = start_ * end_;
        }
    }
    void Apply(float eased, float) override {
        // slerp takes the shorter arc, so an end 350 degrees away is reached by turning 10 degrees
        // back, and a full 360 turns nothing. Normalizing removes the small length error of the
        // interpolation.
        const glm::quat q = glm::normalize(glm::slerp(start_, end_, eased));
        if (space_ == Space::World)
            t_->SetRotation(q);
        else
            t_->localRotation = q;
    }

private:
    glm::quat Read() const { return space_ == Space::World ? t_->rotation() : t_->localRotation; }

    Transform* t_;
    Space space_;
    glm::quat start_{1, 0, 0, 0};
    glm::quat end_;
    glm::vec3 lookTarget_{0.0f};
    glm::vec3 lookUp_{0, 1, 0};
    bool isLookAt_ = false;
};

// Moves along a straight line and adds hop height on Y, which is the parent's Y axis in local
// space.
class JumpTween final : public detail::TweenCore {
public:
    // A jump count of zero or less is treated as one hop.
    JumpTween(Transform* t, Space space, glm::vec3 end, float power, int jumps)
        : t_(t), space_(space), end_(end), power_(power), jumps_(std::max(1, jumps)) {}

protected:
    void Begin() override {
        start_ = space_ == Space::World ? t_->position() : t_->localPosition;
        if (relative) end_ = start_ + end_;
    }
    // The ground track follows the ease; each hop is a parabola over linear time, 0 at both ends.
    void Apply(float eased, float linear) override {
        glm::vec3 p = start_ + (end_ - start_) * eased;
        // The whole part of hops counts finished hops and the fraction u is the place within the
        // current one. With 3 jumps and power 2, linear 0.5 gives hops 1.5 and u 0.5, the top of
        // the second hop, at 2 * 4 * 0.5 * 0.5 = 2.
        const float hops = linear * static_cast<float>(jumps_);
        const float u = linear >= 1.0f ? 0.0f : hops - std::floor(hops);
        p.y += power_ * 4.0f * u * (1.0f - u);
        if (space_ == Space::World)
            t_->SetPosition(p);
        else
            t_->localPosition = p;
    }

private:
    Transform* t_;
    Space space_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
    float power_;
    int jumps_;
};

// The target must be set before the tween is handed over: it is what the liveness check and
// Tweens::Kill go by. A negative duration becomes 0.
Tween Add(Transform* t, std::shared_ptr<detail::TweenCore> core, float duration) {
    core->duration = std::max(0.0f, duration);
    core->SetTarget(t);
    return Engine::Current().tweens().Add(std::move(core));
}

Tween Vec3(Transform* t, Space space, Channel channel, glm::vec3 end, glm::bvec3 axes, float duration) {
    if (!t) return {};
    return Add(t, std::make_shared<Vec3TransformTween>(t, space, channel, end, axes), duration);
}

// The end is normalized because callers may pass any quaternion, and slerp expects unit length.
Tween Rotation(Transform* t, Space space, glm::quat end, float duration) {
    if (!t) return {};
    return Add(t, std::make_shared<RotationTween>(t, space, glm::normalize(end)), duration);
}

glm::quat FromEuler(glm::vec3 degrees) {
    return glm::quat(glm::radians(degrees)); // the same convention as Transform::SetEulerAngles
}

} // namespace

Tween DOMove(Transform* t, glm::vec3 p, float d) {
    return Vec3(t, Space::World, Channel::Position, p, kAllAxes, d);
}
// The zeros for the other axes are never written, as the mask leaves those axes out.
Tween DOMoveX(Transform* t, float x, float d) {
    return Vec3(t, Space::World, Channel::Position, {x, 0, 0}, {true, false, false}, d);
}
Tween DOMoveY(Transform* t, float y, float d) {
    return Vec3(t, Space::World, Channel::Position, {0, y, 0}, {false, true, false}, d);
}
Tween DOMoveZ(Transform* t, float z, float d) {
    return Vec3(t, Space::World, Channel::Position, {0, 0, z}, {false, false, true}, d);
}
Tween DOLocalMove(Transform* t, glm::vec3 p, float d) {
    return Vec3(t, Space::Local, Channel::Position, p, kAllAxes, d);
}
Tween DOLocalMoveX(Transform* t, float x, float d) {
    return Vec3(t, Space::Local, Channel::Position, {x, 0, 0}, {true, false, false}, d);
}
Tween DOLocalMoveY(Transform* t, float y, float d) {
    return Vec3(t, Space::Local, Channel::Position, {0, y, 0}, {false, true, false}, d);
}
Tween DOLocalMoveZ(Transform* t, float z, float d) {
    return Vec3(t, Space::Local, Channel::Position, {0, 0, z}, {false, false, true}, d);
}

Tween DORotate(Transform* t, glm::vec3 euler, float d) {
    return Rotation(t, Space::World, FromEuler(euler), d);
}
Tween DOLocalRotate(Transform* t, glm::vec3 euler, float d) {
    return Rotation(t, Space::Local, FromEuler(euler), d);
}
Tween DORotateQuaternion(Transform* t, glm::quat q, float d) {
    return Rotation(t, Space::World, q, d);
}
Tween DOLocalRotateQuaternion(Transform* t, glm::quat q, float d) {
    return Rotation(t, Space::Local, q, d);
}

// Scale exists only as a local value, so the Space argument has no effect in the scale tweens.
Tween DOScale(Transform* t, glm::vec3 s, float d) {
    return Vec3(t, Space::Local, Channel::Scale, s, kAllAxes, d);
}
Tween DOScale(Transform* t, float s, float d) {
    return Vec3(t, Space::Local, Channel::Scale, glm::vec3(s), kAllAxes, d);
}
Tween DOScaleX(Transform* t, float x, float d) {
    return Vec3(t, Space::Local, Channel::Scale, {x, 0, 0}, {true, false, false}, d);
}
Tween DOScaleY(Transform* t, float y, float d) {
    return Vec3(t, Space::Local, Channel::Scale, {0, y, 0}, {false, true, false}, d);
}
Tween DOScaleZ(Transform* t, float z, float d) {
    return Vec3(t, Space::Local, Channel::Scale, {0, 0, z}, {false, false, true}, d);
}

Tween DOJump(Transform* t, glm::vec3 end, float power, int jumps, float d) {
    if (!t) return {};
    return Add(t, std::make_shared<JumpTween>(t, Space::World, end, power, jumps), d);
}
Tween DOLocalJump(Transform* t, glm::vec3 end, float power, int jumps, float d) {
    if (!t) return {};
    return Add(t, std::make_shared<JumpTween>(t, Space::Local, end, power, jumps), d);
}

// The target is a fixed point, not an object to follow: the end rotation is computed once, in
// Begin, and later movement of the transform does not change it.
Tween DOLookAt(Transform* t, glm::vec3 target, float d, glm::vec3 up) {
    if (!t) return {};
    return Add(t, RotationTween::LookAt(t, target, up), d);
}

} // namespace engine
