#pragma once
#include "engine/presentation/recent_log.h"

namespace engine {

enum class HapticKind { LightImpact, Success, Failure, Constant };

struct HapticPulse {
    HapticKind kind = HapticKind::LightImpact;
    float amplitude = 0.0f; // Constant only
    float frequency = 0.0f; // Constant only
    float durationSeconds = 0.0f;
    double startTime = 0.0; // unscaled seconds when it began
};

// The device's vibration: short pulses and one constant signal at a time. While disabled nothing plays
// (and disabling stops a running signal). The front end vibrates what is recorded here.
class Haptics {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    void LightImpact() { Pulse(HapticKind::LightImpact); }
    void Success() { Pulse(HapticKind::Success); }
    void Failure() { Pulse(HapticKind::Failure); }
    // Replaces a running constant signal.
    void Constant(float amplitude, float frequency, float durationSeconds);
    // Ends the constant signal, if any.
    void Stop();

    // What devices without rich haptics play instead of a pulse.
    HapticKind fallbackPreset() const { return fallbackPreset_; }
    void SetFallbackPreset(HapticKind preset) { fallbackPreset_ = preset; }

    bool IsConstantPlaying() const;
    const RecentLog<HapticPulse>& played() const { return played_; }
    int stopCount() const { return stopCount_; }

    // Back to enabled with nothing played; every new Engine does this.
    void Reset();

private:
    void Pulse(HapticKind kind);

    bool enabled_ = true;
    HapticKind fallbackPreset_ = HapticKind::LightImpact;
    RecentLog<HapticPulse> played_;
    bool constantOn_ = false;
    double constantEnd_ = 0.0;
    int stopCount_ = 0;
};

// The process-wide haptics service.
Haptics& GetHaptics();

} // namespace engine
