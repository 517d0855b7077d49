#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

// One frame of Engine::Step with 10,000 live tweens: half float tweens on plain values, half world moves
// of transforms. Durations are long enough that none ends while the benchmark runs.
static void BM_StepWithLiveTweens(benchmark::State& state) {
    const int tweenCount = static_cast<int>(state.range(0));
    engine::Engine engine;
    std::vector<float> values(static_cast<std::size_t>(tweenCount / 2), 0.0f);
    for (auto& value : values)
        engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0e6f);
    for (int i = 0; i < tweenCount - tweenCount / 2; ++i) {
        auto* t = engine::GameObject::Create("mover")->transform();
        engine::DOMove(t, {100.0f, 0.0f, static_cast<float>(i)}, 1.0e6f);
    }
    engine.Step(1.0 / 60.0); // past the frame the tweens were made in
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    if (engine::Tweens::ActiveCount() != static_cast<std::size_t>(tweenCount))
        state.SkipWithError("tweens ended");
    benchmark::DoNotOptimize(values.data());
    state.counters["tweens"] = tweenCount;
}
BENCHMARK(BM_StepWithLiveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same frame without tweens, to tell the tweens' share from the engine's own per-frame cost.
static void BM_StepWithObjectsOnly(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
        engine::GameObject::Create("mover");
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_StepWithObjectsOnly)->Arg(5000)->Unit(benchmark::kMicrosecond);
