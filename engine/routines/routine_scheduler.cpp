#include "engine/routines/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

using detail::RoutineState;
using detail::WaitKind;

namespace {
Routine::Handle PromiseHandle(const RoutineState& s) {
    return Routine::Handle::from_address(s.handle.address());
}

void Suspend(RoutineState& s, WaitKind kind, bool signaled = false) {
    s.wait = kind;
    s.signaled = signaled;
    ++s.waitSerial;
    s.suspendFrame = s.scheduler->time().frameCount;
    s.suspendPass = s.scheduler->pass();
    s.scheduler->QueueWait(s);
}

bool IsTimed(WaitKind kind) {
    return kind == WaitKind::GameSeconds || kind == WaitKind::RealSeconds;
}
bool IsPolled(const RoutineState& s) {
    const WaitKind kind = s.wait;
    return !s.signaled && (kind == WaitKind::NextFrame || kind == WaitKind::Until ||
                           kind == WaitKind::While || kind == WaitKind::Routine);
}
bool IsSignaled(const RoutineState& s) {
    return s.signaled && (s.wait == WaitKind::Until || s.wait == WaitKind::While);
}
// The min-heap of woken routines: the earliest started at the front.
bool StartedLater(const std::shared_ptr<RoutineState>& a, const std::shared_ptr<RoutineState>& b) {
    return a->startOrder > b->startOrder;
}
bool Ended(const RoutineState& s) {
    return s.finished || s.stopped;
}
bool ByStartOrder(const std::shared_ptr<RoutineState>& a, const std::shared_ptr<RoutineState>& b) {
    return a->startOrder < b->startOrder;
}
} // namespace

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState& s = *h.promise().state;
    const Time& t = s.scheduler->time();
    if (kind == WaitKind::GameSeconds) s.until = t.time + seconds;
    if (kind == WaitKind::RealSeconds) s.until = t.realtimeSinceStartup + seconds;
    if (condition) {
        s.condition = std::move(*condition);
        delete condition;
        condition = nullptr;
    }
    const bool signaled = signals[0] != nullptr;
    Suspend(s, kind, signaled);
    for (WakeSignal* signal : signals)
        if (signal) signal->Listen(s);
    if (signaled) s.scheduler->Wake(s); // asked once in the next pass, as any condition is
}

namespace {
// A listener whose wait is over (ended, or moved on to another wait) needs no raise any more.
bool Stale(const std::pair<std::weak_ptr<RoutineState>, std::uint64_t>& waiter,
           const std::shared_ptr<RoutineState>& s) {
    return !s || Ended(*s) || s->waitSerial != waiter.second || !IsSignaled(*s);
}
} // namespace

void WakeSignal::Listen(RoutineState& state) {
    // A signal seldom raised (an item's "gone" over its pooled life) would otherwise keep every wait
    // that ever listened to it.
    if (waiters_.size() >= pruneAt_) {
        std::erase_if(waiters_, [](const auto& waiter) { return Stale(waiter, waiter.first.lock()); });
        pruneAt_ = std::max<std::size_t>(8, waiters_.size() * 2);
    }
    waiters_.emplace_back(state.weak_from_this(), state.waitSerial);
}

void WakeSignal::Raise() {
    std::erase_if(waiters_, [](const auto& waiter) {
        auto s = waiter.first.lock();
        if (Stale(waiter, s)) return true;
        s->scheduler->Wake(*s);
        return false;
    });
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    Suspend(s, state_ ? WaitKind::Routine : WaitKind::NextFrame);
    s.other = state_;
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle h) {
    RoutineState& s = *h.promise().state;
    handle = s.scheduler->Start(s.owner, std::move(child));
    if (!handle.running()) return false; // the child ended without waiting: carry on at once
    Suspend(s, WaitKind::Routine);
    s.other = handle.state();
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    Routine::Handle h = routine.Release();
    h.promise().state = state.get();
    state->handle = h;
    state->owner = owner;
    state->scheduler = this;
    state->startOrder = nextStartOrder_++;
    routines_.push_back(state);
    if (owner) owner->TrackRoutine(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (IsTimed(s.wait)) ++staleTimers_;
    if (s.handle && !s.running) {
        s.handle.destroy();
        s.handle = {};
    }
    s.condition = nullptr;
    s.other.reset();
    dirty_ = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle.running()) return;
    handle.state()->stopped = true;
    Finish(*handle.state());
}

void RoutineScheduler::StopAll(Component* owner) {
    if (!owner) return;
    for (auto& weak : owner->trackedRoutines()) {
        if (auto s = weak.lock(); s && !s->finished && !s->stopped) {
            s->stopped = true;
            Finish(*s);
        }
    }
    owner->ClearTrackedRoutines();
}

void RoutineScheduler::StopEverything() {
    for (auto& s : routines_) {
        s->stopped = true;
        Finish(*s);
    }
    routines_.clear();
    endOfFrame_.clear();
    polled_.clear();
    gameTimers_.clear();
    realTimers_.clear();
    due_.clear();
    woken_.clear();
    wokenLate_.clear();
    staleTimers_ = 0;
}

void RoutineScheduler::QueueEndOfFrame(RoutineState& state) {
    endOfFrame_.push_back(state.shared_from_this());
}

namespace {
// Orders the heaps so that the front is the earliest end, the earliest started first among equal ends.
struct Later {
    template <class Timer>
    bool operator()(const Timer& a, const Timer& b) const {
        return a.until != b.until ? a.until > b.until : a.startOrder > b.startOrder;
    }
};
} // namespace

void RoutineScheduler::QueueWait(RoutineState& state) {
    if (state.wait == WaitKind::EndOfFrame) {
        QueueEndOfFrame(state);
    } else if (IsTimed(state.wait)) {
        TimerHeap& heap = state.wait == WaitKind::GameSeconds ? gameTimers_ : realTimers_;
        heap.push_back({state.until, state.startOrder, state.shared_from_this()});
        std::push_heap(heap.begin(), heap.end(), Later{});
    } else if (IsPolled(state) && !state.polled) {
        state.polled = true;
        if (!polled_.empty() && polled_.back()->startOrder > state.startOrder) polledSorted_ = false;
        polled_.push_back(state.shared_from_this());
    }
}

void RoutineScheduler::Wake(RoutineState& state) {
    if (state.woken) return;
    state.woken = true;
    woken_.push_back(state.shared_from_this());
    std::push_heap(woken_.begin(), woken_.end(), StartedLater);
}

// Moves the waits that ended by `now` from the heap to due_; one begun in this very frame waits for the
// next pass, as every wait does.
void RoutineScheduler::TakeDueTimers(TimerHeap& heap, double now) {
    std::vector<Timer> begunThisFrame;
    while (!heap.empty() && heap.front().until <= now) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        Timer timer = std::move(heap.back());
        heap.pop_back();
        const RoutineState& s = *timer.state;
        if (Ended(s)) {
            if (staleTimers_ > 0) --staleTimers_;
        } else if (s.suspendFrame >= time_.frameCount) {
            begunThisFrame.push_back(std::move(timer));
        } else {
            due_.push_back(std::move(timer.state));
        }
    }
    for (Timer& timer : begunThisFrame) {
        heap.push_back(std::move(timer));
        std::push_heap(heap.begin(), heap.end(), Later{});
    }
}

void RoutineScheduler::DropStaleTimers(TimerHeap& heap) {
    std::erase_if(heap, [](const Timer& t) { return Ended(*t.state); });
    std::make_heap(heap.begin(), heap.end(), Later{});
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.wait = WaitKind::None;
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.error) {
        try {
            std::rethrow_exception(s.error);
        } catch (const std::exception& e) {
            log_.Error("routine failed: {0}", e.what());
        } catch (...) {
            log_.Error("routine failed");
        }
        s.error = nullptr;
        s.finished = true;
    }
    if (PromiseHandle(s).done()) s.finished = true;
    if (s.finished || s.stopped) Finish(s);
}

bool RoutineScheduler::WaitEnded(const RoutineState& s) const {
    switch (s.wait) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::GameSeconds:
        return time_.time >= s.until;
    case WaitKind::RealSeconds:
        return time_.realtimeSinceStartup >= s.until;
    case WaitKind::Until:
        return s.condition();
    case WaitKind::While:
        return !s.condition();
    case WaitKind::Routine: {
        auto other = s.other.lock();
        return !other || other->finished || other->stopped;
    }
    default:
        return false;
    }
}

void RoutineScheduler::ResumeFrame() {
    ++pass_;
    TakeDueTimers(gameTimers_, time_.time);
    TakeDueTimers(realTimers_, time_.realtimeSinceStartup);
    std::sort(due_.begin(), due_.end(), ByStartOrder);
    if (!polledSorted_) {
        std::sort(polled_.begin(), polled_.end(), ByStartOrder);
        polledSorted_ = true;
    }
    // The ended timed waits and the asked ones, merged in start order. Waits begun during the pass (by
    // routines resumed or started in it) are filed at the back or in the heaps and wait for the next pass.
    // The woken signaled waits join them; one woken during the pass for a routine the pass is already past
    // is asked in the next one.
    const std::size_t polledCount = polled_.size();
    std::size_t p = 0, d = 0;
    bool polledLeft = false; // some listed routine ended or now waits on something else
    bool visited = false;
    std::uint64_t cursor = 0; // start order of the last routine visited
    for (;;) {
        while (visited && !woken_.empty() && woken_.front()->startOrder <= cursor) {
            std::pop_heap(woken_.begin(), woken_.end(), StartedLater);
            wokenLate_.push_back(std::move(woken_.back()));
            woken_.pop_back();
        }
        constexpr std::uint64_t kNone = ~std::uint64_t{0};
        const std::uint64_t fromP = p < polledCount ? polled_[p]->startOrder : kNone;
        const std::uint64_t fromD = d < due_.size() ? due_[d]->startOrder : kNone;
        const std::uint64_t fromW = woken_.empty() ? kNone : woken_.front()->startOrder;
        if (fromP == kNone && fromD == kNone && fromW == kNone) break;
        if (fromW < fromP && fromW < fromD) {
            std::pop_heap(woken_.begin(), woken_.end(), StartedLater);
            std::shared_ptr<RoutineState> s = std::move(woken_.back());
            woken_.pop_back();
            visited = true;
            cursor = s->startOrder;
            if (Ended(*s) || !IsSignaled(*s)) {
                s->woken = false;
            } else if (s->suspendFrame >= time_.frameCount) {
                wokenLate_.push_back(std::move(s));
            } else {
                s->woken = false;
                if (WaitEnded(*s)) Resume(*s);
            }
            continue;
        }
        const bool fromPolled = fromP < fromD;
        RoutineState* s = fromPolled ? polled_[p++].get() : due_[d++].get(); // held by the lists
        // A stale entry (the routine now waits on something else, maybe woken) does not move the pass on.
        if (Ended(*s) || (fromPolled ? !IsPolled(*s) : !IsTimed(s->wait))) {
            polledLeft = polledLeft || fromPolled;
            continue;
        }
        visited = true;
        cursor = s->startOrder;
        if (s->suspendFrame >= time_.frameCount || !WaitEnded(*s)) continue;
        Resume(*s);
        polledLeft = polledLeft || (fromPolled && (Ended(*s) || !IsPolled(*s)));
    }
    due_.clear();
    for (auto& s : wokenLate_) {
        woken_.push_back(std::move(s));
        std::push_heap(woken_.begin(), woken_.end(), StartedLater);
    }
    wokenLate_.clear();
    // Keeps the routines still asking (appended ones included), in their order; one stopped from outside
    // the pass is found by the next one.
    if (polledLeft)
        std::erase_if(polled_, [](const std::shared_ptr<RoutineState>& s) {
            if (!Ended(*s) && IsPolled(*s)) return false;
            s->polled = false;
            return true;
        });
    Prune();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++pass_;
    // Waits begun during this pass go to the fresh list and end at the next frame's end.
    auto waiting = std::move(endOfFrame_);
    endOfFrame_.clear();
    std::sort(waiting.begin(), waiting.end(),
              [](const auto& a, const auto& b) { return a->startOrder < b->startOrder; });
    for (auto& s : waiting) {
        if (s->finished || s->stopped || s->wait != WaitKind::EndOfFrame) continue;
        if (s->suspendPass >= pass_) continue;
        Resume(*s);
    }
    Prune();
}

void RoutineScheduler::Prune() {
    if (!dirty_) return;
    std::erase_if(routines_, [](const auto& s) { return s->finished || s->stopped; });
    dirty_ = false;
    // Ended routines' timers go once they are many, not one by one.
    if (staleTimers_ * 2 > gameTimers_.size() + realTimers_.size() + 16) {
        DropStaleTimers(gameTimers_);
        DropStaleTimers(realTimers_);
        staleTimers_ = 0;
    }
}

std::size_t RoutineScheduler::liveCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](auto& s) { return !s->finished && !s->stopped; }));
}

} // namespace engine
