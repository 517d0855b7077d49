/*
 * Sorts the keys once, then reads a value by folding the time into the key range for the repeating
 * modes and blending the two keys around it.
 */
#include "tutorial/guides/motion/anim_curve.h"

#include <algorithm>
#include <cmath>

namespace Kiln::FTUE::Utils {

AnimCurve::AnimCurve(std::vector<Key> keys, Wrap wrap) : _keys(std::move(keys)), _wrap(wrap) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    const float first = _keys.front().time;
    const float span = _keys.back().time - first;
    if (span > 0.0f && _wrap != Wrap::Clamp) {
        const float period = _wrap == Wrap::Loop ? span : 2.0f * span;
        float phase = std::fmod(time - first, period);
        if (phase < 0.0f) phase += period;
        // With keys from 0 to 2 the period is 4, so time 3 runs back to 1.
        if (_wrap == Wrap::PingPong && phase > span) phase = period - phase;
        time = first + phase;
    }
    if (time <= first) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The end checks above leave the time strictly between two keys, so both neighbours exist and
    // their times differ.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

} // namespace Kiln::FTUE::Utils
