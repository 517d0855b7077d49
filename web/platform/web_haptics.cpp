/*
 * Each update turns the pending haptic news into at most one vibration call: zero to cancel,
 * otherwise a length in milliseconds chosen by the pulse's kind.
 */
#include "web/platform/web_haptics.h"

#include <algorithm>

#include "engine/presentation/haptics.h"

extern "C" void cw_vibrate(int ms);

namespace web {

void WebHaptics::Update() {
    const engine::HapticNews news = reader_.Take(engine::GetHaptics());
    // A stop that arrives with a new pulse skips this branch, so the pulse still plays.
    if (news.stopped && !news.newest) {
        cw_vibrate(0);
        return;
    }
    if (!news.newest) return;
    const engine::HapticPulse& pulse = *news.newest; // the newest one wins
    int ms = 15;
    switch (pulse.kind) {
    case engine::HapticKind::LightImpact:
        break;
    case engine::HapticKind::Success:
        ms = 40;
        break;
    case engine::HapticKind::Failure:
        ms = 120;
        break;
    case engine::HapticKind::Constant:
        // Clamped before scaling: 2.5 seconds gives 2500, 60 gives 10000, and a negative duration
        // gives 0.
        ms = static_cast<int>(std::clamp(pulse.durationSeconds, 0.0f, 10.0f) * 1000.0f);
        break;
    }
    cw_vibrate(ms);
}

} // namespace web
