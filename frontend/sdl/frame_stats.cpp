#include "frontend/sdl/frame_stats.h"

#include <fmt/format.h>

namespace frontend {

namespace {
constexpr double kSmoothing = 0.1; // weight of the newest frame
constexpr const char* kNames[FrameStats::Count] = {"input",  "simulation", "extract",
                                                   "submit", "interface",  "present"};
} // namespace

void FrameStats::EndFrame(double frameSeconds) {
    const double w = first_ ? 1.0 : kSmoothing;
    for (int i = 0; i < Count; ++i) {
        average_[i] += (current_[i] - average_[i]) * w;
        current_[i] = 0.0;
    }
    frame_ += (frameSeconds - frame_) * w;
    first_ = false;
}

std::vector<std::string> FrameStats::Lines() const {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("frame {:.2f} ms ({:.0f} fps), {} step(s)", frameMs(),
                                frame_ > 0.0 ? 1.0 / frame_ : 0.0, steps_));
    for (int i = 0; i < Count; ++i)
        lines.push_back(fmt::format("{:<10} {:.2f} ms", kNames[i], average_[i] * 1000.0));
    return lines;
}

} // namespace frontend
