#pragma once
#include <cstdint>

namespace web {

// Plays the engine's haptic pulses with navigator.vibrate where the browser has it (phones); elsewhere
// the calls do nothing.
class WebHaptics {
public:
    void Update();

private:
    std::uint64_t seen_ = 0;
    int stopsSeen_ = 0;
};

} // namespace web
