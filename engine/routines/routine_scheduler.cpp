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

void Suspend(RoutineState& s, WaitKind kind) {
    s.wait = kind;
    s.suspendFrame = s.scheduler->time().frameCount;
    s.suspendPass = s.scheduler->pass();
    if (kind == WaitKind::EndOfFrame) s.scheduler->QueueEndOfFrame(s);
}
} // namespace

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState& s = *h.promise().state;
    Suspend(s, kind);
    const Time& t = s.scheduler->time();
    if (kind == WaitKind::GameSeconds) s.until = t.time + seconds;
    if (kind == WaitKind::RealSeconds) s.until = t.realtimeSinceStartup + seconds;
    if (condition) {
        s.condition = std::move(*condition);
        delete condition;
        condition = nullptr;
    }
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
}

void RoutineScheduler::QueueEndOfFrame(RoutineState& state) {
    endOfFrame_.push_back(state.shared_from_this());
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
    // Routines started during this pass are appended and skipped: they already ran up to their first wait.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineState* s = routines_[i].get(); // stays valid: pruning waits for the pass to end
        if (s->finished || s->stopped || s->wait == WaitKind::EndOfFrame || s->wait == WaitKind::None)
            continue;
        if (s->suspendFrame >= time_.frameCount) continue;
        if (WaitEnded(*s)) Resume(*s);
    }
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
}

std::size_t RoutineScheduler::liveCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](auto& s) { return !s->finished && !s->stopped; }));
}

} // namespace engine
