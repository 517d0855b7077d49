/*
 * Lets the bot play a level, in a window or headless, and prints what a step costs and how much
 * memory the process holds. Both ways drive the same Simulation through StepFrame: headless in a
 * plain loop, otherwise through a callback the window calls. Memory is read after the game starts,
 * when the renderer is ready and at the end, and the timings are averaged over the steps played.
 */
#include "app/watch/watch_command.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>

#include "app/exit_codes.h"
#include "app/option_checks.h"
#include "app/sim/temporary_folder.h"
#include "app/watch/memory_owners.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "frontend/sdl/frame_stats.h"
#include "frontend/sdl/game_window.h"
#include "game/sim/simulation.h"

namespace {

using SummaryJson = nlohmann::ordered_json;
constexpr double kMaxWatchSeconds = static_cast<double>(InputTape::MaxFrames) / 60.0;

// The JSON type keeps insertion order, so the owners stay largest first. Their key is left out
// when the reading was taken without the split.
SummaryJson MemoryJson(const MemoryReading& reading) {
    SummaryJson owners = SummaryJson::object();
    for (const MemoryShare& share : reading.owners)
        owners[share.owner] = share.kilobytes;
    SummaryJson json{{"peak_kb", reading.peakKb},
                     {"resident_kb", reading.residentKb},
                     {"heap_in_use_kb", reading.heapInUseKb}};
    if (!reading.owners.empty()) json["resident_by_owner_kb"] = owners;
    return json;
}

// The engine's systems per step, milliseconds.
SummaryJson SystemsJson(const engine::FrameStats& stats) {
    // Counts at least one frame, so stats with none don't divide by zero. 3,000,000 ns over 2
    // frames come out as 1.5 ms.
    const double frames = static_cast<double>(std::max<std::int64_t>(1, stats.frames));
    const auto ms = [frames](std::int64_t nanoseconds) {
        return static_cast<double>(nanoseconds) * 1e-6 / frames;
    };
    const engine::FrameCost& c = stats.total;
    // The systems entry is the whole cost less drawing.
    return SummaryJson{{"input", ms(c.input)},       {"updates", ms(c.updates)},
                       {"routines", ms(c.routines)}, {"tweens", ms(c.tweens)},
                       {"late", ms(c.lateUpdates)},  {"end_of_frame", ms(c.endOfFrame)},
                       {"destroys", ms(c.destroys)}, {"systems", ms(c.whole() - c.draw)}};
}

} // namespace

WatchCommand::WatchCommand(CLI::App& app) {
    command_ = app.add_subcommand(
        "watch",
        "Let the bot play a level in the window for some simulated seconds, then print a JSON summary of "
        "a step's cost and the peak memory by owner");
    command_->add_option("--level", level_, "Level to play, from 1 (default 1)")
        ->check(option_check::WholeFromTo(1, InputTape::LevelCount()));
    command_->add_option("--seed", seed_, "Seed of the random source (default 1)");
    command_
        ->add_option("--seconds", seconds_,
                     "Simulated seconds, played in real time in the window (default 60)")
        ->check(option_check::AboveAndAtMost(0.0, kMaxWatchSeconds, InputTape::MaxFramesInWords));
    command_->add_flag("--headless", headless_, "The same play with no window, as fast as it goes");
}

bool WatchCommand::parsed() const {
    return command_->parsed();
}

// Returns before printing any summary if the folder, the game or the window fails. The scratch
// folder is made before the Simulation and so is removed after it.
int WatchCommand::Run() const {
    // A run over a throw-away data folder: watching never changes the player's saved game.
    TemporaryFolder scratch("crateworks-watch");
    if (!scratch.ok()) {
        std::cerr << "watch: no temporary folder could be made for the run's data\n";
        return exit_code::Failed;
    }
    SimulationConfig config;
    config.level = level_;
    config.seed = seed_;
    // Adding 0.5 before the cast rounds to the nearest frame: 2.5 s is 150 frames, and 0.001 s
    // would be 0 but is raised to 1.
    const std::int64_t frames = std::max<std::int64_t>(1, static_cast<std::int64_t>(seconds_ * 60.0 + 0.5));
    config.frames = frames;
    config.dataDir = scratch.path();
    config.consoleLevel = engine::LogLevel::Error;
    Simulation run(std::move(config));
    if (!run.Start()) {
        std::cerr << "watch: " << run.error() << '\n';
        return exit_code::Failed;
    }
    engine::Engine& engine = run.engine();
    // Taken before the window opens, so comparing it with the next reading shows what the renderer
    // adds.
    const MemoryReading started = ReadOwnMemory(false);
    SummaryJson summary{{"level", level_}, {"seed", seed_}, {"window", !headless_}};
    double stepSeconds = 0.0, stepCpuSeconds = 0.0;
    MemoryReading ready, last;
    if (headless_) {
        // The window's size, as a window of the design's size gives it.
        engine.screen().width = frontend::kDesignWidth;
        engine.screen().height = frontend::kDesignHeight;
        engine.SetFrameStatsEnabled(true);
        // No renderer is set up in this branch, so the two readings are one.
        ready = started;
        const auto start = std::chrono::steady_clock::now();
        // CPU time is kept beside wall time because it leaves out the moments when the thread
        // waits or is not scheduled.
        const double cpuStart = frontend::ThreadCpuSeconds();
        while (!run.done())
            run.StepFrame();
        stepCpuSeconds = frontend::ThreadCpuSeconds() - cpuStart;
        stepSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Read after both clocks have stopped, so going through the mappings is not counted as
        // step time.
        last = ReadOwnMemory(true);
    } else {
        frontend::WindowOptions window;
        window.title = "Crateworks (bot)";
        window.contentDir = CRATEWORKS_CONTENT_DIR;
        window.vsync = false;
        window.measureSteps = true;
        // The callback and the observer hold references to locals of this method, which outlive
        // the RunGameWindow call.
        window.step = [&run] { run.StepFrame(); };
        window.stepLimit = frames;
        // Ready fills one reading and any other moment fills last. The split by owner walks every
        // mapping, so it is asked for at the last frame alone, not while the game is being timed.
        window.observe = [&](frontend::WindowOptions::Moment moment) {
            (moment == frontend::WindowOptions::Moment::Ready ? ready : last) =
                ReadOwnMemory(moment == frontend::WindowOptions::Moment::LastFrame);
        };
        frontend::WindowReport report;
        if (const int code = frontend::RunGameWindow(engine, window, &report); code != 0) return code;
        stepSeconds = report.stepSeconds;
        stepCpuSeconds = report.stepCpuSeconds;
        // A drawn frame may hold several steps. The first of each is averaged apart from those
        // that follow: 100 steps with 30 later ones leave 70 first steps. Each average is 0 when
        // there is nothing to divide by.
        const std::int64_t firstSteps = report.steps - report.laterSteps;
        summary["first_step_of_frame_ms"] =
            firstSteps > 0 ? report.firstStepSeconds * 1000.0 / static_cast<double>(firstSteps) : 0.0;
        summary["later_step_ms"] =
            report.laterSteps > 0 ? report.laterStepSeconds * 1000.0 / static_cast<double>(report.laterSteps)
                                  : 0.0;
        summary["frames_drawn"] = report.frames;
        summary["frame_ms"] =
            report.frames > 0 ? report.frameSeconds * 1000.0 / static_cast<double>(report.frames) : 0.0;
    }
    // Divides by the steps really played rather than the number asked for, as the run can end
    // sooner. 0.5 s over 250 steps is 2 ms.
    const std::int64_t steps = run.framesRun();
    summary["steps"] = steps;
    const auto perStepMs = [steps](double seconds) {
        return steps > 0 ? seconds * 1000.0 / static_cast<double>(steps) : 0.0;
    };
    summary["step_ms"] = perStepMs(stepSeconds);
    summary["step_cpu_ms"] = perStepMs(stepCpuSeconds);
    summary["step_systems_ms"] = SystemsJson(engine.frameStats());
    // Just the last reading can carry the split by owner; the other two give totals.
    summary["memory"] = {{"game_started", MemoryJson(started)},
                         {"renderer_ready", MemoryJson(ready)},
                         {"last_frame", MemoryJson(last)}};
    std::cout << summary.dump(2) << '\n';
    return exit_code::Ok;
}
