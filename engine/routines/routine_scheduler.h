#pragma once
#include <memory>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/time/time.h"

namespace engine {

class Log;

// Owns every running routine and resumes each once its wait has ended. Waits begun in a frame end at
// the earliest in the next frame, except end-of-frame waits, which end in the same frame.
// A wait on time sits in a timer heap (game and real time apart) keyed by its end and costs nothing until
// then; a wait on a condition given signals is asked only after one was raised; only other waits on a
// condition, a routine or the next frame are asked each frame. Every pass resumes what is due in the order
// the routines were started, as if each were asked in turn.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);
    void StopEverything();

    void ResumeFrame();      // after Update
    void ResumeEndOfFrame(); // after LateUpdate

    // A routine that begins an end-of-frame wait is listed here, so the end-of-frame pass visits only those.
    void QueueEndOfFrame(detail::RoutineState& state);
    // Files a routine that has just begun its wait (kind and end set) where the passes look for it.
    void QueueWait(detail::RoutineState& state);
    // A signal was raised for a signaled wait: the next pass asks it (this one, if not yet past it).
    void Wake(detail::RoutineState& state);

    std::size_t liveCount() const;
    const Time& time() const { return time_; }
    std::uint64_t pass() const { return pass_; }

private:
    void Resume(detail::RoutineState& state);
    bool WaitEnded(const detail::RoutineState& state) const;
    void Finish(detail::RoutineState& state);
    void Prune();
    struct Timer {
        double until;
        std::uint64_t startOrder;
        std::shared_ptr<detail::RoutineState> state;
    };
    using TimerHeap = std::vector<Timer>; // a min-heap on (until, startOrder)
    void TakeDueTimers(TimerHeap& heap, double now);
    void DropStaleTimers(TimerHeap& heap);

    const Time& time_;
    Log& log_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;   // in start order
    std::vector<std::shared_ptr<detail::RoutineState>> endOfFrame_; // waiting for the end of this frame
    std::vector<std::shared_ptr<detail::RoutineState>> polled_;     // asked each frame, in start order
    bool polledSorted_ = true;
    TimerHeap gameTimers_, realTimers_;
    std::vector<std::shared_ptr<detail::RoutineState>> due_; // this pass's ended timed waits
    // Signaled waits to ask, a min-heap on start order, and those woken behind the pass, for the next one.
    std::vector<std::shared_ptr<detail::RoutineState>> woken_, wokenLate_;
    std::size_t staleTimers_ = 0; // heap entries of routines that ended
    std::uint64_t nextStartOrder_ = 0;
    std::uint64_t pass_ = 1;
    bool dirty_ = false;
};

} // namespace engine
