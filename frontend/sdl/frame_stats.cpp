/*
 * Turns raw timings into smoothed averages and formats them as overlay lines. During a frame,
 * Record and SetSteps gather figures, and EndFrame folds them into the averages and zeroes the
 * sums for the next one. RecordSystems instead blends at once, from the difference between two
 * readings of the engine's running sums.
 */
#include "frontend/sdl/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace frontend {

namespace {
constexpr double kSmoothing = 0.1; // weight of the newest frame
constexpr const char* kNames[FrameStats::Count] = {"input",  "simulation", "extract",
                                                   "submit", "interface",  "present"};
constexpr const char* kSystemNames[] = {"input", "updates",      "routines", "tweens",
                                        "late",  "end of frame", "destroys"};

// The order must match kSystemNames, because Lines pairs the two by index.
std::array<double, 7> SystemNanoseconds(const engine::FrameCost& c) {
    return {static_cast<double>(c.input),       static_cast<double>(c.updates),
            static_cast<double>(c.routines),    static_cast<double>(c.tweens),
            static_cast<double>(c.lateUpdates), static_cast<double>(c.endOfFrame),
            static_cast<double>(c.destroys)};
}

// The first sample is taken whole, so an average doesn't have to climb from 0. After that an
// average of 10 and a sample of 20 give 11.
double Blend(double average, double sample, bool first) {
    return first ? sample : average + (sample - average) * kSmoothing;
}
} // namespace

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FrameStats::RecordSystems(const engine::FrameStats& systems) {
    const std::int64_t frames = systems.frames - systemsFrames_;
    // No newly measured step means nothing to average, and this also keeps the division below away
    // from zero. The current sums still become the baseline for the next difference.
    if (frames <= 0) {
        if (frames < 0) systemsFrames_ = systems.frames; // the record was reset
        systemsTotal_ = systems.total;
        return;
    }
    const std::array<double, 7> now = SystemNanoseconds(systems.total);
    const std::array<double, 7> before = SystemNanoseconds(systemsTotal_);
    // The sums are in nanoseconds: a growth of 6,000,000 over 2 steps is 3 ms a step.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i] =
            Blend(systems_[i], (now[i] - before[i]) * 1e-6 / static_cast<double>(frames), !systemsSeen_);
    systemsSeen_ = true;
    systemsTotal_ = systems.total;
    systemsFrames_ = systems.frames;
}

void FrameStats::EndFrame(double frameSeconds) {
    if (steps_ > 0) {
        step_ = Blend(step_, current_[Simulation] / steps_, !stepSeen_);
        firstStepAverage_ = Blend(firstStepAverage_, firstStep_, !stepSeen_);
        stepSeen_ = true;
    }
    // With 3 steps taking 10 ms in all and the first taking 4 ms, each later one counts as 3 ms.
    if (steps_ > 1) {
        const double later = std::max(0.0, current_[Simulation] - firstStep_) / (steps_ - 1);
        laterStepAverage_ = Blend(laterStepAverage_, later, !laterStepSeen_);
        laterStepSeen_ = true;
    }
    // Only the sums are zeroed; steps_ stays, so Lines can still show the last count set.
    for (int i = 0; i < Count; ++i) {
        average_[i] = Blend(average_[i], current_[i], first_);
        current_[i] = 0.0;
    }
    frame_ = Blend(frame_, frameSeconds, first_);
    first_ = false;
}

std::vector<std::string> FrameStats::Lines() const {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("frame {:.2f} ms ({:.0f} fps), {} step(s)", frameMs(),
                                frame_ > 0.0 ? 1.0 / frame_ : 0.0, steps_));
    for (int i = 0; i < Count; ++i)
        lines.push_back(fmt::format("{:<10} {:.2f} ms", kNames[i], average_[i] * 1000.0));
    if (!stepSeen_) return lines;
    lines.push_back(fmt::format("a step   {:.3f} ms", stepMs()));
    if (laterStepSeen_)
        lines.push_back(fmt::format("  first {:.3f} ms, later {:.3f} ms", firstStepMs(), laterStepMs()));
    if (!systemsSeen_) return lines;
    // The step's own systems; what the step took beyond them is the players' turn and the measuring.
    double inside = 0.0;
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        lines.push_back(fmt::format("  {:<12} {:.3f} ms", kSystemNames[i], systems_[i]));
        inside += systems_[i];
    }
    // The step and its systems are smoothed separately, so their sum can exceed the step's
    // average; the remainder then shows as 0.
    lines.push_back(fmt::format("  {:<12} {:.3f} ms", "other", std::max(0.0, stepMs() - inside)));
    return lines;
}

} // namespace frontend
