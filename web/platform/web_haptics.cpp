#include "web/platform/web_haptics.h"

#include <algorithm>

#include "engine/presentation/haptics.h"

extern "C" void cw_vibrate(int ms);

namespace web {

void WebHaptics::Update() {
    const engine::Haptics& haptics = engine::GetHaptics();
    const auto& played = haptics.played();
    const std::uint64_t fresh = std::min<std::uint64_t>(played.total() - seen_, played.entries().size());
    seen_ = played.total();
    const bool stopped = haptics.stopCount() != stopsSeen_;
    stopsSeen_ = haptics.stopCount();
    if (stopped && fresh == 0) {
        cw_vibrate(0);
        return;
    }
    if (fresh == 0) return;
    const engine::HapticPulse& pulse = played.entries().back(); // the newest one wins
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
        ms = static_cast<int>(std::clamp(pulse.durationSeconds, 0.0f, 10.0f) * 1000.0f);
        break;
    }
    cw_vibrate(ms);
}

} // namespace web
