#include "app/sim/sim_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/exit_codes.h"
#include "app/option_checks.h"
#include "app/sim/level_range.h"
#include "app/sim/progress_bar.h"
#include "app/sim/temporary_folder.h"
#include "engine/platform/data_dir.h"
#include "game/sim/html_report.h"
#include "game/sim/simulation.h"
#include "services/ads/ad_revenue_tally.h"

namespace {
constexpr double kMaxMinutes = static_cast<double>(InputTape::MaxFrames) / (60.0 * 60.0);

// Only a regular file: a FIFO or a device would never end.
bool ReadFile(const std::string& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

nlohmann::ordered_json Summary(const Simulation& sim, double wallSeconds) {
    const WarehouseCounts counts = sim.Counts();
    const double minutes = sim.simulatedSeconds() / 60.0;
    nlohmann::ordered_json out;
    out["money"] = counts.money;
    out["deliveries"] = counts.deliveries;
    out["trucksServed"] = counts.trucksServed;
    out["cratesPacked"] = counts.cratesPacked;
    out["milestonesReached"] = counts.milestonesReached;
    out["incomePerMinute"] = minutes > 0.0 ? sim.moneyEarned() / minutes : 0.0;
    out["framesSimulated"] = sim.framesRun();
    out["wallSeconds"] = wallSeconds;
    if (const auto* tally = sim.adTally()) out["ads"] = tally->ToJson();
    // Simulated minutes from entering each level played to collecting its key (null: not completed).
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelRecord& level : sim.timeline().levels()) {
        nlohmann::ordered_json entry;
        entry["level"] = level.level;
        entry["city"] = level.city;
        const auto taken = level.MinutesToComplete();
        entry["minutes"] = taken ? nlohmann::ordered_json(*taken) : nlohmann::ordered_json();
        levels.push_back(std::move(entry));
    }
    out["levelMinutes"] = std::move(levels);
    // Each tutorial action the run showed (its id) and the simulated minute it was shown, in that order.
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    for (const TutorialStepsLog::Entry& step : sim.tutorialSteps().entries())
        steps.push_back({{"action", step.actionId}, {"minute", step.seconds / 60.0}});
    out["tutorialSteps"] = std::move(steps);
    return out;
}
} // namespace

SimCommand::SimCommand(CLI::App& app) {
    command_ = app.add_subcommand("sim", "Play a level headless with the bot and print a JSON summary");
    auto* level = command_->add_option("--level", level_, "Level to play, from 1 (default 1)")
                      ->check(option_check::WholeFromTo(1, InputTape::LevelCount()));
    command_
        ->add_option("--levels", levels_,
                     "Levels A-B: play from A through the map until B is complete (or --minutes ends)")
        ->excludes(level);
    command_->add_option("--report", report_, "Write an HTML report of the run to FILE");
    command_->add_option("--seed", seed_, "Seed of the random source (default 1)");
    command_->add_option("--minutes", minutes_, "Simulated minutes, in 1/60 s frames (default 1)")
        ->check(option_check::AboveAndAtMost(0.0, kMaxMinutes, InputTape::MaxFramesInWords));
    command_->add_flag("--checksum", checksum_,
                       "Add a hash of the saved game and the playfield to the summary");
    command_->add_flag("--ads", ads_,
                       "Serve simulated ads (watched out on the virtual clock) and report impressions and "
                       "revenue per level; a replay needs the same setting as its recording");
    command_->add_flag("--verbose", verbose_, "Print the game's warnings on stderr too (errors always are)");
    command_->add_option("--record", record_, "Write the input given to FILE");
    command_
        ->add_option("--replay", replay_,
                     "Play the input of FILE instead of the bot (its level, seed, length)")
        ->check(CLI::ExistingFile);
    command_->add_option("--content", contentDir_, "Content folder (the one holding Resources/)")
        ->check(CLI::ExistingDirectory);
}

bool SimCommand::parsed() const {
    return command_->parsed();
}

int SimCommand::Run(const std::optional<std::string>& dataDir) const {
    SimulationConfig config;
    config.level = level_;
    config.seed = seed_;
    // At least one frame: a run shorter than a frame still plays one.
    config.frames = std::max<std::int64_t>(1, std::llround(minutes_ * 60.0 * 60.0));
    config.contentDir = contentDir_;
    config.ads = ads_;
    config.record = !record_.empty();
    if (!levels_.empty()) {
        const auto range = ParseLevelRange(levels_);
        if (!range || range->last > InputTape::LevelCount()) {
            std::cerr << "--levels " << levels_ << ": must be A-B, two levels from 1 to "
                      << InputTape::LevelCount() << " with A <= B\n";
            return exit_code::Usage;
        }
        config.level = range->first;
        config.lastLevel = range->last;
    }
    // The stand-by services report each event as a warning; a run shows its errors only unless asked.
    if (!verbose_) config.consoleLevel = engine::LogLevel::Error;
    if (!replay_.empty()) {
        std::string text, error;
        if (!ReadFile(replay_, text)) {
            std::cerr << replay_ << ": can't be read as a file\n";
            return exit_code::BadInput;
        }
        // Checked whole, its level and length too, before the game starts.
        auto tape = InputTape::FromText(text, replay_, error);
        if (!tape) {
            std::cerr << error << '\n';
            return exit_code::BadInput;
        }
        for (const char* option : {"--level", "--levels", "--seed", "--minutes"})
            if (command_->count(option) > 0)
                std::cerr << option << " is ignored: " << replay_ << " gives the level, seed and length\n";
        config.level = tape->level;
        config.seed = tape->seed;
        config.frames = tape->frames;
        config.replay = std::move(*tape);
    }

    // A run never touches the player's own save unless a data folder is named.
    std::optional<TemporaryFolder> scratch;
    if (dataDir) {
        config.dataDir = engine::DataDirectory(dataDir);
    } else {
        scratch.emplace("crateworks-sim");
        if (!scratch->ok()) {
            std::cerr << "sim: no temporary folder could be made for the run's data\n";
            return exit_code::Failed;
        }
        config.dataDir = scratch->path();
    }

    // Opened before the run, so a path that can't be written fails at once rather than after it.
    std::ofstream recordOut;
    std::ofstream reportOut;
    if (!report_.empty()) {
        reportOut.open(report_, std::ios::binary | std::ios::trunc);
        if (!reportOut) {
            std::cerr << report_ << ": can't be written\n";
            return exit_code::Failed;
        }
    }
    if (!record_.empty()) {
        recordOut.open(record_, std::ios::binary | std::ios::trunc);
        if (!recordOut) {
            std::cerr << record_ << ": can't be written\n";
            return exit_code::Failed;
        }
    }

    Simulation sim(std::move(config));
    if (!sim.Start()) {
        std::cerr << "sim: " << sim.error() << '\n';
        return exit_code::Failed;
    }
    ProgressBar progress(stderr);
    const auto began = std::chrono::steady_clock::now();
    const std::int64_t total = sim.recording().frames;
    while (!sim.done()) {
        sim.StepFrame();
        if (sim.framesRun() % 600 == 0) progress.Show(sim.framesRun(), total);
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    progress.Show(total, total);
    progress.Finish();

    nlohmann::ordered_json summary = Summary(sim, wallSeconds);
    if (checksum_) summary["checksum"] = sim.Checksum();
    std::cout << summary.dump() << '\n';
    if (!report_.empty()) {
        ReportHeading heading{sim.recording().seed, contentDir_};
        reportOut << HtmlReport(sim.timeline(), heading);
        reportOut.close();
        if (!reportOut) {
            std::cerr << report_ << ": can't be written\n";
            return exit_code::Failed;
        }
    }
    if (!record_.empty()) {
        recordOut << sim.recording().ToText();
        recordOut.close();
        if (!recordOut) {
            std::cerr << record_ << ": can't be written\n";
            return exit_code::Failed;
        }
    }
    return exit_code::Ok;
}
