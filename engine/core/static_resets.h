#pragma once
#include <functional>

namespace engine {

// Process-wide holders register a reset here; every new Engine runs them, so tests and simulator runs
// start from a clean slate.
void RegisterStaticReset(std::function<void()> reset);
void RunStaticResets();

} // namespace engine
