/*
 * Checks the random source for repeatability, exact bounds and an even spread. The statistical
 * cases use fixed seeds, so a given build gets the same counts on each run and the tolerances do
 * not fail by chance. Integer ranges leave out their upper end, while float ranges may reach it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"

namespace {

std::vector<int> Draws(engine::Random& random, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(random.Range(0, 1000));
    return out;
}

TEST(Random, TheSameSeedReplaysTheSameSequence) {
    engine::Random a(12345), b(12345), other(12346);
    EXPECT_EQ(Draws(a, 200), Draws(b, 200));
    EXPECT_NE(Draws(a, 200), Draws(other, 200));
    // By now a has made 400 draws and b 200, so only a full reset by Seed can bring them level.
    a.Seed(12345);
    b.Seed(12345);
    EXPECT_EQ(a.value(), b.value());
    EXPECT_EQ(Draws(a, 50), Draws(b, 50));

    // Through the engine, as game code draws.
    auto engineDraws = [](std::uint64_t seed) {
        engine::Engine::Options options;
        options.seed = seed;
        engine::Engine e(std::move(options));
        // Current() finds the engine just made, so the draws come from that engine's seed.
        return Draws(engine::Engine::Current().random(), 100);
    };
    EXPECT_EQ(engineDraws(9), engineDraws(9));
}

TEST(Random, IntRangeStaysInsideAndReachesBothEnds) {
    const std::pair<int, int> ranges[] = {{0, 2}, {-3, 3}, {5, 6}, {-10, -7}, {0, 256}};
    engine::Random random(3);
    for (auto [min, maxExclusive] : ranges) {
        SCOPED_TRACE(std::to_string(min) + ".." + std::to_string(maxExclusive));
        std::map<int, int> seen;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            const int v = random.Range(min, maxExclusive);
            ASSERT_GE(v, min);
            ASSERT_LT(v, maxExclusive);
            ++seen[v];
        }
        EXPECT_EQ(static_cast<int>(seen.size()), maxExclusive - min); // every value, both ends included
        // Each value should come up equally often: 20000 draws over 0..256 give about 78 each, and
        // 35 percent of that allows roughly 51 to 105.
        const double expected = static_cast<double>(draws) / (maxExclusive - min);
        for (auto [v, n] : seen)
            EXPECT_NEAR(n, expected, expected * 0.35) << v;
    }
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 4294967295, does not fit in an int, so signed arithmetic on it
        // would overflow.
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, AnEmptyRangeAnswersItsMinimum) {
    engine::Random random(5);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(-2, -2), -2);
    // A reversed range counts as empty too and gives its first argument.
    EXPECT_EQ(random.Range(9, 3), 9);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ValueStaysWithinZeroAndOneAndSpreadsOverIt) {
    engine::Random random(11);
    const int draws = 100000;
    double sum = 0.0;
    int lowQuarter = 0, highQuarter = 0;
    for (int i = 0; i < draws; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        lowQuarter += v < 0.25f;
        highQuarter += v > 0.75f;
        const float r = random.Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
    // A quarter of 100000 draws is 25000, give or take 2000.
    EXPECT_NEAR(lowQuarter, draws / 4, draws / 50);
    EXPECT_NEAR(highQuarter, draws / 4, draws / 50);
}

} // namespace
