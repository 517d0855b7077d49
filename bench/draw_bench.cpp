// Draw cost of one frame in SDL's software renderer, on one core: the busiest shipped level (the last and
// widest) after a minute of play, at the window's design size. The simulation step runs outside the
// timing; p99_ms is the 99th percentile frame. Goal: p99 at most 2 ms.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/game_startup.h"
#include "engine/core/headless_runner.h"
#include "engine/platform/screen.h"
#include "frontend/sdl/frame_renderer.h"
#include "frontend/sdl/sdl_session.h"
#include "game/state/game_manager.h"

namespace {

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
    auto engine = GameStartup::MakeThrowAwayEngine();
    engine->screen().width = kWidth;
    engine->screen().height = kHeight;
    GameManager* manager = GameStartup::Start(*engine);
    GameStartup::WaitForLevel(*engine, *manager);
    GameStartup::SwitchToLevel(*manager, manager->levelCount() - 1);
    GameStartup::WaitForLevel(*engine, *manager);
    engine::HeadlessRunner(*engine).StepSeconds(60.0);

    frontend::FrameRenderer frame(renderer.get(), CRATEWORKS_CONTENT_DIR);
    const frontend::Viewport viewport{0, 0, kWidth, kHeight};
    const glm::vec2 size{static_cast<float>(kWidth), static_cast<float>(kHeight)};
    const frontend::ScreenMapping mapping(size, size, viewport);
    std::vector<double> frames;
    for (auto _ : state) {
        engine->Step();
        const auto start = std::chrono::steady_clock::now();
        frame.Draw(mapping);
        SDL_RenderFlush(renderer.get());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        frames.push_back(took.count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)] * 1000.0;
}
BENCHMARK(BM_DrawBusiestLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
