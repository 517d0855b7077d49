// The whole game headless with the bots playing, frame after frame, as `crateworks sim` runs it. Every case
// plays a fixed number of frames from a fixed seed, so two runs (or two builds) play the same game and their
// figures compare: us_per_frame is the wall time of the measured frames and x_realtime the simulated seconds
// per wall second (the goal is 10,000 on one core: 1.7 us per frame). Instructions per frame, which the
// machine's load does not move, and their split by system come from bench/frame_split.py: it runs these cases
// under callgrind, which counts only the measured frames (each window is dumped by its name).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name) (void)(name)
#endif

#include "engine/core/engine.h"
#include "game/sim/simulation.h"
#include "tiled_level.h"

namespace {

constexpr std::int64_t kMinute = 60 * 60; // frames
constexpr std::int64_t kWarmUp = kMinute; // docks bought and trucks moving before the first measured frame
constexpr std::int64_t kWindow = 5 * kMinute;

struct Window {
    double microsPerFrame = 0.0;
    std::int64_t frames = 0;
};

// Plays `frames` frames, timed and (under callgrind) counted as the window `name`.
Window Measure(Simulation& sim, std::int64_t frames, const std::string& name) {
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    const auto begin = std::chrono::steady_clock::now();
    std::int64_t played = 0;
    for (; played < frames && !sim.done(); ++played)
        sim.StepFrame();
    const auto end = std::chrono::steady_clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    const std::string dumpName = name + " frames=" + std::to_string(played);
    CALLGRIND_DUMP_STATS_AT(dumpName.c_str());
    Window w;
    w.frames = played;
    w.microsPerFrame = std::chrono::duration<double, std::micro>(end - begin).count() /
                       static_cast<double>(std::max<std::int64_t>(1, played));
    return w;
}

void Skip(Simulation& sim, std::int64_t frames) {
    for (std::int64_t i = 0; i < frames && !sim.done(); ++i)
        sim.StepFrame();
}

void Report(benchmark::State& state, const Window& w, const std::string& prefix = "") {
    state.counters[prefix + "us_per_frame"] = w.microsPerFrame;
    state.counters[prefix + "x_realtime"] = Simulation::kFrameSeconds * 1e6 / w.microsPerFrame;
}

bool StartRun(benchmark::State& state, Simulation& sim) {
    if (sim.Start()) return true;
    state.SkipWithError(sim.error().c_str());
    return false;
}

SimulationConfig Config(int level, int lastLevel, std::int64_t frames) {
    SimulationConfig config;
    config.level = level;
    config.lastLevel = lastLevel;
    config.seed = 1;
    config.frames = frames;
    config.consoleLevel = engine::LogLevel::Error;
    return config;
}

// One level: a minute of play, then five measured minutes.
void Level(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Simulation sim(Config(level, 0, kWarmUp + kWindow));
        if (!StartRun(state, sim)) return;
        Skip(sim, kWarmUp);
        const Window w = Measure(sim, kWindow, "level" + std::to_string(level));
        Report(state, w);
        state.counters["trucks_served"] = static_cast<double>(sim.Counts().trucksServed);
    }
}

// A new game played through the six cities (the map, the level changes and the tutorial with it), as
// `sim --levels 1-6` plays it, for at most 90 minutes.
void EveryCity(benchmark::State& state) {
    for (auto _ : state) {
        Simulation sim(Config(1, 6, 90 * kMinute));
        if (!StartRun(state, sim)) return;
        const Window w = Measure(sim, 90 * kMinute, "levels1-6");
        Report(state, w);
        state.counters["frames"] = static_cast<double>(w.frames);
    }
}

// Four simulated hours of level 6: the cost of the first and the last five minutes, which should be near
// each other as long as what happens stays the same while crates pile up.
void LongRun(benchmark::State& state) {
    constexpr std::int64_t kHours = 4 * 60 * kMinute;
    for (auto _ : state) {
        Simulation sim(Config(6, 0, kHours));
        if (!StartRun(state, sim)) return;
        const Window first = Measure(sim, kWindow, "level6-4h first5");
        Skip(sim, kHours - 2 * kWindow);
        const Window last = Measure(sim, kWindow, "level6-4h last5");
        Report(state, first, "first5_");
        Report(state, last, "last5_");
        state.counters["last_over_first"] = last.microsPerFrame / first.microsPerFrame;
        state.counters["trucks_served"] = static_cast<double>(sim.Counts().trucksServed);
    }
}

// Level 6 with every dock bought, as shipped and tiled 8 times side by side (the bots play where the
// camera looks; the other copies' docks stand idle): the tiled frame should cost at most 4 times the single
// one, since what stands idle should cost nothing.
void TiledLevel(benchmark::State& state) {
    constexpr int kCopies = 8;
    for (auto _ : state) {
        Window windows[2];
        for (const int copies : {1, kCopies}) {
            SimulationConfig config = Config(6, 0, kWarmUp + kWindow);
            int docks = 0;
            config.prepareContent = [copies, &docks](engine::Engine& engine) {
                docks = tiled_level::OverrideLevel(engine, "Levels/level6", copies);
            };
            Simulation sim(std::move(config));
            if (!StartRun(state, sim)) return;
            if (docks == 0 || !tiled_level::OpenEveryDock(docks)) {
                state.SkipWithError("Levels/level6: no docks to open");
                return;
            }
            Skip(sim, kWarmUp);
            const std::string name = "level6-docks x" + std::to_string(copies);
            const std::string prefix = copies == 1 ? "single_" : "tiled_";
            windows[copies == 1 ? 0 : 1] = Measure(sim, kWindow, name);
            const WarehouseCounts counts = sim.Counts();
            state.counters[prefix + "docks_bought"] = static_cast<double>(counts.docksBought);
            state.counters[prefix + "trucks_served"] = static_cast<double>(counts.trucksServed);
        }
        Report(state, windows[0], "single_");
        Report(state, windows[1], "tiled_");
        state.counters["tiled_over_single"] = windows[1].microsPerFrame / windows[0].microsPerFrame;
    }
}

} // namespace

BENCHMARK(TiledLevel)->Name("WholeGame/level6_tiled8")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Level)->Name("WholeGame/level")->DenseRange(1, 6)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EveryCity)->Name("WholeGame/levels1-6")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LongRun)->Name("WholeGame/level6_4h")->Iterations(1)->Unit(benchmark::kMillisecond);
