#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace Kiln::Sdk {

// Completions of outside services, posted from any thread and run on the main thread when drained (once
// per frame), as the services' callbacks are delivered in the game.
class MainThreadQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(_mutex);
        _pending.push_back(std::move(work));
    }
    // Runs what was posted before this call; work posted while draining waits for the next drain.
    void Drain() {
        std::vector<std::function<void()>> ready;
        {
            std::lock_guard lock(_mutex);
            ready.swap(_pending);
        }
        for (auto& work : ready)
            work();
    }
    bool empty() const {
        std::lock_guard lock(_mutex);
        return _pending.empty();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};

} // namespace Kiln::Sdk
