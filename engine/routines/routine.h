#pragma once
#include <array>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/routines/coroutine.h"
#include "engine/routines/wake_signal.h"

namespace engine {

class Component;
class RoutineScheduler;

namespace detail {
enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, While, Routine };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    co::coroutine_handle<> handle;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0.0; // game or real time at which a timed wait ends
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> other;
    std::int64_t suspendFrame = 0;
    std::uint64_t suspendPass = 0;
    std::uint64_t startOrder = 0; // routines resume in the order they were started
    std::uint64_t waitSerial = 0; // counts the waits begun, so a signal knows a wait it listened to ended
    bool running = false;
    bool finished = false;
    bool stopped = false;
    bool polled = false;   // listed among the waits the scheduler asks each frame
    bool signaled = false; // the condition is asked only once a signal was raised
    bool woken = false;    // listed among the signaled waits the next pass asks
    std::exception_ptr error;
};
} // namespace detail

// A timed routine: a coroutine returning Routine, started with Component::StartRoutine.
class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            if (state) state->error = std::current_exception();
        }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await Child()` starts the child on the same component and waits for it to end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Names a started routine. Empty when default-made; running() turns false once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    bool running() const { return state_ && !state_->finished && !state_->stopped; }
    bool empty() const { return !state_; }
    explicit operator bool() const { return !empty(); }
    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_ == b.state_; }

    // Waiting on a handle resumes once that routine ended; an empty handle resumes next frame.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<detail::RoutineState> state_;
};

namespace detail {
// Awaiters are kept trivially destructible: GCC 12 may destroy the temporaries of a co_await
// expression twice, which is harmless only for types without a destructor.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()>* condition = nullptr; // owned until the wait begins
    std::array<WakeSignal*, 4> signals{};       // asked only after one of them was raised
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

struct Routine::ChildAwaiter {
    Routine child;
    RoutineHandle handle;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), {}};
}

// The waits a routine can co_await.
inline detail::WaitAwaiter WaitForSeconds(double gameSeconds) {
    return {detail::WaitKind::GameSeconds, gameSeconds};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(double realSeconds) {
    return {detail::WaitKind::RealSeconds, realSeconds};
}
inline detail::WaitAwaiter NextFrame() {
    return {detail::WaitKind::NextFrame, 0.0};
}
inline detail::WaitAwaiter EndOfFrame() {
    return {detail::WaitKind::EndOfFrame, 0.0};
}
// A condition that captures something with a destructor (a shared_ptr, a string) must be made before the
// co_await statement, for the compiler fault above: `auto ready = [p] {...}; co_await WaitUntil(ready);`.
template <class Condition>
detail::WaitAwaiter WaitUntil(const Condition& condition) {
    return {detail::WaitKind::Until, 0.0, new std::function<bool()>(condition)};
}
template <class Condition>
detail::WaitAwaiter WaitWhile(const Condition& condition) {
    return {detail::WaitKind::While, 0.0, new std::function<bool()>(condition)};
}
// The same waits asked only after one of `signals` (up to four; empty ones skipped) was raised, and once
// in the pass after the wait began.
namespace detail {
template <class Condition>
WaitAwaiter SignaledWait(WaitKind kind, const Condition& condition,
                         std::initializer_list<WakeSignal*> signals) {
    WaitAwaiter wait{kind, 0.0, new std::function<bool()>(condition)};
    std::size_t n = 0;
    for (WakeSignal* signal : signals)
        if (signal && n < wait.signals.size()) wait.signals[n++] = signal;
    return wait;
}
} // namespace detail
template <class Condition>
detail::WaitAwaiter WaitUntil(const Condition& condition, WakeSignal& signal) {
    return detail::SignaledWait(detail::WaitKind::Until, condition, {&signal});
}
template <class Condition>
detail::WaitAwaiter WaitUntil(const Condition& condition, std::initializer_list<WakeSignal*> signals) {
    return detail::SignaledWait(detail::WaitKind::Until, condition, signals);
}
template <class Condition>
detail::WaitAwaiter WaitWhile(const Condition& condition, WakeSignal& signal) {
    return detail::SignaledWait(detail::WaitKind::While, condition, {&signal});
}

} // namespace engine
