// The cost of drawing a frame of the busiest shipped level (the last and widest) after a minute of the bot's
// play, at the window's design size, through the GL renderer on the headless context (Mesa's llvmpipe when
// no GPU is there). The simulation step runs outside the timing; p99_ms is the 99th percentile frame.
//   BM_ExtractAndSubmit: this thread's CPU time to build the scene index, extract the draw list and issue
//     the GL calls of the 3D view (the rasteriser's work waits outside the timing). Goal: p99 at most 1 ms.
//     llvmpipe shades vertices on the submitting thread whenever it flushes, and the switch from the shadow
//     map to the picture flushes mid-frame: with the argument 0 (no shadow pass) the figure is our own part.
//   BM_FullFrame: wall time of the whole frame (3D view, interface layer, laid over) until GL has finished
//     it: on llvmpipe a software rasteriser's cost, not a target.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "frontend/gl/gl_frame.h"
#include "frontend/gl/headless_gl.h"
#include "frontend/gl/picture_target.h"
#include "frontend/gl/scene_renderer.h"
#include "frontend/render/draw_list.h"
#include "frontend/render/scene_extractor.h"
#include "frontend/render/view_projection.h"
#include "frontend/sdl/scene_index.h"
#include "frontend/sdl/sdl_session.h"
#include "game/sim/simulation.h"

namespace {

// This thread's CPU seconds: a frame's own cost, whatever else the machine runs meanwhile.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// SDL, the headless GL context drawing into a framebuffer of the window's size, and the level-6 run a
// minute in, for one benchmark.
struct Rig {
    frontend::SdlSession session{frontend::SdlSession::Video::Offscreen};
    std::unique_ptr<frontend::PictureTarget> target;
    std::unique_ptr<Simulation> run;
    std::string error;

    Rig() {
        if (!session.ok() || !frontend::MakeHeadlessGlCurrent(error)) {
            if (error.empty()) error = session.error();
            return;
        }
        target = std::make_unique<frontend::PictureTarget>(kWidth, kHeight);
        SimulationConfig config;
        config.level = 6;
        config.frames = 60 * 60 * 60; // more than the benchmark steps
        run = std::make_unique<Simulation>(std::move(config));
        if (!run->Start()) {
            error = run->error();
            return;
        }
        run->engine().screen().width = kWidth;
        run->engine().screen().height = kHeight;
        for (int i = 0; i < 60 * 60; ++i)
            run->StepFrame();
    }
};

void Percentile(benchmark::State& state, std::vector<double>& frames) {
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)] * 1000.0;
}

void BM_ExtractAndSubmit(benchmark::State& state) {
    Rig rig;
    if (!rig.error.empty()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    frontend::SceneRenderer renderer(CRATEWORKS_CONTENT_DIR);
    renderer.shadows = state.range(0) != 0;
    frontend::DrawList list;
    const frontend::Viewport viewport{0, 0, kWidth, kHeight};
    std::vector<double> extracts;
    auto frame = [&] {
        const double start = ThreadSeconds();
        const frontend::SceneIndex scene = frontend::SceneIndex::Build();
        frontend::ExtractScene(scene, list);
        extracts.push_back(ThreadSeconds() - start);
        const engine::Camera* camera = engine::Camera::main();
        renderer.Draw(list, camera ? frontend::ViewProjection(*camera) : glm::mat4(1.0f), viewport, kWidth,
                      kHeight);
    };
    for (int i = 0; i < 30; ++i) { // the instance buffers have grown to the level's needs
        rig.run->StepFrame();
        frame();
        glFinish();
    }
    std::vector<double> frames;
    for (auto _ : state) {
        rig.run->StepFrame();
        const double start = ThreadSeconds();
        frame();
        const double took = ThreadSeconds() - start;
        glFinish(); // the rasteriser's work, outside the timing
        state.SetIterationTime(took);
        frames.push_back(took);
    }
    state.counters["instances"] = static_cast<double>(list.instanceCount());
    Percentile(state, frames);
    // Of which the scene index and the draw list, the part that is ours whatever GL runs it.
    std::sort(extracts.begin(), extracts.end());
    if (!extracts.empty())
        state.counters["extract_p99_ms"] =
            extracts[std::min(extracts.size() - 1, extracts.size() * 99 / 100)] * 1000.0;
}
BENCHMARK(BM_ExtractAndSubmit)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

void BM_FullFrame(benchmark::State& state) {
    Rig rig;
    if (!rig.error.empty()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    frontend::GlFrame frame(CRATEWORKS_CONTENT_DIR);
    const frontend::Viewport viewport{0, 0, kWidth, kHeight};
    for (int i = 0; i < 30; ++i) {
        rig.run->StepFrame();
        frame.Draw(viewport, kWidth, kHeight);
        glFinish();
    }
    std::vector<double> frames;
    for (auto _ : state) {
        rig.run->StepFrame();
        const double start = WallSeconds();
        frame.Draw(viewport, kWidth, kHeight);
        glFinish();
        const double took = WallSeconds() - start;
        state.SetIterationTime(took);
        frames.push_back(took);
    }
    Percentile(state, frames);
}
BENCHMARK(BM_FullFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
