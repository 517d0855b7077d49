#include "app/screenshot_command.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/exit_codes.h"
#include "app/option_checks.h"
#include "app/sim/temporary_folder.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "frontend/sdl/screenshot.h"
#include "game/sim/simulation.h"

namespace {
constexpr int kMaxSide = 8192;
constexpr double kMaxSeconds = static_cast<double>(InputTape::MaxFrames) / 60.0;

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
    command->add_option("--level", level, "Level to play, 1 for the first")
        ->required()
        ->check(option_check::WholeFromTo(1, InputTape::LevelCount()));
    command->add_option("--seconds", seconds, "Simulated seconds to play before the picture")
        ->required()
        ->check(option_check::FromTo(0.0, kMaxSeconds, InputTape::MaxFramesInWords));
    command->add_flag("--bot", bot, "Let the bot play meanwhile");
    command->add_flag("--verbose", verbose, "Print the game's warnings on stderr too (errors always are)");
    command->add_option("--out", out, "PNG file to write")
        ->required()
        ->check(option_check::Extension(".png"));
    command->add_option("--size", size, "Picture size WxH (default 540x960)");
    return command;
}

int ScreenshotCommand::Run() const {
    int width = 0, height = 0;
    if (!ParseSize(size, width, height)) {
        std::cerr << "screenshot: --size: \"" << size << "\" is not WxH with sides from 1 to " << kMaxSide
                  << '\n';
        return exit_code::Usage;
    }
    // The simulator's run: the game started as the window starts it, services and all, over a throw-away
    // data folder (a picture never changes the player's saved game, and the analytics lines go to files
    // no one keeps), moved to the level; the bot plays when asked, else nobody.
    TemporaryFolder scratch("crateworks-screenshot");
    if (!scratch.ok()) {
        std::cerr << "screenshot: no temporary folder could be made for the run's data\n";
        return exit_code::Failed;
    }
    SimulationConfig config;
    config.level = level;
    config.frames = static_cast<std::int64_t>(seconds * 60.0 + 0.5);
    config.dataDir = scratch.path();
    if (!verbose) config.consoleLevel = engine::LogLevel::Error;
    if (!bot) config.replay = InputTape{};
    Simulation run(std::move(config));
    if (!run.Start()) {
        std::cerr << "screenshot: " << run.error() << '\n';
        return exit_code::Failed;
    }
    run.engine().screen().width = width;
    run.engine().screen().height = height;
    run.Run();
    run.engine().Step(Simulation::kFrameSeconds); // the widgets lay out for the picture's size

    frontend::ScreenshotOptions options;
    options.width = width;
    options.height = height;
    options.contentDir = CRATEWORKS_CONTENT_DIR;
    const std::string error = frontend::WriteScreenshot(out, options);
    if (!error.empty()) {
        std::cerr << "screenshot: " << error << '\n';
        return exit_code::Failed;
    }
    std::cout << out << ": " << width << "x" << height << ", level " << level << ", " << seconds
              << " s played" << (bot ? " by the bot" : "") << '\n';
    return exit_code::Ok;
}
