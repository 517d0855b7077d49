/*
 * Records pulses and one constant signal, stamped with the engine's unscaled time, or 0 when there
 * is no current engine. No event ends the constant signal: it is over once the clock reaches its
 * end time, or when Stop or disabling clears its flag.
 */
#include "engine/presentation/haptics.h"

#include "engine/core/engine.h"
#include "engine/core/static_resets.h"

namespace engine {

namespace {
double Now() {
    return Engine::HasCurrent() ? Engine::Current().time().unscaledTime : 0.0;
}
} // namespace

Haptics& GetHaptics() {
    static Haptics haptics;
    // A function-local static, so the reset is registered once, on the first call.
    static const bool resetRegistered = [] {
        RegisterStaticReset([] { haptics.Reset(); });
        return true;
    }();
    (void)resetRegistered;
    return haptics;
}

void Haptics::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) constantOn_ = false;
}

void Haptics::Pulse(HapticKind kind) {
    if (!enabled_) return;
    played_.Add({kind, 0.0f, 0.0f, 0.0f, Now()});
}

void Haptics::Constant(float amplitude, float frequency, float durationSeconds) {
    if (!enabled_) return;
    const double now = Now();
    played_.Add({HapticKind::Constant, amplitude, frequency, durationSeconds, now});
    constantOn_ = true;
    constantEnd_ = now + durationSeconds;
}

// Counts even when no signal is running.
void Haptics::Stop() {
    ++stopCount_;
    constantOn_ = false;
}

bool Haptics::IsConstantPlaying() const {
    return constantOn_ && Now() < constantEnd_;
}

void Haptics::Reset() {
    *this = Haptics();
}

} // namespace engine
