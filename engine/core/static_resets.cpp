/*
 * Keeps reset callbacks in one process-wide list, built on first use, and runs them in
 * registration order.
 */
#include "engine/core/static_resets.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void RegisterStaticReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void RunStaticResets() {
    // A reset must not register another one, as growing the vector can invalidate this loop.
    for (auto& reset : Resets())
        reset();
}

} // namespace engine
