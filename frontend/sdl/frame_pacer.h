#pragma once

namespace frontend {

// Turns the real time between two drawn frames into fixed simulation steps, so the window runs the game
// exactly as the headless runner does. After a stall (a breakpoint, a dragged window) the backlog is
// capped: the game then slows down for a moment instead of racing through a burst of catch-up steps.
class FramePacer {
public:
    explicit FramePacer(double stepSeconds = 1.0 / 60.0, int maxStepsPerFrame = 5)
        : stepSeconds_(stepSeconds), maxStepsPerFrame_(maxStepsPerFrame) {}

    // Adds the elapsed real seconds and returns how many steps to run now.
    int Advance(double elapsedSeconds);
    double stepSeconds() const { return stepSeconds_; }
    // Real time waiting for the next step, seconds.
    double backlog() const { return backlog_; }

private:
    double stepSeconds_;
    int maxStepsPerFrame_;
    double backlog_ = 0.0;
};

} // namespace frontend
