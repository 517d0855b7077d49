#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/frame_stats.h"

namespace frontend {

// This thread's CPU seconds: what work cost, whatever else the machine ran meanwhile (a wall clock on a busy
// machine also counts the time the thread waited for a core).
double ThreadCpuSeconds();

// Where a drawn frame's time went, for the F3 overlay: smoothed milliseconds per part, the simulation also
// per step and, while the engine measures its systems, split into them, so a step dearer than a headless
// one shows where it went.
class FrameStats {
public:
    enum Part { Input, Simulation, Extract, Submit, Interface, Present, Count };

    void Record(Part part, double seconds) { current_[part] += seconds; }
    // The frame's steps, and how long the first of them took: the first step after a frame's drawing meets
    // caches the drawing filled with other things; the ones right after it find the game's data there.
    void SetSteps(int steps, double firstStepSeconds = 0.0) {
        steps_ = steps;
        firstStep_ = firstStepSeconds;
    }
    // The engine's record of its systems (its running sums); steps it measured since the last call are
    // folded into the per-step split.
    void RecordSystems(const engine::FrameStats& systems);
    // Closes the frame: folds it into the running averages.
    void EndFrame(double frameSeconds);

    double averageMs(Part part) const { return average_[part] * 1000.0; }
    double frameMs() const { return frame_ * 1000.0; }
    // Smoothed milliseconds of one simulation step (frames without a step don't count).
    double stepMs() const { return step_ * 1000.0; }
    // The same of the first step of a frame, and of the steps after it (0 until a frame ran two).
    double firstStepMs() const { return firstStepAverage_ * 1000.0; }
    double laterStepMs() const { return laterStepAverage_ * 1000.0; }
    // The overlay's lines.
    std::vector<std::string> Lines() const;

private:
    std::array<double, Count> current_{};
    std::array<double, Count> average_{};
    double frame_ = 0.0;
    double step_ = 0.0;
    bool stepSeen_ = false;
    double firstStep_ = 0.0;
    double firstStepAverage_ = 0.0;
    double laterStepAverage_ = 0.0;
    bool laterStepSeen_ = false;
    int steps_ = 0;
    bool first_ = true;
    // Per-step milliseconds of each system, smoothed; empty until the engine measured a step.
    std::array<double, 7> systems_{};
    bool systemsSeen_ = false;
    engine::FrameCost systemsTotal_{};
    std::int64_t systemsFrames_ = 0;
};

} // namespace frontend
