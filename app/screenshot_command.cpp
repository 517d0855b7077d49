#include "app/screenshot_command.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "frontend/sdl/screenshot.h"
#include "game/sim/simulation.h"

namespace {
constexpr int kMaxSide = 8192;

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
    command->add_option("--level", level, "Level to play, 1 for the first")->check(CLI::PositiveNumber);
    command->add_option("--seconds", seconds, "Simulated seconds to play before the picture")
        ->check(CLI::NonNegativeNumber);
    command->add_flag("--bot", bot, "Let the bot play meanwhile");
    command->add_option("--out", out, "PNG file to write")->required();
    command->add_option("--size", size, "Picture size WxH (default 540x960)");
    return command;
}

int ScreenshotCommand::Run() const {
    int width = 0, height = 0;
    if (!ParseSize(size, width, height)) {
        std::cerr << "screenshot: --size: \"" << size << "\" is not WxH with sides from 1 to " << kMaxSide
                  << '\n';
        return 2;
    }
    // The simulator's run: the game started as the window starts it, over a store in memory (a picture
    // never changes the player's saved game), moved to the level; the bot plays when asked, else nobody.
    SimulationConfig config;
    config.level = level;
    config.frames = static_cast<std::int64_t>(seconds * 60.0 + 0.5);
    if (!bot) config.replay = InputTape{};
    Simulation run(std::move(config));
    if (!run.Start()) {
        std::cerr << "screenshot: " << run.error() << '\n';
        return 2;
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
        return 1;
    }
    std::cout << out << ": " << width << "x" << height << ", level " << level << ", " << seconds
              << " s played" << (bot ? " by the bot" : "") << '\n';
    return 0;
}
