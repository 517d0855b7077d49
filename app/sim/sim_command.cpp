/*
 * Turns the options of the sim subcommand into one headless run or a sweep of worker processes,
 * and prints a JSON summary on stdout while messages go to stderr. Run checks the combinations
 * that the option parser does not, fills a Plan and hands it to RunOne or RunSeeds. RunOne steps a
 * Simulation in this process. RunSeeds gives this same program's path and a list of arguments to
 * RunSweep, once per content folder, and merges what comes back. Output files are opened before
 * any playing starts, so a bad path costs no simulated time.
 */
#include "app/sim/sim_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/exit_codes.h"
#include "app/option_checks.h"
#include "app/sim/level_range.h"
#include "app/sim/progress_bar.h"
#include "app/sim/run_summary.h"
#include "app/sim/seed_sweep.h"
#include "app/sim/temporary_folder.h"
#include "engine/platform/data_dir.h"
#include "game/sim/html_report.h"
#include "game/sim/simulation.h"
#include "game/sim/timeline_json.h"

namespace {
// The tape's frame limit as minutes, at 60 frames a second and 60 seconds a minute. It bounds
// --minutes and --idle-from, so a length that passes the check also fits a tape.
constexpr double kMaxMinutes = static_cast<double>(InputTape::MaxFrames) / (60.0 * 60.0);
// A run asked to play until a key without --minutes stops here at the latest: a level takes under half an
// hour with the bots, so twice that is room for a slow tuning without letting a stuck run go on for days.
constexpr double kCapMinutesPerLevel = 60.0;
constexpr std::uint64_t kMaxSeeds = 10000;

// Only a regular file: a FIFO or a device would never end.
bool ReadFile(const std::string& path, std::string& text) {
    // The error code overload makes a missing path or a failed lookup return false instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file leaves the fail bit on buffer, not on in, so it reads as empty text and counts
    // as a success.
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

// Replaces the file's content. The explicit close flushes before the state is tested, so an error
// that shows up in the last write, such as a full disk, is reported too. With an empty text it
// serves as the test that a path can be written, and that empties a file already there.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// The folder as a tape records it: canonical, and empty for the shipped content however it was named.
std::string ContentIdentity(const std::string& folder) {
    // Both sides are resolved before they are compared, so a relative path or a symbolic link to
    // the shipped folder also gives the empty string. RunOne puts the result in its config, where
    // it is compared with the folder a tape recorded.
    if (folder.empty()) return {};
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(folder, ec);
    const auto shipped = std::filesystem::weakly_canonical(CRATEWORKS_CONTENT_DIR, ec);
    return canonical == shipped ? std::string() : canonical.string();
}

// Converts simulated minutes to frames, rounded to the nearest: 1.5 gives 5400, while 0.0001 is
// 0.36 of a frame, rounds to 0 and is raised to 1.
std::int64_t Frames(double minutes) {
    // At least one frame: a run shorter than a frame still plays one.
    return std::max<std::int64_t>(1, std::llround(minutes * 60.0 * 60.0));
}

} // namespace

// Filled by Run and read by RunOne and RunSeeds. capped becomes true only together with levels,
// which is why the messages about the cap read levels->last without a check.
struct SimCommand::Plan {
    std::optional<LevelRange> levels;
    std::optional<SeedRange> seeds;
    double minutes = 1.0;
    bool capped = false; // the minutes are the built-in cap, not asked for
};

// The checks attached here run while the command line is parsed, before Run is called. The ranges
// of --levels and --seeds are plain strings at this stage; Run parses them.
SimCommand::SimCommand(CLI::App& app) {
    command_ = app.add_subcommand("sim", "Play a level headless with the bot and print a JSON summary");
    auto* level = command_->add_option("--level", level_, "Level to play, from 1 (default 1)")
                      ->check(option_check::WholeFromTo(1, InputTape::LevelCount()));
    command_
        ->add_option("--levels", levels_,
                     "Levels A-B: play from A through the map until B's key is collected (at most " +
                         std::to_string(static_cast<int>(kCapMinutesPerLevel)) +
                         " simulated minutes a level unless --minutes is given)")
        ->excludes(level);
    command_->add_option("--report", report_, "Write an HTML report of the run (or the runs) to FILE");
    command_->add_option("--seed", seed_, "Seed of the random source (default 1)");
    command_
        ->add_option("--seeds", seeds_,
                     "Seeds A-B: one run per seed, in worker processes; the summary gives per level the "
                     "median and the 10th and 90th percentiles")
        ->excludes("--seed");
    command_->add_option("--jobs", jobs_, "Runs of --seeds at a time (default: one per core)")
        ->check(option_check::WholeFromTo(1, 256));
    command_
        ->add_option("--compare", compare_,
                     "A second content folder, played on the same seeds and drawn beside the first")
        ->check(CLI::ExistingDirectory);
    command_->add_option("--minutes", minutes_, "Simulated minutes, in 1/60 s frames (default 1)")
        ->check(option_check::AboveAndAtMost(0.0, kMaxMinutes, InputTape::MaxFramesInWords));
    command_->add_flag("--checksum", checksum_,
                       "Add a hash of the saved game and the playfield to the summary");
    command_->add_flag("--ads", ads_,
                       "Serve simulated ads (watched out on the virtual clock) and report impressions and "
                       "revenue per level; a replay needs the same setting as its recording");
    // The lower bound is exclusive, so it sits a hair below zero to let 0 through: the bots may be
    // idle from the very start.
    command_
        ->add_option("--idle-from", idleFrom_,
                     "The bots play MINUTE minutes, then stop; from then on only the parking assistant is "
                     "hired when it asks (by video only with --ads), and the summary adds idle")
        ->check(option_check::AboveAndAtMost(-1e-9, kMaxMinutes, InputTape::MaxFramesInWords));
    command_->add_flag("--verbose", verbose_, "Print the game's warnings on stderr too (errors always are)");
    command_->add_option("--record", record_, "Write the input given to FILE");
    command_
        ->add_option("--replay", replay_,
                     "Play the input of FILE instead of the bot (its level, seed, length); refused when it "
                     "was recorded with another --ads setting or content folder")
        ->check(CLI::ExistingFile);
    command_->add_option("--content", contentDir_, "Content folder (the one holding Resources/)")
        ->check(CLI::ExistingDirectory);
    // A sweep's worker writes its summary and its record here; not for people.
    command_->add_option("--worker-out", workerOut_)->group("");
    // The cap made small, so a test sees a run stopped by it.
    command_->add_option("--cap-minutes-per-level", capMinutesPerLevel_)
        ->check(option_check::AboveAndAtMost(0.0, kCapMinutesPerLevel))
        ->group("");
}

bool SimCommand::parsed() const {
    return command_->parsed();
}

// Settles which kind of run is wanted and refuses combinations that make no sense, with a usage
// error before anything is played or written. An empty levels_ or seeds_ counts as not given.
int SimCommand::Run(const std::optional<std::string>& dataDir) const {
    Plan plan;
    plan.minutes = minutes_;
    if (!levels_.empty()) {
        plan.levels = ParseLevelRange(levels_);
        // The parser knows nothing of how many levels the game has, so the upper end is compared
        // here. The lower end needs no test of its own, as A <= B.
        if (!plan.levels || plan.levels->last > InputTape::LevelCount()) {
            std::cerr << "--levels " << levels_ << ": must be A-B, two levels from 1 to "
                      << InputTape::LevelCount() << " with A <= B\n";
            return exit_code::Usage;
        }
        // Asks whether the option was given rather than looking at minutes_, whose default of 1
        // can't be told from a typed 1. Levels 3-5 with the cap of 60 get 60 * (5 - 3 + 1) = 180
        // minutes.
        if (command_->count("--minutes") == 0) {
            plan.minutes = capMinutesPerLevel_ * (plan.levels->last - plan.levels->first + 1);
            plan.capped = true;
        }
    }
    if (!seeds_.empty()) {
        // The limit goes to the parser, so a range with too many seeds is refused with the same
        // message as a malformed one.
        plan.seeds = ParseSeedRange(seeds_, kMaxSeeds);
        if (!plan.seeds) {
            std::cerr << "--seeds " << seeds_ << ": must be A-B, two seeds with A <= B, at most " << kMaxSeeds
                      << " of them\n";
            return exit_code::Usage;
        }
    }
    // --compare alone also takes the sweep path: RunSeeds then plays the single seed of --seed on
    // both folders.
    if (plan.seeds || !compare_.empty()) {
        for (const char* option : {"--record", "--replay", "--checksum", "--worker-out"})
            if (command_->count(option) > 0) {
                std::cerr << option << " plays one run; it can't go with --seeds or --compare\n";
                return exit_code::Usage;
            }
        // One named folder can't serve several runs at once: they would read and write the same
        // saved game.
        if (dataDir) {
            std::cerr
                << "--data-dir: the runs of --seeds and --compare each start from a fresh data folder\n";
            return exit_code::Usage;
        }
        return RunSeeds(dataDir, plan);
    }
    return RunOne(dataDir, plan);
}

// Plays one run from start to end in this process, and is also what a sweep's worker does when it
// is started with --worker-out. The config is built from the options first, a tape then overrides
// parts of it, and only after that is it moved into the Simulation. Failures caused by the tape
// return BadInput, the others Failed.
int SimCommand::RunOne(const std::optional<std::string>& dataDir, const Plan& plan) const {
    SimulationConfig config;
    config.level = level_;
    config.seed = seed_;
    config.frames = Frames(plan.minutes);
    config.contentDir = ContentIdentity(contentDir_);
    config.ads = ads_;
    // Minutes become seconds here: --idle-from 2.5 is 150. Left unset, the config keeps its own
    // default.
    if (idleFrom_) config.idleFromSeconds = *idleFrom_ * 60.0;
    // A range replaces the single level set above. lastLevel is set just for a range, so a plain
    // --level run is bounded by its frames.
    if (plan.levels) {
        config.level = plan.levels->first;
        config.lastLevel = plan.levels->last;
    }
    // The stand-by services report each event as a warning; a run shows its errors only unless asked.
    if (!verbose_) config.consoleLevel = engine::LogLevel::Error;
    // The replay goes on top of the options: the tape's level, seed and length win, while the ads
    // setting and the content folder must agree with this run's.
    if (!replay_.empty()) {
        std::string text, error;
        if (!ReadFile(replay_, text)) {
            std::cerr << replay_ << ": can't be read as a file\n";
            return exit_code::BadInput;
        }
        // Checked whole, its level, length and settings too, before the game starts.
        auto tape = InputTape::FromText(text, replay_, error);
        if (!tape) {
            std::cerr << error << '\n';
            return exit_code::BadInput;
        }
        // config.contentDir has been through ContentIdentity already, so the shipped content
        // matches however either run named it.
        const std::string mismatch =
            TapeSettingsMismatch(tape->settings, TapeSettings{config.ads, config.contentDir});
        if (!mismatch.empty()) {
            std::cerr << replay_ << ": can't be replayed: " << mismatch << '\n';
            return exit_code::BadInput;
        }
        if (!tape->settings)
            std::cerr << replay_ << ": an older tape, it does not record the --ads setting or the content "
                      << "folder; played with this run's\n";
        for (const char* option : {"--level", "--levels", "--seed", "--minutes"})
            if (command_->count(option) > 0)
                std::cerr << option << " is ignored: " << replay_ << " gives the level, seed and length\n";
        config.level = tape->level;
        // Undoes the range that --levels may have set above; the tape's own length decides when
        // the run ends.
        config.lastLevel = 0;
        config.seed = tape->seed;
        config.frames = tape->frames;
        // The move comes last because the lines above still read the tape.
        config.replay = std::move(*tape);
    }

    // A run never touches the player's own save unless a data folder is named.
    std::optional<TemporaryFolder> scratch;
    // scratch is declared outside the branch and before the Simulation. Locals are destroyed in
    // reverse order, so the temporary folder is removed after the Simulation that uses it is gone.
    // Declared inside the else, it would vanish before the run began.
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

    // Checked before the run, so a path that can't be written fails at once rather than after it.
    for (const std::string* path : {&report_, &record_, &workerOut_})
        if (!path->empty() && !WriteFile(*path, "")) {
            std::cerr << *path << ": can't be written\n";
            return exit_code::Failed;
        }

    // Worked out before config is moved away on the next line. A replay has the tape's length, so
    // reaching its end is not a stop at the cap even when --levels was given.
    const bool capped = plan.capped && !config.replay;
    Simulation sim(std::move(config));
    if (!sim.Start()) {
        std::cerr << "sim: " << sim.error() << '\n';
        // The exit code hangs on the wording of the Simulation's error. If that phrase changes
        // there, a tape refused at the start would return Failed instead of BadInput.
        return sim.error().find("can't be replayed") != std::string::npos ? exit_code::BadInput
                                                                          : exit_code::Failed;
    }
    ProgressBar progress(stderr);
    // The steady clock does not jump when the system time is set, so the measured duration can't
    // come out negative.
    const auto began = std::chrono::steady_clock::now();
    const std::int64_t total = sim.recording().frames;
    while (!sim.done()) {
        sim.StepFrame();
        // Every 600 frames is ten simulated seconds, which keeps the drawing of the bar from
        // slowing the steps.
        if (sim.framesRun() % 600 == 0) progress.Show(sim.framesRun(), total);
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Fills the bar even when the run ended early by collecting the key.
    progress.Show(total, total);
    progress.Finish();

    // The order matters: a run that got its key counts as finished even if that happened on the
    // last frame allowed. Cap and Minutes both mean the frames ran out, and differ in whether the
    // user chose the length.
    const RunStop stop = sim.finished() ? RunStop::Key : capped ? RunStop::Cap : RunStop::Minutes;
    if (stop == RunStop::Cap)
        std::cerr << "sim: stopped at the built-in cap of " << plan.minutes
                  << " simulated minutes before level " << plan.levels->last
                  << "'s key; give --minutes to play longer\n";
    nlohmann::ordered_json summary = RunSummary(sim, wallSeconds, stop);
    if (idleFrom_) {
        // When the players stopped and what the level earned a minute from then on.
        nlohmann::ordered_json idle;
        // idleSince is in seconds, so 90 becomes 1.5; null when the simulation has no such moment.
        idle["fromMinute"] = sim.idleSince() ? nlohmann::ordered_json(*sim.idleSince() / 60.0) : nullptr;
        idle["incomePerMinute"] = sim.idleIncomePerMinute();
        summary["idle"] = std::move(idle);
    }
    if (checksum_) summary["checksum"] = sim.Checksum();
    // Printed before the files are written, so the result of a long run is not lost when one of
    // them fails.
    std::cout << summary.dump() << '\n';
    bool written = true;
    // An empty path means the option was not given and is skipped. A failure is noted instead of
    // returned, so the remaining files are still tried and the exit code tells of it at the end.
    const auto write = [&written](const std::string& path, const std::string& text) {
        if (path.empty() || WriteFile(path, text)) return;
        std::cerr << path << ": can't be written\n";
        written = false;
    };
    write(report_, HtmlReport(sim.timeline(), {sim.recording().seed, contentDir_}));
    write(record_, sim.recording().ToText());
    // Tested here as well as inside write, because the arguments of a call are built first:
    // without it each run would turn its timeline into JSON for nothing.
    if (!workerOut_.empty())
        write(workerOut_,
              nlohmann::ordered_json{{"summary", summary}, {"timeline", TimelineToJson(sim.timeline())}}
                  .dump());
    return written ? exit_code::Ok : exit_code::Failed;
}

// Plays each seed on one or two content folders and prints one merged summary. The data folder
// parameter has no name because Run has already refused one. A sweep that fails ends the command
// without a summary, even if the other folder's runs succeeded.
int SimCommand::RunSeeds(const std::optional<std::string>&, const Plan& plan) const {
    if (!report_.empty() && !WriteFile(report_, "")) {
        std::cerr << report_ << ": can't be written\n";
        return exit_code::Failed;
    }
    SweepOptions options;
    std::error_code ec;
    // The link leads to the running executable, so the workers are the same build whatever the
    // current folder or PATH is.
    options.program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) {
        std::cerr << "sim: this program's own file can't be found to start the runs\n";
        return exit_code::Failed;
    }
    // Without --seeds the sweep is a range of one: --seed 7 becomes 7-7.
    options.seeds = plan.seeds.value_or(SeedRange{seed_, seed_});
    // hardware_concurrency may return 0 when the count is unknown. jobs_ is 0 when --jobs was not
    // given, as its check starts at 1.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    options.jobs = jobs_ > 0 ? jobs_ : static_cast<int>(cores);
    if (plan.levels) {
        options.runArguments = {"--levels", levels_};
        // A worker must learn how its length came about. Given --minutes, it would report a stop
        // for minutes; given the cap per level, it works out the same total in Run and reports a
        // stop at the cap, which describe looks for below.
        if (!plan.capped)
            options.runArguments.insert(options.runArguments.end(),
                                        {"--minutes", fmt::format("{}", plan.minutes)});
        else
            options.runArguments.insert(options.runArguments.end(),
                                        {"--cap-minutes-per-level", fmt::format("{}", capMinutesPerLevel_)});
    } else {
        // The {} format writes the shortest text that reads back as the same double, so the worker
        // gets the same number of frames as a run started by hand. std::to_string would cut it to
        // six decimals.
        options.runArguments = {"--level", std::to_string(level_), "--minutes",
                                fmt::format("{}", plan.minutes)};
    }
    if (ads_) options.runArguments.push_back("--ads");
    if (verbose_) options.runArguments.push_back("--verbose");

    const auto began = std::chrono::steady_clock::now();
    struct Played {
        std::string content;
        std::vector<SeedRun> runs;
    };
    std::vector<Played> played;
    // An empty first entry stands for the shipped content and gets no --content argument below.
    // The order is kept in played, where the front is the main set and the back the compared one.
    std::vector<std::string> folders = {contentDir_};
    if (!compare_.empty()) folders.push_back(compare_);
    for (const std::string& folder : folders) {
        // Copied for each folder, so the --content of the first does not stay in the arguments of
        // the second.
        SweepOptions these = options;
        if (!folder.empty()) these.runArguments.insert(these.runArguments.end(), {"--content", folder});
        ProgressBar progress(stderr);
        std::string error;
        // The folders are swept one after the other, so --jobs limits the processes of the whole
        // command.
        auto runs = RunSweep(these, progress, error);
        if (!runs) {
            std::cerr << "sim: " << error << '\n';
            return exit_code::Failed;
        }
        played.push_back({folder, std::move(*runs)});
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    // Builds one folder's part of the summary. It also warns on stderr about the seeds that ran
    // into the cap, as their levels may be incomplete.
    const auto describe = [&plan](const Played& set) {
        nlohmann::ordered_json out;
        out["content"] = set.content.empty() ? "shipped" : set.content;
        nlohmann::ordered_json capped = nlohmann::ordered_json::array();
        for (const SeedRun& run : set.runs)
            if (run.stoppedBy == RunStopName(RunStop::Cap)) capped.push_back(run.seed);
        if (!capped.empty())
            std::cerr << "sim: " << capped.size() << " run(s) of " << out["content"].get<std::string>()
                      << " stopped at the built-in cap of " << plan.minutes
                      << " simulated minutes before level " << plan.levels->last << "'s key (seeds "
                      << capped.dump() << "); give --minutes to play longer\n";
        // Moved only now, since the message above still needs the list.
        out["stoppedByCap"] = std::move(capped);
        out["levels"] = SweepLevels(set.runs);
        return out;
    };
    nlohmann::ordered_json summary;
    summary["seeds"] = {{"first", options.seeds.first}, {"last", options.seeds.last}};
    summary["runs"] = options.seeds.count();
    nlohmann::ordered_json first = describe(played.front());
    // The first folder's keys go straight into the summary and the second's under compare, so a
    // reader of the plain form finds the same keys in the same place with or without --compare.
    for (auto& [key, value] : first.items())
        summary[key] = value;
    if (played.size() > 1) summary["compare"] = describe(played.back());
    // What differs from one sweep of the same seeds to another.
    summary["sweep"] = {{"jobs", options.jobs}, {"wallSeconds", wallSeconds}};
    std::cout << summary.dump() << '\n';

    // Each series holds pointers to the timelines inside played, so both loops must go by
    // reference and played must stay unchanged until the report is written. A loop over copies
    // would leave the pointers dangling.
    if (!report_.empty()) {
        std::vector<ReportSeries> series;
        for (const Played& set : played) {
            ReportSeries one;
            one.content = set.content;
            for (const SeedRun& run : set.runs)
                one.runs.push_back({run.seed, &run.timeline});
            series.push_back(std::move(one));
        }
        if (!WriteFile(report_, HtmlReport(series))) {
            std::cerr << report_ << ": can't be written\n";
            return exit_code::Failed;
        }
    }
    // Runs stopped at the cap don't make the sweep fail; they show in stoppedByCap and on stderr.
    return exit_code::Ok;
}
