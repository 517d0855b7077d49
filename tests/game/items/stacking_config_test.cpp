/*
 * Checks the animation curves and the stacking configuration that holds them. Curves are compared
 * with values worked out here from the cubic Hermite formulas, between the keys as well as outside
 * them. The configuration is read from JSON, written back and read again, and fed with bad input
 * that must raise an error naming the file and field. A configuration that cannot be found is
 * logged and gives an empty result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/json/json.h"
#include "game/items/stacking_config.h"

namespace {

using Kiln::Idle::ItemVisualization::AnimationCurve;
using Kiln::Idle::ItemVisualization::Keyframe;
using Kiln::Idle::ItemVisualization::StackingConfig;
namespace json = engine::json;

// The Hermite segment from 0 to 1 with flat tangents at both ends, which is what an ease curve
// should follow. At 0.25 it gives 0.0625 * 2.5 = 0.15625.
float Smoothstep(float s) {
    return s * s * (3.0f - 2.0f * s);
}

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

// Rising half of the tent 0 -> 1 -> 0 (slopes 4, 0, -4) from the Hermite basis: span 0.5, so the left
// tangent weighs 0.5 * 4.
float TentRise(float s) {
    const float h10 = s * s * s - 2 * s * s + s;
    const float h01 = -2 * s * s * s + 3 * s * s;
    // Halfway, h01 is 0.5 and h10 is 0.125, so the result is 0.5 + 0.25 = 0.75. By symmetry the
    // falling half has the same value at its middle.
    return h01 + h10 * 2.0f;
}

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndClampsOutside) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve tent({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
    // An infinite tangent on leaving the left key turns the segment into a step: it stays 1 up to
    // the right key and is 3 there.
    const AnimationCurve step({{0, 1, 0, INFINITY}, {1, 3, 0, 0}});
    // A single key has no segment to blend over, so its value holds at all times; a curve without
    // keys gives 0.
    const AnimationCurve single({{0.5f, 7, 0, 0}});
    const CurveCase cases[] = {
        {"line start", line, 0.0f, 0.0f},
        {"line inside", line, 0.5f, 1.0f},
        {"line inside 2", line, 1.5f, 3.0f},
        {"line before first key", line, -1.0f, 0.0f},
        {"line after last key", line, 9.0f, 4.0f},
        {"ease quarter", ease, 0.25f, Smoothstep(0.25f)},
        {"ease half", ease, 0.5f, 0.5f},
        {"ease three quarters", ease, 0.75f, Smoothstep(0.75f)},
        {"tent first half", tent, 0.25f, TentRise(0.5f)},
        {"tent peak", tent, 0.5f, 1.0f},
        {"tent mirrors", tent, 0.75f, TentRise(0.5f)},
        {"tent end", tent, 1.0f, 0.0f},
        {"stepped holds the left key", step, 0.99f, 1.0f},
        {"stepped reaches the right key", step, 1.0f, 3.0f},
        {"one key everywhere", single, -5.0f, 7.0f},
        {"one key everywhere 2", single, 5.0f, 7.0f},
        {"no keys", AnimationCurve(), 0.5f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, KeysGivenOutOfOrderAreSorted) {
    const AnimationCurve curve({{1, 10, 0, 0}, {0, 0, 0, 0}});
    EXPECT_FLOAT_EQ(curve.keys().front().time, 0.0f);
    // Both tangents are flat, so the middle of the segment is the mean of 0 and 10.
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-5f);
}

TEST(StackingConfig, ReadsCurvesAndKeepsMissingMembers) {
    StackingConfig config;
    const float leanBefore = config.MaxLean;
    // The second key of MoveCurve leaves out its tangents, which then count as 0. JSON has no
    // infinite number, so the step is written as a string.
    config.FromJson(json::Json::parse(R"({"AnimDuration": 0.8, "MaxSpeed": 3,
        "MoveCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]},
        "ElevationChange": {"keys": [{"time": 0, "value": 1, "outTangent": "Infinity"}, {"time": 1, "value": 0}]}})"),
                    "Data/StackingConfig");
    EXPECT_FLOAT_EQ(config.AnimDuration, 0.8f);
    EXPECT_FLOAT_EQ(config.MaxSpeed, 3.0f);
    EXPECT_FLOAT_EQ(config.MaxLean, leanBefore);
    // h10(0.5) * 2 + h01(0.5) = 0.25 + 0.5
    EXPECT_NEAR(config.MoveCurve.Evaluate(0.5f), 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(config.ElevationChange.Evaluate(0.5f), 1.0f);
    // Not in the JSON either, so the default of -1 has to survive the reading.
    EXPECT_FLOAT_EQ(config.PlayerPickupSpeedOverride, -1.0f);

    json::Json written = json::Json::object();
    // The written form must carry the infinite tangent too, or the elevation would no longer be a
    // step after the second reading.
    config.ToJson(written);
    StackingConfig again;
    again.FromJson(written, "copy");
    for (float t : {0.1f, 0.5f, 0.9f}) {
        EXPECT_FLOAT_EQ(again.MoveCurve.Evaluate(t), config.MoveCurve.Evaluate(t));
        EXPECT_FLOAT_EQ(again.ElevationChange.Evaluate(t), config.ElevationChange.Evaluate(t));
    }
}

TEST(StackingConfig, BadValuesNameTheFileAndFieldAndChangeNothing) {
    struct Bad {
        const char* json;
        const char* field;
    };
    // Reading is stricter than the curve's constructor: keys out of time order are an error here,
    // while the constructor sorts them. The message gives the index of the key at fault.
    const Bad cases[] = {
        {R"({"MoveCurve": {"keys": [{"time": 1}, {"time": 0.5}]}})",
         "Data/StackingConfig: MoveCurve.keys[1].time"},
        {R"({"StackLeanCurve": {"keys": [{"time": "x"}]}})",
         "Data/StackingConfig: StackLeanCurve.keys[0].time"},
        {R"({"AnimDuration": 0})", "Data/StackingConfig: AnimDuration"},
        {R"({"MaxSpeed": -2})", "Data/StackingConfig: MaxSpeed"},
        {R"({"MaxLean": "far"})", "Data/StackingConfig: MaxLean"},
    };
    for (const auto& c : cases) {
        StackingConfig config;
        const float duration = config.AnimDuration;
        try {
            config.FromJson(json::Json::parse(c.json), "Data/StackingConfig");
            // Reached only when the bad value was accepted without an exception.
            ADD_FAILURE() << c.json;
        } catch (const json::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
        // The configuration has to keep its duration after a failed reading, also when the
        // duration itself was the bad value.
        EXPECT_FLOAT_EQ(config.AnimDuration, duration) << c.json;
    }
}

TEST(StackingConfig, MissingAssetIsLoggedWithAHint) {
    engine::Engine engine;
    engine::LogCapture cap(engine.log());
    EXPECT_FALSE(StackingConfig::Load(engine.resources(), "Data/NoSuchConfig"));
    // The log has to name the full path of the file, so that the reader knows what to add and
    // where.
    EXPECT_TRUE(cap.Contains("content/Resources/Data/NoSuchConfig.json"));
}

} // namespace
