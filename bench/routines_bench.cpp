// Cost of one engine frame with many live routines.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {
struct Host : engine::Component {};

engine::Routine Ticking() {
    for (;;)
        co_await engine::NextFrame();
}
engine::Routine Sleeping() {
    for (;;)
        co_await engine::WaitForSeconds(1e9);
}

template <engine::Routine (*Body)()>
void FrameWithRoutines(benchmark::State& state) {
    engine::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 100; ++i) {
        auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
        for (int k = 0; k < 100; ++k)
            host->StartRoutine(Body());
    }
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    state.counters["routines"] = static_cast<double>(engine.routines().liveCount());
}
} // namespace

// Every routine resumes every frame.
BENCHMARK(FrameWithRoutines<Ticking>)->Name("Frame/10k_routines_resuming")->Arg(10000);
// Every routine waits: the frame only checks them.
BENCHMARK(FrameWithRoutines<Sleeping>)->Name("Frame/10k_routines_waiting")->Arg(10000);
