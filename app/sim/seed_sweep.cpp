/*
 * Runs one simulation process per seed and condenses their timelines into percentiles per level.
 * RunSweep gives each worker its own output and error file in a temporary folder, waits for them
 * all, then reads the files back in seed order. SweepLevels works on those runs in memory and
 * regroups them by level.
 */
#include "app/sim/seed_sweep.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "app/sim/progress_bar.h"
#include "app/sim/temporary_folder.h"
#include "app/sim/worker_pool.h"
#include "game/sim/level_figures.h"
#include "game/sim/timeline_json.h"

using Json = nlohmann::ordered_json;

namespace {

bool ParseSeed(const char* begin, const char* end, std::uint64_t& value) {
    const auto [rest, error] = std::from_chars(begin, end, value);
    return error == std::errc() && rest == end;
}

// A file that can't be opened reads as empty text, which the callers then report as an empty quote
// or an unreadable record.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

} // namespace

std::optional<SeedRange> ParseSeedRange(const std::string& text, std::uint64_t maxCount) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const std::size_t dash = text.find('-');
    SeedRange range;
    if (dash == std::string::npos) {
        if (!ParseSeed(begin, end, range.first)) return std::nullopt;
        range.last = range.first;
    } else if (!ParseSeed(begin, begin + dash, range.first) ||
               !ParseSeed(begin + dash + 1, end, range.last)) {
        return std::nullopt;
    }
    // The order is tested first so that the subtraction can't wrap. Comparing the difference
    // rather than count() also avoids the overflow to 0 on the full 64-bit range. With a maximum
    // of 100, "1-100" differs by 99 and passes, while "1-101" is refused.
    if (range.last < range.first || range.last - range.first >= maxCount) return std::nullopt;
    return range;
}

std::optional<std::vector<SeedRun>> RunSweep(const SweepOptions& options, ProgressBar& progress,
                                             std::string& error) {
    TemporaryFolder folder("crateworks-sweep");
    if (!folder.ok()) {
        error = "no temporary folder could be made for the sweep's runs";
        return std::nullopt;
    }
    std::vector<WorkerJob> jobs;
    std::vector<std::string> outputs;
    // The end test sits at the bottom of the loop: with the largest 64-bit seed as the last one, a
    // `seed <= last` condition would never turn false.
    for (std::uint64_t seed = options.seeds.first;; ++seed) {
        const std::string stem = (folder.path() / ("seed-" + std::to_string(seed))).string();
        WorkerJob job;
        job.arguments = {options.program,      "sim",          "--seed",
                         std::to_string(seed), "--worker-out", stem + ".json"};
        // The shared options follow the seed and output path, which differ per worker.
        job.arguments.insert(job.arguments.end(), options.runArguments.begin(), options.runArguments.end());
        job.stderrFile = stem + ".err";
        jobs.push_back(std::move(job));
        outputs.push_back(stem + ".json");
        if (seed == options.seeds.last) break;
    }
    std::size_t done = 0;
    progress.Show(0, static_cast<std::int64_t>(jobs.size()));
    // The bar counts finished jobs and ignores which one finished.
    const auto results = RunWorkers(jobs, options.jobs, [&](std::size_t, const WorkerResult&) {
        progress.Show(static_cast<std::int64_t>(++done), static_cast<std::int64_t>(jobs.size()));
    });
    progress.Finish();

    std::vector<SeedRun> runs;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // Jobs were queued in seed order without gaps, so the index gives back the seed: first 5,
        // index 2 is seed 7.
        const std::uint64_t seed = options.seeds.first + i;
        // The first failure in seed order gives up the whole sweep, including runs that succeeded.
        // Its error file is read here, while `folder` still exists.
        if (!results[i].started || results[i].exitCode != 0) {
            error = fmt::format("the run of seed {} {}: {}", seed,
                                results[i].started ? "failed" : "could not be started",
                                ReadAll(jobs[i].stderrFile));
            return std::nullopt;
        }
        // Parsing with exceptions off turns malformed text into a discarded value, which fails the
        // is_object test below and ends in the same error as a missing timeline.
        const Json out = Json::parse(ReadAll(outputs[i]), nullptr, false);
        std::string why;
        auto timeline = out.is_object() && out.contains("timeline")
                            ? TimelineFromJson(out["timeline"], outputs[i], why)
                            : std::nullopt;
        if (!timeline) {
            error = fmt::format("the run of seed {} left no readable record {}", seed, why);
            return std::nullopt;
        }
        runs.push_back({seed, std::move(*timeline), out["summary"].value("stoppedBy", "")});
    }
    return runs;
}

// The map keeps levels in ascending order and holds pointers into `runs` instead of copies. A
// level gets a list only when a record is added, so `records` is never empty.
nlohmann::ordered_json SweepLevels(const std::vector<SeedRun>& runs) {
    // Level number -> the records of it, one per run that reached it.
    std::map<int, std::vector<const LevelRecord*>> byLevel;
    for (const SeedRun& run : runs)
        for (const LevelRecord& level : run.timeline.levels())
            byLevel[level.level].push_back(&level);
    Json levels = Json::array();
    for (const auto& [number, records] : byLevel) {
        Json entry;
        entry["level"] = number;
        entry["city"] = records.front()->city;
        entry["runs"] = records.size();
        entry["completed"] = std::count_if(records.begin(), records.end(),
                                           [](const LevelRecord* r) { return r->completed.has_value(); });
        for (const auto& counter : level_figures::Counters()) {
            std::vector<double> values;
            for (const LevelRecord* record : records)
                if (const auto value = counter.value(*record)) values.push_back(*value);
            // With no run having the figure, the key stays as null and no percentile is taken of
            // an empty list.
            if (values.empty()) {
                entry[counter.key] = Json();
                continue;
            }
            entry[counter.key] = {{"p10", level_figures::Percentile(values, 10.0)},
                                  {"median", level_figures::Percentile(values, 50.0)},
                                  {"p90", level_figures::Percentile(values, 90.0)}};
        }
        // Each named tally over the runs that reached the level (a run without it counted none).
        std::map<std::string, std::vector<double>> counts;
        // Names are gathered over all records first, so that the second pass can add one value per
        // record to each. A tally of 6 in one run of three gives 6, 0, 0 and a median of 0,
        // whereas the counters above leave out runs without a value.
        for (const LevelRecord* record : records)
            for (const auto& [name, n] : record->counts)
                counts[name];
        for (auto& [name, values] : counts)
            for (const LevelRecord* record : records) {
                const auto it = record->counts.find(name);
                values.push_back(it == record->counts.end() ? 0.0 : static_cast<double>(it->second));
            }
        Json tallies = Json::object();
        for (const auto& [name, values] : counts)
            tallies[name] = {{"p10", level_figures::Percentile(values, 10.0)},
                             {"median", level_figures::Percentile(values, 50.0)},
                             {"p90", level_figures::Percentile(values, 90.0)}};
        entry["counts"] = std::move(tallies);
        levels.push_back(std::move(entry));
    }
    return levels;
}
