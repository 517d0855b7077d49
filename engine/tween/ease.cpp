/*
 * Maps each Ease value to a name and a curve through one constant table, kEases. EvaluateEase and
 * EaseName go from enum to row through Entry, while EaseFromName searches the names and turns the
 * row number back into an enum value. Both directions rely on the rows standing in the same order
 * as the enum, so a new ease must go in at the same place in each. A row left out at the end would
 * still compile, leaving an empty name and a null curve.
 */
#include "engine/tween/ease.h"

#include <array>
#include <tweeny/easing.h>

namespace engine {

namespace {

using Curve = float (*)(float);
using E = tweeny::easing;

// The curve is a plain function pointer: the lambdas capture nothing and convert to it, which lets
// the table be built at compile time.
struct EaseEntry {
    std::string_view name;
    Curve curve;
};

// Every curve runs from 0 to 1; callers interpolate their own values with the result (so quaternions
// can slerp and vectors need no arithmetic from the easing library).
constexpr std::array<EaseEntry, kEaseCount> kEases{{
    {"Linear", [](float t) { return E::linear.run(t, 0.0f, 1.0f); }},
    {"InSine", [](float t) { return E::sinusoidalIn.run(t, 0.0f, 1.0f); }},
    {"OutSine", [](float t) { return E::sinusoidalOut.run(t, 0.0f, 1.0f); }},
    {"InOutSine", [](float t) { return E::sinusoidalInOut.run(t, 0.0f, 1.0f); }},
    {"InQuad", [](float t) { return E::quadraticIn.run(t, 0.0f, 1.0f); }},
    {"OutQuad", [](float t) { return E::quadraticOut.run(t, 0.0f, 1.0f); }},
    {"InOutQuad", [](float t) { return E::quadraticInOut.run(t, 0.0f, 1.0f); }},
    {"InCubic", [](float t) { return E::cubicIn.run(t, 0.0f, 1.0f); }},
    {"OutCubic", [](float t) { return E::cubicOut.run(t, 0.0f, 1.0f); }},
    {"InOutCubic", [](float t) { return E::cubicInOut.run(t, 0.0f, 1.0f); }},
    {"InQuart", [](float t) { return E::quarticIn.run(t, 0.0f, 1.0f); }},
    {"OutQuart", [](float t) { return E::quarticOut.run(t, 0.0f, 1.0f); }},
    {"InOutQuart", [](float t) { return E::quarticInOut.run(t, 0.0f, 1.0f); }},
    {"InQuint", [](float t) { return E::quinticIn.run(t, 0.0f, 1.0f); }},
    {"OutQuint", [](float t) { return E::quinticOut.run(t, 0.0f, 1.0f); }},
    {"InOutQuint", [](float t) { return E::quinticInOut.run(t, 0.0f, 1.0f); }},
    {"InExpo", [](float t) { return E::exponentialIn.run(t, 0.0f, 1.0f); }},
    {"OutExpo", [](float t) { return E::exponentialOut.run(t, 0.0f, 1.0f); }},
    {"InOutExpo", [](float t) { return E::exponentialInOut.run(t, 0.0f, 1.0f); }},
    {"InCirc", [](float t) { return E::circularIn.run(t, 0.0f, 1.0f); }},
    {"OutCirc", [](float t) { return E::circularOut.run(t, 0.0f, 1.0f); }},
    {"InOutCirc", [](float t) { return E::circularInOut.run(t, 0.0f, 1.0f); }},
    {"InBack", [](float t) { return E::backIn.run(t, 0.0f, 1.0f); }},
    {"OutBack", [](float t) { return E::backOut.run(t, 0.0f, 1.0f); }},
    {"InOutBack", [](float t) { return E::backInOut.run(t, 0.0f, 1.0f); }},
    {"InElastic", [](float t) { return E::elasticIn.run(t, 0.0f, 1.0f); }},
    {"OutElastic", [](float t) { return E::elasticOut.run(t, 0.0f, 1.0f); }},
    {"InOutElastic", [](float t) { return E::elasticInOut.run(t, 0.0f, 1.0f); }},
    {"InBounce", [](float t) { return E::bounceIn.run(t, 0.0f, 1.0f); }},
    {"OutBounce", [](float t) { return E::bounceOut.run(t, 0.0f, 1.0f); }},
    {"InOutBounce", [](float t) { return E::bounceInOut.run(t, 0.0f, 1.0f); }},
}};

// The enum value is the row number, so OutBack is row 23. A value outside the table, such as an
// integer cast to Ease, falls back to Linear instead of reading past the array.
const EaseEntry& Entry(Ease ease) {
    const int index = static_cast<int>(ease);
    return kEases[index >= 0 && index < kEaseCount ? index : static_cast<int>(Ease::Linear)];
}

} // namespace

float EvaluateEase(Ease ease, float t) {
    // The exponential curves never quite reach their ends (2^-10 off); a finished tween must land exactly.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The result is not clamped, because Back and Elastic must be able to leave the 0 to 1 range.
    return Entry(ease).curve(t);
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
    return Entry(ease).name;
}

// The match is exact and case-sensitive: "OutBack" is found, "outback" gives nullopt, and the
// caller picks the fallback.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (kEases[i].name == name) return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace engine
