/*
 * Checks the engine's easing curves against the tweeny library, and the lookup between a curve and
 * its name. A table pairs Ease values with reference functions, and the first test walks it at
 * points strictly inside the range. The ends are tested apart, without the library, because the
 * two may differ there. Those end checks and the name checks count through the enum instead of the
 * table.
 */
#include <gtest/gtest.h>
#include <tweeny/easing.h>

#include "engine/tween/ease.h"

using engine::Ease;
using E = tweeny::easing;

namespace {

struct EaseCase {
    Ease ease;
    float (*reference)(float);
};

// The lambda captures nothing, so it converts to the plain function pointer in EaseCase. Running
// the library curve from 0 to 1 gives the bare eased fraction, the same scale EvaluateEase
// returns.
#define EASE_CASE(ease, curve)                                                                               \
    {                                                                                                        \
        Ease::ease, [](float t) { return E::curve.run(t, 0.0f, 1.0f); }                                      \
    }

const EaseCase kCases[] = {
    EASE_CASE(Linear, linear),
    EASE_CASE(InSine, sinusoidalIn),
    EASE_CASE(OutSine, sinusoidalOut),
    EASE_CASE(InOutSine, sinusoidalInOut),
    EASE_CASE(InQuad, quadraticIn),
    EASE_CASE(OutQuad, quadraticOut),
    EASE_CASE(InOutQuad, quadraticInOut),
    EASE_CASE(InCubic, cubicIn),
    EASE_CASE(OutCubic, cubicOut),
    EASE_CASE(InOutCubic, cubicInOut),
    EASE_CASE(InQuart, quarticIn),
    EASE_CASE(OutQuart, quarticOut),
    EASE_CASE(InOutQuart, quarticInOut),
    EASE_CASE(InQuint, quinticIn),
    EASE_CASE(OutQuint, quinticOut),
    EASE_CASE(InOutQuint, quinticInOut),
    EASE_CASE(InExpo, exponentialIn),
    EASE_CASE(OutExpo, exponentialOut),
    EASE_CASE(InOutExpo, exponentialInOut),
    EASE_CASE(InCirc, circularIn),
    EASE_CASE(OutCirc, circularOut),
    EASE_CASE(InOutCirc, circularInOut),
    EASE_CASE(InBack, backIn),
    EASE_CASE(OutBack, backOut),
    EASE_CASE(InOutBack, backInOut),
    EASE_CASE(InElastic, elasticIn),
    EASE_CASE(OutElastic, elasticOut),
    EASE_CASE(InOutElastic, elasticInOut),
    EASE_CASE(InBounce, bounceIn),
    EASE_CASE(OutBounce, bounceOut),
    EASE_CASE(InOutBounce, bounceInOut),
};

} // namespace

TEST(Ease, EveryEquationMatchesTheEasingLibraryInsideTheRange) {
    // An Ease added without a row here stops the build instead of going untested.
    static_assert(std::size(kCases) == engine::kEaseCount);
    for (const auto& c : kCases)
        for (float t : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f})
            EXPECT_FLOAT_EQ(engine::EvaluateEase(c.ease, t), c.reference(t))
                << engine::EaseName(c.ease) << " at " << t;
}

// The exponential curves stop 2^-10 short of their ends; a finished tween must still land on its value.
TEST(Ease, EveryEquationStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        // The cast relies on the Ease values running from 0 to kEaseCount - 1 without gaps.
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::EvaluateEase(ease, 0.0f), 0.0f) << engine::EaseName(ease);
        EXPECT_EQ(engine::EvaluateEase(ease, 1.0f), 1.0f) << engine::EaseName(ease);
    }
}

TEST(Ease, KnownValuesAndOvershoot) {
    // Worked by hand: 1 - 0.5^2 = 0.75, 0.5^3 = 0.125, and 8 * 0.5^4 = 0.5. The Back curves leave
    // the 0 to 1 range on purpose, so callers must not assume a clamped result.
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(engine::EvaluateEase(Ease::InOutQuart, 0.5f), 0.5f);
    EXPECT_GT(engine::EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(engine::EvaluateEase(Ease::InBack, 0.2f), 0.0f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        // An unknown name gives an empty optional, which never equals a value, so a curve without
        // a name fails here.
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    }
    EXPECT_EQ(engine::EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_FALSE(engine::EaseFromName("outback").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
}
