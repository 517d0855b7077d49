#pragma once
#include <optional>

#include <glm/vec2.hpp>

namespace engine {
class Input;
}

// Follows the tutorial as a newcomer would: while the tutorial lifts widgets above its cover, it taps the
// first one that can be pressed (a button inside the lifted widget, not a close control), and once a
// lesson it followed ends inside the upgrades popup, it closes the popup to play on. Only taps through the
// engine's input; draws no random numbers.
class TutorialFollower {
public:
    static constexpr double kThinkSeconds = 0.6; // real seconds after a tap: popups grow in meanwhile

    explicit TutorialFollower(int finger) : _finger(finger) {}

    // Queues a tap when something lifted can be pressed now; true when it tapped or is waiting for the
    // last tap's answer, so other players hold off.
    bool Tick(engine::Input& input);
    int taps() const { return _taps; }

    // The screen point of the first pressable button inside a lifted widget; empty when none.
    static std::optional<glm::vec2> Target();

private:
    // The upgrades popup's close button while that popup is open; empty otherwise.
    static std::optional<glm::vec2> OpenUpgradesClose();

    int _finger;
    bool _followed = false; // the last tap was on something the tutorial lifted
    double _nextTime = 0.0;
    int _taps = 0;
};
