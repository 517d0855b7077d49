/*
 * Checks that a seeded game replays exactly, by running the same simulation twice and comparing
 * checksums. Twenty wanderers draw from the engine's one random source, so a change in the order
 * of draws shifts the paths that follow. A different seed must give a different checksum, which
 * shows that the sum really depends on the random paths.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/time/clock.h"
#include "engine/tween/transform_tweens.h"

using engine::Engine;
using engine::GameObject;

namespace {

// Wanders between random points with tweens and random pauses, as actors and boosters do.
struct Wanderer : engine::Component {
    void Start() override { StartRoutine(Wander()); }
    engine::Routine Wander() {
        auto& random = Engine::Current().random();
        for (;;) {
            glm::vec3 target(random.Range(-10.0f, 10.0f), 0.0f, random.Range(-10.0f, 10.0f));
            co_await engine::DOMove(transform(), target, random.Range(0.2f, 1.5f)).WaitForCompletion();
            // The integer range excludes its upper end, so the pause is 0, 0.25 or 0.5 seconds.
            co_await engine::WaitForSeconds(random.Range(0, 3) * 0.25);
        }
    }
};

// Runs a seeded scene for five simulated minutes and folds every position and the clock into one number.
std::uint64_t RunAndChecksum(std::uint64_t seed) {
    Engine::Options options;
    options.seed = seed;
    Engine engine(std::move(options));
    for (int i = 0; i < 20; ++i)
        GameObject::Create("w")->AddComponent<Wanderer>();
    engine::HeadlessRunner run(engine);
    std::uint64_t sum = 1469598103934665603ull;
    // Each byte is mixed in by xor and then a multiply that wraps in 64 bits, so the order of the
    // bytes counts as well as their values.
    auto fold = [&sum](const void* bytes, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            sum = (sum ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ull;
    };
    for (int second = 0; second < 300; ++second) {
        // Sampling after each simulated second catches paths that part midway, even if they meet
        // again by the end.
        run.StepSeconds(1.0);
        for (auto* w : engine.FindObjectsOfType<Wanderer>()) {
            const glm::vec3 p = w->transform()->position();
            fold(&p, sizeof p);
        }
    }
    const std::int64_t now = engine.clock().UtcNow().ticks;
    fold(&now, sizeof now);
    return sum;
}

} // namespace

TEST(Replay, TheSameSeedReplaysTheSameGameAndAnotherSeedDoesNot) {
    const std::uint64_t first = RunAndChecksum(42);
    EXPECT_EQ(first, RunAndChecksum(42));
    EXPECT_NE(first, RunAndChecksum(43));
}
