/*
 * Spreads queued events over coming frames and turns the current frame's share into finger,
 * pointer and key state. The queue holds one list per frame; BeginFrame clears the one-frame
 * flags, takes the front list and passes its events in order to Deliver, which changes the state
 * and calls the UI router and finger events. The primary finger is the front of the finger list,
 * and the pointer follows it. Queries between two BeginFrame calls read what the last one left.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui_hit_test.h"

namespace engine {

void Input::Queue(std::size_t frameOffset, InputEvent event) {
    // Growing the queue fills skipped frames with empty lists, so an event at offset 3 on an empty
    // queue leaves three quiet frames before it.
    if (queue_.size() <= frameOffset) queue_.resize(frameOffset + 1);
    queue_[frameOffset].push_back(event);
}

void Input::PressKey(Key key) {
    Queue(0, {EventKind::KeyDown, -1, {}, key});
    Queue(1, {EventKind::KeyUp, -1, {}, key});
}

void Input::Tap(glm::vec2 screen, int index) {
    // Both events arrive in one BeginFrame and share its time, so age and travel are 0 and IsTap
    // accepts them under the default limits.
    Queue(0, {EventKind::Press, index, screen});
    Queue(0, {EventKind::Release, index, screen});
}

void Input::Drag(glm::vec2 from, glm::vec2 to, int frames, int index, bool release) {
    // At least one frame keeps the division below valid and gives a Move that reaches the end
    // point.
    frames = std::max(frames, 1);
    Queue(0, {EventKind::Press, index, from});
    for (int k = 1; k <= frames; ++k) {
        // With 4 frames from x = 0 to x = 100, the moves land on 25, 50, 75 and 100 at offsets 1
        // to 4, and the release at offset 5.
        const float t = static_cast<float>(k) / static_cast<float>(frames);
        Queue(static_cast<std::size_t>(k), {EventKind::Move, index, glm::mix(from, to, t)});
    }
    if (release) Queue(static_cast<std::size_t>(frames) + 1, {EventKind::Release, index, to});
}

void Input::BeginFrame() {
    const double now = Engine::HasCurrent() ? Engine::Current().time().unscaledTime : 0.0;
    // Cleared before the early return below, so a press or key flag lasts one frame even when
    // nothing follows it.
    pointerDown_ = pointerUp_ = false;
    keyDown_.fill(false);
    keyUp_.fill(false);
    for (Finger& f : fingers_) {
        // Must come before delivery: the moves of this frame then count in screenDelta.
        f.lastScreenPosition = f.screenPosition;
        f.age = now - f.startTime;
    }
    if (queue_.empty()) return;
    // Taken off first: handlers that queue more input reach the next frame.
    std::vector<InputEvent> events = std::move(queue_.front());
    queue_.pop_front();
    for (const InputEvent& e : events) {
        if (onDelivered) onDelivered(e);
        Deliver(e, now);
    }
    // Skipped when the queue was empty, so through quiet frames a held finger keeps its cached
    // answer.
    for (Finger& f : fingers_)
        f.ForgetOverGui();
}

bool Finger::IsOverGui() const {
    if (!overGuiKnown_) {
        isOverGui_ = IsScreenPointOverUi(screenPosition);
        overGuiKnown_ = true;
    }
    return isOverGui_;
}

void Input::Deliver(const InputEvent& e, double now) {
    switch (e.kind) {
    case EventKind::Press:
        OnPress(e.finger, e.position, now);
        break;
    case EventKind::Move:
        OnMove(e.finger, e.position);
        break;
    case EventKind::Release:
        OnRelease(e.finger, e, now);
        break;
    case EventKind::Hover:
        // While a finger is down the pointer belongs to it, so a hover is dropped.
        if (primary_ < 0) pointer_ = e.position;
        break;
    case EventKind::KeyDown:
        // A repeated KeyDown for a held key raises no second flag, and Key::Count is kept out
        // because it is one past the arrays' last slot.
        if (e.key != Key::Count && !keyHeld_[Slot(e.key)])
            keyDown_[Slot(e.key)] = keyHeld_[Slot(e.key)] = true;
        break;
    case EventKind::KeyUp:
        if (e.key != Key::Count && keyHeld_[Slot(e.key)]) {
            keyHeld_[Slot(e.key)] = false;
            keyUp_[Slot(e.key)] = true;
        }
        break;
    }
}

// The pointer leads into fingers_, so adding or erasing a finger invalidates it.
Finger* Input::Find(int index) {
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [index](const Finger& f) { return f.index == index; });
    return it == fingers_.end() ? nullptr : &*it;
}

void Input::RefreshPrimary() {
    primary_ = fingers_.empty() ? -1 : fingers_.front().index;
    // With no finger left the pointer stays where it was.
    if (primary_ >= 0) pointer_ = fingers_.front().screenPosition;
}

void Input::OnPress(int index, glm::vec2 screen, double now) {
    // A second press of a finger that is already down or refused changes nothing, so its start
    // point and time survive.
    if (Find(index) || std::find(ignored_.begin(), ignored_.end(), index) != ignored_.end()) return;
    if (!multiTouchEnabled && !fingers_.empty()) {
        ignored_.push_back(index);
        return;
    }
    Finger f;
    f.index = index;
    f.screenPosition = f.startScreenPosition = f.lastScreenPosition = screen;
    f.startTime = now;
    // One hit test serves both the finger's flag and the widget the press goes to.
    const Graphic* top = TopmostUiGraphic(screen);
    f.startedOverGui = top != nullptr;
    f.SetOverGui(f.startedOverGui);
    if (fingers_.empty()) pointerDown_ = true;
    fingers_.push_back(f);
    RefreshPrimary();
    router_.PointerDown(index, screen, top);
    onFingerDown.Invoke(Finger(f)); // a copy: handlers may feed more input
}

void Input::OnMove(int index, glm::vec2 screen) {
    Finger* f = Find(index);
    if (!f) return;
    f->screenPosition = screen;
    // Keeping the furthest distance means a finger that wanders off and comes back is still no
    // tap.
    f->maxTravel = std::max(f->maxTravel, glm::distance(screen, f->startScreenPosition));
    RefreshPrimary();
    router_.PointerMove(index, screen);
}

void Input::OnRelease(int index, const InputEvent& e, double now) {
    if (auto it = std::find(ignored_.begin(), ignored_.end(), index); it != ignored_.end()) {
        ignored_.erase(it);
        return;
    }
    Finger* found = Find(index);
    if (!found) return;
    // A release without a position ends at the finger's last known point.
    if (e.hasPosition) {
        found->screenPosition = e.position;
        found->maxTravel = std::max(found->maxTravel, glm::distance(e.position, found->startScreenPosition));
    }
    // Copied before the erase, which would leave `found` pointing at another finger or past the
    // end.
    Finger f = *found;
    f.age = now - f.startTime;
    f.SetOverGui(IsScreenPointOverUi(f.screenPosition));
    fingers_.erase(fingers_.begin() + (found - fingers_.data()));
    if (fingers_.empty()) {
        pointerUp_ = true;
        // RefreshPrimary leaves the pointer alone once the list is empty, so the lift point is
        // stored here.
        pointer_ = f.screenPosition;
    }
    RefreshPrimary();
    onFingerUp.Invoke(f);
    if (IsTap(f)) onFingerTap.Invoke(f);
    router_.PointerUp(index, f.screenPosition);
}

bool Input::IsTap(const Finger& f) const {
    constexpr double kFrameRounding = 1e-9; // 15 frames of 1/60 s add up to a hair over 0.25
    // The time limit is inclusive and the travel limit is not: by default 0.25 s passes, 20 pixels
    // does not.
    return f.age <= tapMaxSeconds + kFrameRounding && f.maxTravel < tapMaxTravelPixels;
}

bool Input::IsPointerOverUi() const {
    return IsScreenPointOverUi(pointer_);
}

// The pointers hold until a later BeginFrame adds or removes a finger, so they should not be
// stored across frames.
std::vector<const Finger*> Input::GetFingers(bool ignoreStartedOverGui) const {
    std::vector<const Finger*> out;
    for (const Finger& f : fingers_)
        if (!ignoreStartedOverGui || !f.startedOverGui) out.push_back(&f);
    return out;
}

glm::vec2 Input::GetScreenDelta(const std::vector<const Finger*>& fingers) {
    if (fingers.empty()) return glm::vec2(0.0f);
    glm::vec2 sum(0.0f);
    for (const Finger* f : fingers)
        sum += f->screenDelta();
    // Opposite movements cancel: (10, 0) and (-10, 0) average to zero.
    return sum / static_cast<float>(fingers.size());
}

} // namespace engine
