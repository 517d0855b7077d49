#pragma once
#include <cstdint>

namespace CLI {
class App;
} // namespace CLI

// `crateworks watch`: the bot plays a level for some simulated seconds in the real window (or, with
// --headless, with no window at all), then the command prints a JSON summary of what a simulation step
// cost and how much memory the process held at its peak, split by who holds it. The two runs of one level
// and seed play the same game, so their steps compare.
class WatchCommand {
public:
    explicit WatchCommand(CLI::App& app);
    bool parsed() const;
    int Run() const;

private:
    CLI::App* command_ = nullptr;
    int level_ = 1;
    std::uint64_t seed_ = 1;
    double seconds_ = 60.0;
    bool headless_ = false;
};
