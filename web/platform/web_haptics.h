#pragma once
#include "engine/presentation/haptics_reader.h"

namespace web {

// Plays the engine's haptic pulses with navigator.vibrate where the browser has it (phones); elsewhere
// the calls do nothing.
class WebHaptics {
public:
    void Update();

private:
    engine::HapticsReader reader_;
};

} // namespace web
