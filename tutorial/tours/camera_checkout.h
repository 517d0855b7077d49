#pragma once
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/ref.h"
#include "engine/core/scene_singleton.h"
#include "engine/tween/ease.h"
#include "tutorial/tours/camera_checkout_entry.h"

namespace engine {
class FollowCamera;
class GameObject;
class Transform;
} // namespace engine

namespace Kiln::FTUE {

// Camera tours: queued "checkouts", each panning the camera rig to a point or to a moving object,
// optionally zooming, staying a while; after the last the camera returns to what it normally follows.
// The rig follows a proxy object while a tour runs, rigidly; the rig's own damping and framing distance
// come back when the tour ends or is interrupted. Pans and zooms run on game time, stays at a point on
// real time.
class CameraCheckout : public SceneSingleton<CameraCheckout> {
public:
    static constexpr const char* ProxyName = "_cameraCheckout";

    float _defaultMoveDuration = 0.5f;    // a checkout's pan and return when it gives none
    float _defaultCameraDistance = 10.0f; // the rig's framing distance at rest

    // The rig and what it follows when no tour runs; the rest distance is the given one or the rig's
    // current. Ends a running tour as Interrupt does and starts over.
    void Set(engine::FollowCamera* vCam, engine::Transform* originalFollow,
             std::optional<float> defaultDistance = std::nullopt);
    void SetOriginalFollowTransform(engine::Transform* originalFollow);

    void Queue(const glm::vec3& position, float delay = 0.0f,
               std::optional<float> stayDuration = std::nullopt,
               std::optional<float> moveDuration = std::nullopt,
               std::optional<float> returnDuration = std::nullopt,
               std::optional<float> zoomAmount = std::nullopt, std::function<void()> finishCallback = {},
               std::function<void()> arriveCallback = {});
    // The same for an object, followed during the stay; the entry's Position is where it is now.
    void Queue(engine::Transform* target, float delay = 0.0f,
               std::optional<float> stayDuration = std::nullopt,
               std::optional<float> moveDuration = std::nullopt,
               std::optional<float> returnDuration = std::nullopt,
               std::optional<float> zoomAmount = std::nullopt, std::function<void()> finishCallback = {},
               std::function<void()> arriveCallback = {});

    // Ends the tour at once: the queue is emptied, the rig follows its own target again with its own
    // distance and damping (so it glides back by itself), and no callback of the cut-off stops runs.
    void Interrupt();

    bool Idle() const { return _onOriginalTransform; }
    std::size_t Queued() const { return checkOutList.size(); }
    engine::FollowCamera* Rig() const { return _virtualCam.get(); }
    engine::Transform* Proxy() const;

protected:
    void SingletonStarted() override;

private:
    CameraCheckoutEntry MakeEntry(float delay, std::optional<float> stayDuration,
                                  std::optional<float> moveDuration, std::optional<float> returnDuration,
                                  std::optional<float> zoomAmount, std::function<void()> finishCallback,
                                  std::function<void()> arriveCallback) const;
    void Restart();
    void EndTour();
    engine::Transform* MakeProxy();
    void TweenDistance(float to, float seconds, float delay, engine::Ease ease);
    engine::Routine Tour();
    engine::Routine PanToTarget(CameraCheckoutEntry entry);
    engine::Routine PanToPoint(CameraCheckoutEntry entry);
    engine::Routine ReturnHome(float seconds, std::function<void()> finish);

    engine::Ref<engine::FollowCamera> _virtualCam;
    engine::Ref<engine::Transform> _originalFollow;
    bool _distanceGiven = false;
    glm::vec3 _restDamping{1.0f};
    engine::Ref<engine::GameObject> _proxy;
    engine::RoutineHandle _checkoutCoroutine;
    std::deque<CameraCheckoutEntry> checkOutList;
    bool _onOriginalTransform = true;
};

} // namespace Kiln::FTUE
