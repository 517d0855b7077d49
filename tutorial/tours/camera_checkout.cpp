/*
 * Runs queued camera stops one after another from a single long-lived routine. Queue appends
 * entries; at the end of a frame Tour takes the front one, points the rig at the proxy and waits
 * for a pan routine that moves the proxy, then either goes on to the next entry or lets ReturnHome
 * give the rig back. The rest state (follow, distance, damping) is what both ReturnHome and
 * EndTour restore, and _onOriginalTransform tells whether the rig currently has it. Set supplies
 * the rig; until then entries just wait in the queue.
 */
#include "tutorial/tours/camera_checkout.h"

#include <algorithm>

#include "engine/camera/follow_camera.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Kiln::FTUE {

namespace {
// The ease-in-out curve a followed pan runs along: flat at both ends.
float SmoothStep(float t) {
    // Cubic with f(0) = 0 and f(1) = 1: a quarter of the time gives 0.0625 * 2.5, about 0.16 of
    // the distance, and half the time gives exactly half.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Callbacks are optional, and invoking an empty std::function throws.
void Call(const std::function<void()>& callback) {
    if (callback) callback();
}
} // namespace

void CameraCheckout::Set(engine::FollowCamera* vCam, engine::Transform* originalFollow,
                         std::optional<float> defaultDistance) {
    // Must run before the members change: it gives the old rig its old follow, distance and
    // damping back. Entries still queued are kept and play on the new rig.
    EndTour();
    _virtualCam = vCam;
    _originalFollow = originalFollow;
    _distanceGiven = defaultDistance.has_value();
    if (defaultDistance)
        _defaultCameraDistance = *defaultDistance;
    else if (vCam)
        _defaultCameraDistance = vCam->cameraDistance;
    Restart();
}

void CameraCheckout::SetOriginalFollowTransform(engine::Transform* originalFollow) {
    // A running tour picks this up when it returns; an idle rig keeps its current follow, since
    // nothing is written to it here.
    _originalFollow = originalFollow;
}

void CameraCheckout::SingletonStarted() {
    if (!_virtualCam) return;
    // The rig's distance may have changed since Set, so it is read again, but not in mid-tour,
    // when it may be a zoomed value.
    if (!_distanceGiven && Idle()) _defaultCameraDistance = _virtualCam->cameraDistance;
    if (!_checkoutCoroutine.running()) Restart();
}

CameraCheckoutEntry
CameraCheckout::MakeEntry(float delay, std::optional<float> stayDuration, std::optional<float> moveDuration,
                          std::optional<float> returnDuration, std::optional<float> zoomAmount,
                          std::function<void()> finishCallback, std::function<void()> arriveCallback) const {
    CameraCheckoutEntry entry;
    entry.Delay = delay;
    entry.Duration = stayDuration;
    entry.ZoomAmount = zoomAmount;
    // The defaults are resolved at queueing time, so a later change of _defaultMoveDuration leaves
    // waiting entries as they are.
    entry.MoveDuration = moveDuration.value_or(_defaultMoveDuration);
    entry.ReturnDuration = returnDuration.value_or(_defaultMoveDuration);
    entry.FinishCallback = std::move(finishCallback);
    entry.ArriveCallback = std::move(arriveCallback);
    return entry;
}

void CameraCheckout::Queue(const glm::vec3& position, float delay, std::optional<float> stayDuration,
                           std::optional<float> moveDuration, std::optional<float> returnDuration,
                           std::optional<float> zoomAmount, std::function<void()> finishCallback,
                           std::function<void()> arriveCallback) {
    CameraCheckoutEntry entry = MakeEntry(delay, stayDuration, moveDuration, returnDuration, zoomAmount,
                                          std::move(finishCallback), std::move(arriveCallback));
    entry.Position = position;
    checkOutList.push_back(std::move(entry));
}

void CameraCheckout::Queue(engine::Transform* target, float delay, std::optional<float> stayDuration,
                           std::optional<float> moveDuration, std::optional<float> returnDuration,
                           std::optional<float> zoomAmount, std::function<void()> finishCallback,
                           std::function<void()> arriveCallback) {
    CameraCheckoutEntry entry = MakeEntry(delay, stayDuration, moveDuration, returnDuration, zoomAmount,
                                          std::move(finishCallback), std::move(arriveCallback));
    entry.Target = target;
    // This is the goal if Target is empty when the stop's turn comes; a null target gives a stop
    // at the origin.
    entry.Position = target ? target->position() : glm::vec3(0.0f);
    checkOutList.push_back(std::move(entry));
}

engine::Transform* CameraCheckout::Proxy() const {
    return _proxy ? _proxy->transform() : nullptr;
}

void CameraCheckout::Interrupt() {
    EndTour();
    checkOutList.clear();
    Restart();
}

void CameraCheckout::Restart() {
    StopAllRoutines();
    _checkoutCoroutine = StartRoutine(Tour());
}

// Hands the rig back as it was before the tour and forgets the tour's proxy.
void CameraCheckout::EndTour() {
    // Routines stop before the proxy is destroyed because PanToTarget keeps a raw pointer to it
    // across frames.
    StopAllRoutines();
    _checkoutCoroutine = {};
    // Zoom tweens carry this object as their target, so this ends them; a live one would overwrite
    // the distance restored below.
    engine::Tweens::Kill(this);
    if (_proxy) {
        engine::Tweens::Kill(_proxy->transform());
        engine::Engine::Current().Destroy(_proxy.get());
    }
    _proxy = nullptr;
    if (!_onOriginalTransform && _virtualCam) {
        _virtualCam->follow = _originalFollow;
        _virtualCam->cameraDistance = _defaultCameraDistance;
        _virtualCam->damping = _restDamping;
    }
    _onOriginalTransform = true;
}

engine::Transform* CameraCheckout::MakeProxy() {
    auto* proxy = engine::GameObject::Create(ProxyName);
    glm::vec3 start = _originalFollow ? _originalFollow->position() : glm::vec3(0.0f);
    // Works because Tour redirects the rig's follow after this call, so it still names what the
    // camera was on.
    if (!_originalFollow && _virtualCam && _virtualCam->follow) start = _virtualCam->follow->position();
    proxy->transform()->SetPosition(start);
    _proxy = proxy;
    return proxy->transform();
}

void CameraCheckout::TweenDistance(float to, float seconds, float delay, engine::Ease ease) {
    // The lambdas hold their own reference to the rig, so a tween stays with the rig it began on
    // even if _virtualCam is replaced.
    engine::Ref<engine::FollowCamera> rig = _virtualCam;
    engine::Tweens::To([rig] { return rig ? rig->cameraDistance : 0.0f; },
                       [rig](float value) {
                           if (rig) rig->cameraDistance = value;
                       },
                       to, seconds)
        .SetDelay(delay)
        .SetEase(ease)
        .SetTarget(this);
}

engine::Routine CameraCheckout::Tour() {
    _onOriginalTransform = true;
    for (;;) {
        // Waiting at the top makes every path round the loop yield; without it an empty queue
        // would spin forever.
        co_await engine::EndOfFrame();
        if (checkOutList.empty() || !_virtualCam) continue;
        CameraCheckoutEntry entry = std::move(checkOutList.front());
        checkOutList.pop_front();
        // Damping is saved on leaving rest and not at later stops, where it is already zero and
        // the real value would be lost.
        if (_onOriginalTransform) {
            _restDamping = _virtualCam->damping;
            _onOriginalTransform = false;
        }
        // The proxy's own easing is the motion; damping would make the camera lag behind it.
        _virtualCam->damping = glm::vec3(0.0f);
        // One proxy carries the whole tour, so each pan starts where the last one ended.
        engine::Transform* proxy = _proxy ? _proxy->transform() : MakeProxy();
        _virtualCam->follow = proxy;
        // Zoom is relative to the rest distance, so factors do not compound: at rest 10, a stop
        // with 0.5 goes to 5, and a following one without zoom goes back to 10.
        TweenDistance(_defaultCameraDistance * entry.ZoomAmount.value_or(1.0f), entry.MoveDuration,
                      entry.Delay, engine::Ease::InCubic);
        engine::RoutineHandle pan =
            entry.Target ? StartRoutine(PanToTarget(entry)) : StartRoutine(PanToPoint(entry));
        co_await pan;
        // Entries added during the pan or stay count too. The tour then moves straight on, and
        // this entry's ReturnDuration goes unused.
        if (!checkOutList.empty()) {
            Call(entry.FinishCallback);
            continue;
        }
        engine::RoutineHandle back = StartRoutine(ReturnHome(entry.ReturnDuration, entry.FinishCallback));
        co_await back;
    }
}

engine::Routine CameraCheckout::PanToTarget(CameraCheckoutEntry entry) {
    const engine::Time& time = engine::Engine::Current().time();
    co_await engine::WaitForSeconds(entry.Delay);
    // Fetched after the delay, as is the start position, so the pan begins from where the proxy is
    // by then.
    engine::Transform* proxy = Proxy();
    if (!proxy) co_return;
    const glm::vec3 start = proxy->position();
    glm::vec3 goal = entry.Position;
    // A MoveDuration of 0 skips the loop, and with it the division, and the proxy lands on the
    // goal at once.
    for (double t = 0.0; t < entry.MoveDuration; t += time.deltaTime) {
        // Re-aiming each frame lets the pan meet a moving object; once Target is empty, the last
        // goal seen stands.
        if (entry.Target) goal = entry.Target->position();
        proxy->SetPosition(start + (goal - start) * SmoothStep(static_cast<float>(t / entry.MoveDuration)));
        co_await engine::NextFrame();
    }
    // The loop ends without a step at exactly 1, so the remaining distance is closed here.
    if (entry.Target) goal = entry.Target->position();
    proxy->SetPosition(goal);
    Call(entry.ArriveCallback);
    const double stay = entry.Duration.value_or(0.0f);
    for (double t = 0.0; t < stay; t += time.deltaTime) {
        co_await engine::NextFrame();
        if (entry.Target) proxy->SetPosition(entry.Target->position());
    }
}

engine::Routine CameraCheckout::PanToPoint(CameraCheckoutEntry entry) {
    // The delay sits on the tween, matching the one given to the zoom, so both start together.
    engine::Tween move = engine::DOMove(Proxy(), entry.Position, entry.MoveDuration).SetDelay(entry.Delay);
    co_await move.WaitForCompletion();
    Call(entry.ArriveCallback);
    co_await engine::WaitForSecondsRealtime(entry.Duration.value_or(0.0f));
}

engine::Routine CameraCheckout::ReturnHome(float seconds, std::function<void()> finish) {
    TweenDistance(_defaultCameraDistance, seconds, 0.0f, engine::Ease::OutCubic);
    // Home is sampled once, when the return starts. With no original follow the proxy stays put
    // and just the distance eases back.
    const glm::vec3 home = _originalFollow ? _originalFollow->position()
                           : Proxy()       ? Proxy()->position()
                                           : glm::vec3(0.0f);
    engine::Tween move = engine::DOMove(Proxy(), home, seconds).SetEase(engine::Ease::InOutCubic);
    co_await move.WaitForCompletion();
    if (_proxy) engine::Engine::Current().Destroy(_proxy.get());
    _proxy = nullptr;
    if (_virtualCam) _virtualCam->follow = _originalFollow;
    // Runs while Idle() is still false and damping still zero; a stop queued from here is picked
    // up by Tour's next pass.
    Call(finish);
    if (_virtualCam) _virtualCam->damping = _restDamping;
    // Set after the damping is back, because the next stop saves the rig's damping when it finds
    // this flag true.
    _onOriginalTransform = true;
}

} // namespace Kiln::FTUE
