#pragma once
#include <array>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/ui_pointer_router.h"

namespace engine {

// The hardware keys the developer shortcuts and the designers' tools read.
enum class Key { Space, X, C, D, N, M, I, P, LeftArrow, RightArrow, LeftShift, F2, Count };

// One finger (or the mouse) touching the screen. Screen points are pixels, origin bottom-left, y up.
struct Finger {
    int index = 0;
    glm::vec2 screenPosition{0.0f};
    glm::vec2 startScreenPosition{0.0f};
    glm::vec2 lastScreenPosition{0.0f}; // where it was at the start of this frame
    double startTime = 0.0;             // unscaled seconds
    double age = 0.0;                   // unscaled seconds since it went down
    float maxTravel = 0.0f;             // furthest distance from the start, pixels
    bool startedOverGui = false;

    // Whether the interface covers the finger. A finger's own event carries the answer from just before
    // its handlers ran; a finger held down answers for where it is now, looked up when first asked after
    // a frame that delivered input, since most frames of a drag never ask.
    bool IsOverGui() const;
    void SetOverGui(bool over) {
        isOverGui_ = over;
        overGuiKnown_ = true;
    }
    void ForgetOverGui() { overGuiKnown_ = false; }
    glm::vec2 screenDelta() const { return screenPosition - lastScreenPosition; }

private:
    mutable bool isOverGui_ = false;
    mutable bool overGuiKnown_ = true;
};

// Pointer, finger and key input. Every source (the window, tests, bots) queues events; BeginFrame, the first
// step of each frame, delivers them in order: widget presses and clicks go through the UI router, and the
// finger events are raised: onFingerDown at a press; at a release onFingerUp, then onFingerTap when it was a
// tap, then the widget click. Handlers see each finger as it was when its event happened.
class Input {
public:
    // A tap is a press released within this much unscaled time...
    double tapMaxSeconds = 0.25;
    // ...whose finger never strayed this far from where it went down.
    float tapMaxTravelPixels = 20.0f;
    // Off: a press while another finger is down is ignored until it lifts, so only the first finger counts.
    bool multiTouchEnabled = true;

    // One queued event, as a source gives it.
    enum class EventKind { Press, Move, Release, Hover, KeyDown, KeyUp };
    struct InputEvent {
        EventKind kind;
        int finger = -1;
        glm::vec2 position{0.0f};
        Key key = Key::Count;
        bool hasPosition = true;
    };

    // Sees every event just before it is delivered, so a run's input can be recorded; Replay queues such an
    // event again for the next frame, where it was delivered in the recorded run.
    std::function<void(const InputEvent&)> onDelivered;
    void Replay(const InputEvent& event) { Queue(0, event); }

    Event<const Finger&> onFingerDown;
    Event<const Finger&> onFingerUp;
    Event<const Finger&> onFingerTap;

    void BeginFrame();

    // The pointer is the first finger while one is down, else the last hover position.
    glm::vec2 pointerPosition() const { return pointer_; }
    bool GetPointerDown() const { return pointerDown_; } // pressed this frame
    bool GetPointer() const { return primary_ >= 0; }    // held
    bool GetPointerUp() const { return pointerUp_; }     // released this frame
    bool IsPointerOverUi() const;

    bool GetKeyDown(Key key) const { return keyDown_[Slot(key)]; } // this frame only
    bool GetKey(Key key) const { return keyHeld_[Slot(key)]; }
    bool GetKeyUp(Key key) const { return keyUp_[Slot(key)]; }

    // The fingers down now, in the order they went down.
    std::vector<const Finger*> GetFingers(bool ignoreStartedOverGui = false) const;
    // The average movement of these fingers over this frame (zero for none).
    static glm::vec2 GetScreenDelta(const std::vector<const Finger*>& fingers);
    glm::vec2 screenDelta(bool ignoreStartedOverGui = false) const {
        return GetScreenDelta(GetFingers(ignoreStartedOverGui));
    }

    // Event sources. Each is queued and delivered at the next BeginFrame, like a player's touch.
    void PressFinger(int index, glm::vec2 screen) { Queue(0, {EventKind::Press, index, screen}); }
    void MoveFinger(int index, glm::vec2 screen) { Queue(0, {EventKind::Move, index, screen}); }
    void ReleaseFinger(int index) { Queue(0, {EventKind::Release, index, {}, Key::Count, false}); }
    void ReleaseFinger(int index, glm::vec2 screen) { Queue(0, {EventKind::Release, index, screen}); }
    void MovePointer(glm::vec2 screen) {
        Queue(0, {EventKind::Hover, -1, screen});
    } // a mouse with no button held
    void HoldKey(Key key) { Queue(0, {EventKind::KeyDown, -1, {}, key}); }
    void ReleaseKey(Key key) { Queue(0, {EventKind::KeyUp, -1, {}, key}); }
    // A key stroke: down next frame, up the frame after.
    void PressKey(Key key);
    // Press and release at one point within the next frame.
    void Tap(glm::vec2 screen, int index = 0);
    // Press at `from` next frame, move evenly to `to` over the following `frames` frames, and (when
    // `release`) lift the finger in the frame after that.
    void Drag(glm::vec2 from, glm::vec2 to, int frames, int index = 0, bool release = true);
    // Frames that still have queued events.
    std::size_t pendingFrames() const { return queue_.size(); }

    const std::vector<Finger>& fingers() const { return fingers_; }

private:
    static std::size_t Slot(Key key) { return static_cast<std::size_t>(key); }
    void Queue(std::size_t frameOffset, InputEvent event);
    void Deliver(const InputEvent& event, double now);
    void OnPress(int index, glm::vec2 screen, double now);
    void OnMove(int index, glm::vec2 screen);
    void OnRelease(int index, const InputEvent& event, double now);
    Finger* Find(int index);
    bool IsTap(const Finger& finger) const;
    void RefreshPrimary();

    std::deque<std::vector<InputEvent>> queue_; // front = the next frame's events
    std::vector<Finger> fingers_;
    std::vector<int> ignored_; // presses refused while multi-touch is off, until they lift
    UiPointerRouter router_;
    glm::vec2 pointer_{0.0f};
    int primary_ = -1;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> keyDown_{};
    std::array<bool, kKeys> keyHeld_{};
    std::array<bool, kKeys> keyUp_{};
};

} // namespace engine
