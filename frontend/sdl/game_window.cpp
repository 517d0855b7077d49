/*
 * Runs the game in a window, from setting up SDL and OpenGL to the closing notifications. Each
 * pass of the loop refreshes the mapping between window and engine screen, handles the waiting
 * events, runs as many fixed steps as the pacer grants, then updates sound and rumble, draws and
 * presents. The timings go two ways: into FrameStats for the smoothed overlay and into a
 * WindowReport that sums up the whole run. Setup failures return 1 before the loop starts, except
 * for sound, which the game can do without.
 */
#include "frontend/sdl/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "frontend/gl/gl_context.h"
#include "frontend/gl/gl_frame.h"
#include "frontend/sdl/back_key.h"
#include "frontend/sdl/controller_rumble.h"
#include "frontend/sdl/frame_pacer.h"
#include "frontend/sdl/frame_stats.h"
#include "frontend/sdl/input_bridge.h"
#include "frontend/sdl/sdl_session.h"
#include "frontend/sdl/sound_player.h"

namespace frontend {

namespace {

double SecondsSince(Uint64 from) {
    return static_cast<double>(SDL_GetPerformanceCounter() - from) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The screen mapping together with the window size it was built from, as the input bridge needs
// both to place an event.
struct Mapping {
    ScreenMapping screen;
    glm::vec2 windowSize{1.0f};
};

// Where the game sits in the window now; the engine's screen is the viewport in real pixels, so the view
// is as sharp as the display.
Mapping CurrentMapping(SDL_Window* window, const WindowOptions& options, engine::Engine& engine) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &ow, &oh);
    const Viewport vp = FitLetterbox(ow, oh, options.width, options.height);
    engine::Screen& screen = engine.screen();
    // An empty viewport still leaves the engine a screen of at least 1 by 1.
    screen.width = std::max(1, vp.width);
    screen.height = std::max(1, vp.height);
    // Scales 160 by the display's pixel density: a window 800 units wide with 1600 real pixels
    // gives 320. A width of 0 keeps the former value, as it can't be divided by.
    if (ww > 0) screen.dpi = 160.0f * static_cast<float>(ow) / static_cast<float>(ww);
    const glm::vec2 windowSize{static_cast<float>(ww), static_cast<float>(wh)};
    return {ScreenMapping(windowSize, {static_cast<float>(ow), static_cast<float>(oh)}, vp), windowSize};
}

// Runs a frame's steps, timed for the overlay and the run's report: the first step apart from the ones after
// it.
void RunSteps(int steps, const std::function<void()>& step, engine::Engine& engine, FrameStats& stats,
              WindowReport& run) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double cpuStart = ThreadCpuSeconds();
    double firstStepSeconds = 0.0;
    for (int i = 0; i < steps; ++i) {
        step();
        if (i == 0) firstStepSeconds = SecondsSince(start);
    }
    const double seconds = SecondsSince(start);
    run.stepCpuSeconds += ThreadCpuSeconds() - cpuStart;
    run.firstStepSeconds += firstStepSeconds;
    // Whatever the first step didn't take belongs to the later ones: 3 steps in 12 ms with a first
    // of 6 ms add 6 ms here and 2 to the later count.
    run.laterStepSeconds += seconds - firstStepSeconds;
    run.laterSteps += std::max(0, steps - 1);
    run.steps += steps;
    run.stepSeconds += seconds;
    stats.SetSteps(steps, firstStepSeconds);
    stats.Record(FrameStats::Simulation, seconds);
    // Comes after the steps so that the engine's sums already include them.
    if (engine.frameStatsEnabled()) stats.RecordSystems(engine.frameStats());
}

} // namespace

int RunGameWindow(engine::Engine& engine, const WindowOptions& options, WindowReport* report) {
    SdlSession session(SdlSession::Video::Window);
    if (!session.ok()) {
        std::cerr << session.error() << '\n';
        return 1;
    }
    // SDL reads the GL attributes when it creates the window, so they have to be set before that.
    GlContext::RequestAttributes();
    // Declared after the session and before the GL context and the frame. Destruction runs in
    // reverse, so the window outlives what is built on it and goes before the session ends.
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL),
        &SDL_DestroyWindow);
    if (!window) {
        std::cerr << "no window: " << SDL_GetError() << '\n';
        return 1;
    }
    GlContext gl(window.get());
    if (!gl.ok()) {
        std::cerr << gl.error() << '\n';
        return 1;
    }
    // The swap interval applies to the current GL context, so this has to wait until one has been
    // made.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    GlFrame frame(options.contentDir);
    if (!frame.ok()) {
        std::cerr << frame.error() << '\n';
        return 1;
    }
    SoundPlayer sound(options.contentDir);
    if (!sound.ok()) std::cerr << sound.error() << " (playing silently)\n";
    ControllerRumble rumble;
    InputBridge input(engine.input());
    FramePacer pacer;
    FrameStats stats;
    WindowReport run;
    bool overlay = false;
    bool running = true;
    // The caller's step replaces the engine's own one entirely, so it has to advance the engine
    // itself if the game is to move on.
    const std::function<void()> step = [&] {
        if (options.step)
            options.step();
        else
            engine.Step(pacer.stepSeconds());
    };
    if (options.observe) options.observe(WindowOptions::Moment::Ready);
    // Started after the setup and the Ready call, so their time isn't handed to the pacer as
    // backlog.
    Uint64 last = SDL_GetPerformanceCounter();

    while (running) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const double elapsed =
            static_cast<double>(frameStart - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = frameStart;
        // Refreshed before the events are read, so pointer positions are mapped with the window's
        // present size.
        Mapping mapping = CurrentMapping(window.get(), options, engine);

        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            rumble.HandleEvent(event);
            if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    engine.SendApplicationPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    engine.SendApplicationPause(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine.SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Events still waiting in this batch then use the new size instead of the one
                    // from the start of the pass.
                    mapping = CurrentMapping(window.get(), options, engine);
                    break;
                default:
                    break;
                }
            }
            switch (input.Handle(event, mapping.screen, mapping.windowSize)) {
            case InputBridge::Action::Quit:
                running = false;
                break;
            case InputBridge::Action::Back:
                if (BackKeyLeavesGame()) running = false;
                break;
            case InputBridge::Action::ToggleOverlay:
                overlay = !overlay;
                break;
            case InputBridge::Action::None:
                break;
            }
        }
        stats.Record(FrameStats::Input, SecondsSince(frameStart));

        engine.SetFrameStatsEnabled(overlay || options.measureSteps);
        // A quit seen among the events stops the stepping at once, but the pass still goes on to
        // draw and present a last frame.
        int steps = running ? pacer.Advance(elapsed) : 0;
        // Trims the last batch to land exactly on the limit: with a limit of 100 and 98 steps run,
        // a grant of 5 becomes 2.
        if (options.stepLimit > 0)
            steps = static_cast<int>(std::min<std::int64_t>(steps, options.stepLimit - run.steps));
        RunSteps(steps, step, engine, stats, run);
        if (options.stepLimit > 0 && run.steps >= options.stepLimit) running = false;

        sound.Update();
        rumble.Update();
        int outputWidth = 0, outputHeight = 0;
        SDL_GL_GetDrawableSize(window.get(), &outputWidth, &outputHeight);
        // The overlay's averages go up to the previous frame, since EndFrame comes later, but the
        // step count in its first line is already this frame's.
        frame.Draw(mapping.screen.viewport(), outputWidth, outputHeight, &stats,
                   overlay ? stats.Lines() : std::vector<std::string>{});
        const Uint64 presentStart = SDL_GetPerformanceCounter();
        // With vsync on, the swap may wait for the display, and that wait counts as present time
        // and as part of the frame.
        SDL_GL_SwapWindow(window.get());
        stats.Record(FrameStats::Present, SecondsSince(presentStart));
        const double frameSeconds = SecondsSince(frameStart);
        stats.EndFrame(frameSeconds);
        ++run.frames;
        run.frameSeconds += frameSeconds;
        // Without vsync nothing else need hold the loop back, so a short sleep keeps it from
        // spinning. It falls outside this frame's measured time, but the next pass counts it as
        // elapsed.
        if (!options.vsync) SDL_Delay(1);
    }
    if (options.observe) options.observe(WindowOptions::Moment::LastFrame);
    if (report) *report = run;

    // As a phone does when the player leaves: pause first (the game saves), then quit.
    engine.SendApplicationPause(true);
    engine.SendApplicationQuit();
    return 0;
}

} // namespace frontend
