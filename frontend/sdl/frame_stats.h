#pragma once
#include <array>
#include <string>
#include <vector>

namespace frontend {

// Where a drawn frame's time went, for the F3 overlay: smoothed milliseconds per part.
class FrameStats {
public:
    enum Part { Input, Simulation, Extract, Submit, Interface, Present, Count };

    void Record(Part part, double seconds) { current_[part] += seconds; }
    void SetSteps(int steps) { steps_ = steps; }
    // Closes the frame: folds it into the running averages.
    void EndFrame(double frameSeconds);

    double averageMs(Part part) const { return average_[part] * 1000.0; }
    double frameMs() const { return frame_ * 1000.0; }
    // The overlay's lines.
    std::vector<std::string> Lines() const;

private:
    std::array<double, Count> current_{};
    std::array<double, Count> average_{};
    double frame_ = 0.0;
    int steps_ = 0;
    bool first_ = true;
};

} // namespace frontend
