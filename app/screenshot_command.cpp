#include "app/screenshot_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

#include "app/exit_codes.h"
#include "app/option_checks.h"
#include "app/sim/temporary_folder.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "frontend/sdl/screenshot.h"
#include "game/sim/simulation.h"
#include "tutorial/game_tutorials/ftue.h"

namespace {
constexpr int kMaxSide = 8192;
constexpr double kMaxSeconds = static_cast<double>(InputTape::MaxFrames) / 60.0;
// How long the bots may play a new game to reach a tutorial step: the map's comes after the first city.
constexpr std::int64_t kStepSearchFrames = 60 * 60 * 60;
constexpr std::int64_t kLeadFrames = 60; // the second before the picture, watched by its renderer

// "WxH" with both sides in 1..8192.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t usedW = 0, usedH = 0;
        width = std::stoi(text.substr(0, x), &usedW);
        height = std::stoi(text.substr(x + 1), &usedH);
        if (usedW != x || usedH != text.size() - x - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}
} // namespace

CLI::App* ScreenshotCommand::Register(CLI::App& app) {
    CLI::App* command = app.add_subcommand(
        "screenshot", "Play a level headless for some simulated seconds and save what the window shows");
    levelOption_ = command->add_option("--level", level, "Level to play, 1 for the first")
                       ->check(option_check::WholeFromTo(1, InputTape::LevelCount()));
    secondsOption_ =
        command
            ->add_option("--seconds", seconds,
                         "Simulated seconds to play before the picture (with --until-step: after "
                         "the step shows, default 0)")
            ->check(option_check::FromTo(0.0, kMaxSeconds, InputTape::MaxFramesInWords));
    CLI::Option* freshOption = command->add_flag(
        "--fresh", fresh, "A new player's first game: level 1 from its start, with the tutorial");
    CLI::Option* stepOption = command->add_option(
        "--until-step", untilStep,
        "A new player's first game, the bots playing until the tutorial shows this step (an action id such "
        "as drag_tutorial or map_tutorial); then --seconds more, played by the bots only with --bot");
    levelOption_->excludes(freshOption);
    levelOption_->excludes(stepOption);
    command->add_flag("--bot", bot, "Let the bot play meanwhile");
    command->add_flag("--verbose", verbose, "Print the game's warnings on stderr too (errors always are)");
    command->add_option("--out", out, "PNG file to write")
        ->required()
        ->check(option_check::Extension(".png"));
    command->add_option("--size", size, "Picture size WxH (default 540x960)");
    return command;
}

namespace {

bool StepShown(const Simulation& run, const std::string& actionId) {
    const auto& entries = run.tutorialSteps().entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const TutorialStepsLog::Entry& e) { return e.actionId == actionId; });
}

std::string StepNames() {
    std::string names;
    if (FTUE* tutorial = FTUE::Instance(); tutorial && tutorial->Manager)
        for (const auto& action : tutorial->Manager->Config().Actions())
            names += (names.empty() ? "" : ", ") + action->ActionId();
    return names;
}

} // namespace

int ScreenshotCommand::Run() const {
    int width = 0, height = 0;
    if (!ParseSize(size, width, height)) {
        std::cerr << "screenshot: --size: \"" << size << "\" is not WxH with sides from 1 to " << kMaxSide
                  << '\n';
        return exit_code::Usage;
    }
    const bool untilAStep = !untilStep.empty();
    const bool newPlayer = fresh || untilAStep;
    if (!newPlayer && (!levelOption_ || levelOption_->count() == 0)) {
        std::cerr << "screenshot: --level is required (or --fresh, or --until-step)\n";
        return exit_code::Usage;
    }
    if (!untilAStep && (!secondsOption_ || secondsOption_->count() == 0)) {
        std::cerr << "screenshot: --seconds is required (optional only with --until-step)\n";
        return exit_code::Usage;
    }
    // The simulator's run: the game started as the window starts it, services and all, over a throw-away
    // data folder (a picture never changes the player's saved game, and the analytics lines go to files
    // no one keeps), moved to the level; the bot plays when asked, else nobody. A new player's game stays
    // on level 1 as it begins; to reach a step the bots play it as the simulator's players do (they follow
    // what the tutorial lifts, and collect the key and travel for the map's step).
    TemporaryFolder scratch("crateworks-screenshot");
    if (!scratch.ok()) {
        std::cerr << "screenshot: no temporary folder could be made for the run's data\n";
        return exit_code::Failed;
    }
    SimulationConfig config;
    config.level = newPlayer ? 1 : level;
    const auto played = static_cast<std::int64_t>(seconds * 60.0 + 0.5);
    // The last second is played while the picture's renderer watches, so motion that builds up over
    // frames shows; the run is the same either way.
    const int lead = static_cast<int>(std::min<std::int64_t>(played, kLeadFrames));
    config.frames = untilAStep ? kStepSearchFrames : played;
    if (untilAStep) config.lastLevel = 2;
    config.dataDir = scratch.path();
    if (!verbose) config.consoleLevel = engine::LogLevel::Error;
    if (!bot && !untilAStep) config.replay = InputTape{};
    Simulation run(std::move(config));
    if (!run.Start()) {
        std::cerr << "screenshot: " << run.error() << '\n';
        return exit_code::Failed;
    }
    frontend::ScreenshotOptions options;
    options.width = width;
    options.height = height;
    // The game plays in the view a window of the picture's size would give it.
    const frontend::Viewport view = frontend::PictureView(options);
    run.engine().screen().width = view.width;
    run.engine().screen().height = view.height;
    double shownAt = 0.0;
    if (untilAStep) {
        FTUE* tutorial = FTUE::Instance();
        if (!tutorial || !tutorial->Manager || !tutorial->Manager->Config().GetAction(untilStep)) {
            std::cerr << "screenshot: --until-step: \"" << untilStep
                      << "\" is no step of the tutorial (its steps: " << StepNames() << ")\n";
            return exit_code::Usage;
        }
        while (!StepShown(run, untilStep) && run.framesRun() < kStepSearchFrames)
            run.StepFrame();
        if (!StepShown(run, untilStep)) {
            std::cerr << "screenshot: the tutorial did not show " << untilStep << " in "
                      << kStepSearchFrames / 3600 << " simulated minutes of the bots' play\n";
            return exit_code::Failed;
        }
        shownAt = run.simulatedSeconds();
        // Then the moment asked for: the bots play on only when asked, else the step stands as shown.
        for (std::int64_t i = 0; i < played - lead; ++i) {
            if (bot)
                run.StepFrame();
            else
                run.engine().Step(Simulation::kFrameSeconds);
        }
    } else {
        while (run.framesRun() < played - lead && !run.done())
            run.StepFrame();
    }

    options.contentDir = CRATEWORKS_CONTENT_DIR;
    // Then one frame more, untouched: the widgets lay out for the picture's size.
    options.leadFrames = lead + 1;
    int stepped = 0;
    options.stepFrame = [&] {
        if (++stepped > lead || (untilAStep && !bot))
            run.engine().Step(Simulation::kFrameSeconds);
        else
            run.StepFrame();
    };
    const std::string error = frontend::WriteScreenshot(out, options);
    if (!error.empty()) {
        std::cerr << "screenshot: " << error << '\n';
        return exit_code::Failed;
    }
    std::cout << out << ": " << width << "x" << height << ", level " << (newPlayer ? 1 : level);
    if (untilAStep)
        std::cout << " of a new game, " << untilStep << " shown after " << shownAt
                  << " s of the bots' play, then " << seconds << " s"
                  << (bot ? " more by the bots" : " untouched") << '\n';
    else
        std::cout << (fresh ? " of a new game, " : ", ") << seconds << " s played"
                  << (bot ? " by the bot" : "") << '\n';
    return exit_code::Ok;
}
