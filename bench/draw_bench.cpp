// Draw cost of one frame in SDL's software renderer, on one core: the busiest shipped level (the last and
// widest) after a minute of the bot's play, at the window's design size. The simulation step runs outside the
// timing; p99_ms is the 99th percentile frame (after 30 warm-up frames). Goal: p99 at most 2 ms.
#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "frontend/sdl/frame_renderer.h"
#include "frontend/sdl/sdl_session.h"
#include "game/sim/simulation.h"

namespace {

// This thread's CPU seconds: a frame's own cost, whatever else the machine runs meanwhile.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kWidth = 540;
constexpr int kHeight = 960;

void BM_DrawBusiestLevel(benchmark::State& state) {
    frontend::SdlSession session(frontend::SdlSession::Video::Offscreen);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer);
    if (!session.ok() || !renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    // The simulator's run of the last (widest) level with the bot playing, a minute in.
    SimulationConfig config;
    config.level = 6;
    config.frames = std::numeric_limits<std::int64_t>::max();
    Simulation run(std::move(config));
    if (!run.Start()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    engine::Engine* engine = &run.engine();
    engine->screen().width = kWidth;
    engine->screen().height = kHeight;
    for (int i = 0; i < 60 * 60; ++i)
        run.StepFrame();

    frontend::FrameRenderer frame(renderer.get(), CRATEWORKS_CONTENT_DIR);
    const frontend::Viewport viewport{0, 0, kWidth, kHeight};
    const glm::vec2 size{static_cast<float>(kWidth), static_cast<float>(kHeight)};
    const frontend::ScreenMapping mapping(size, size, viewport);
    // Steady play: the texts on screen have been drawn once (their first drawing builds their texture).
    for (int i = 0; i < 30; ++i) {
        run.StepFrame();
        frame.Draw(mapping);
    }
    std::vector<double> frames;
    for (auto _ : state) {
        run.StepFrame();
        const double start = ThreadSeconds();
        frame.Draw(mapping);
        SDL_RenderFlush(renderer.get());
        const double took = ThreadSeconds() - start;
        state.SetIterationTime(took);
        frames.push_back(took);
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)] * 1000.0;
}
BENCHMARK(BM_DrawBusiestLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
