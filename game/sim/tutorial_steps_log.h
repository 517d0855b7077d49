#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Kiln::FTUE {
class FTUEManager;
}

// When each tutorial action was first shown in a run. The game's actions complete the moment they
// start, so their completion is the moment they are shown.
class TutorialStepsLog {
public:
    struct Entry {
        std::string actionId;
        double seconds = 0.0; // simulated seconds since the run began
    };

    // Listens to the engine's completions; `now` gives the run's simulated seconds. Once only.
    void Observe(Kiln::FTUE::FTUEManager& manager, std::function<double()> now);
    const std::vector<Entry>& entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};
