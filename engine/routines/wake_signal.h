#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct RoutineState;
}

// Raised by whatever changes what a condition reads. A wait on a condition given its signal
// (`WaitUntil(condition, signal)`) is asked in the pass after it began and then only in the passes after a
// raise, so a routine that waits a long time for a change costs nothing in the frames between. The
// condition must read nothing that can change without a raise. Copies start with no waiters.
class WakeSignal {
public:
    WakeSignal() = default;
    WakeSignal(const WakeSignal&) {}
    WakeSignal& operator=(const WakeSignal&) { return *this; }

    // Has every routine still waiting on it asked again in the next routines pass (in this one if the pass
    // has not reached it yet), as an asked wait would be.
    void Raise();
    void Listen(detail::RoutineState& state);
    bool empty() const { return waiters_.empty(); }
    std::size_t listenerCount() const { return waiters_.size(); }

private:
    // The routine and which of its waits listened: a later wait of the same routine is another one.
    std::vector<std::pair<std::weak_ptr<detail::RoutineState>, std::uint64_t>> waiters_;
    std::size_t pruneAt_ = 8; // Listen drops the waits that are over once this many are listed
};

} // namespace engine
