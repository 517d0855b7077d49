#pragma once
#include <vector>

namespace Kiln::FTUE::Utils {

// An authored curve: keys joined by straight lines. Outside the keys it holds the end value, repeats or
// runs back and forth, as its wrap mode says; the guides' pulses feed it an ever growing time.
class AnimCurve {
public:
    enum class Wrap { Clamp, Loop, PingPong };
    struct Key {
        float time;
        float value;
    };

    AnimCurve() = default;
    AnimCurve(std::vector<Key> keys, Wrap wrap = Wrap::Clamp);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Key>& keys() const { return _keys; }
    Wrap wrap() const { return _wrap; }

private:
    std::vector<Key> _keys; // sorted by time
    Wrap _wrap = Wrap::Clamp;
};

} // namespace Kiln::FTUE::Utils
