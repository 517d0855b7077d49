// The whole game headless with the bot playing, frame after frame, as `crateworks sim` runs it.
// sim_x_realtime: simulated seconds per wall second (the goal is 10,000 on one core: 1.7 us per frame).
// The other counters split the average frame's cost by system, in nanoseconds.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "game/sim/simulation.h"

namespace {

void WholeGame(benchmark::State& state) {
    SimulationConfig config;
    config.level = static_cast<int>(state.range(0));
    config.seed = 1;
    config.frames = std::int64_t{1} << 40; // never done: the benchmark decides how long it runs
    config.consoleLevel = engine::LogLevel::Error;
    Simulation sim(std::move(config));
    if (!sim.Start()) {
        state.SkipWithError(sim.error().c_str());
        return;
    }
    // A minute of play first, so docks are bought and trucks are moving when the timing starts.
    for (int i = 0; i < 60 * 60; ++i)
        sim.StepFrame();
    sim.engine().SetFrameStatsEnabled(true);
    sim.engine().ResetFrameStats();
    for (auto _ : state)
        sim.StepFrame();

    const auto& stats = sim.engine().frameStats();
    const double frames = static_cast<double>(std::max<std::int64_t>(1, stats.frames));
    state.counters["sim_x_realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * Simulation::kFrameSeconds, benchmark::Counter::kIsRate);
    const auto per = [&](std::int64_t ns) { return static_cast<double>(ns) / frames; };
    state.counters["input_ns"] = per(stats.total.input);
    state.counters["updates_ns"] = per(stats.total.updates);
    state.counters["routines_ns"] = per(stats.total.routines);
    state.counters["tweens_ns"] = per(stats.total.tweens);
    state.counters["late_ns"] = per(stats.total.lateUpdates);
    state.counters["eof_ns"] = per(stats.total.endOfFrame);
    state.counters["destroys_ns"] = per(stats.total.destroys);
    const auto counts = sim.Counts();
    state.counters["trucks_served"] = static_cast<double>(counts.trucksServed);
}

} // namespace

BENCHMARK(WholeGame)->Name("WholeGame/level1")->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(WholeGame)->Name("WholeGame/level6_busiest")->Arg(6)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
