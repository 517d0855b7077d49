#pragma once
#include <optional>
#include <string>

namespace CLI {
class App;
}

// `crateworks sim`: the whole game headless with the bot playing; one JSON summary on stdout.
class SimCommand {
public:
    // Adds the subcommand and its options to `app`.
    explicit SimCommand(CLI::App& app);
    bool parsed() const;
    // Runs it; `dataDir` is the global --data-dir (a temporary folder is used without one).
    int Run(const std::optional<std::string>& dataDir) const;

private:
    struct Plan; // what the options ask for, checked
    int RunOne(const std::optional<std::string>& dataDir, const Plan& plan) const;
    int RunSeeds(const std::optional<std::string>& dataDir, const Plan& plan) const;

    CLI::App* command_ = nullptr;
    int level_ = 1;
    unsigned long long seed_ = 1;
    double minutes_ = 1.0;
    bool checksum_ = false;
    bool ads_ = false;
    std::optional<double> idleFrom_; // minutes
    bool verbose_ = false;
    std::string record_;
    std::string replay_;
    std::string contentDir_;
    std::string levels_; // "A-B" (or "A"): play from level A through the map until level B is complete
    std::string report_;
    std::string seeds_;     // "A-B": one run per seed, in worker processes
    int jobs_ = 0;          // worker processes at a time (0: one per core)
    std::string compare_;   // a second content folder, run beside the first on the same seeds
    std::string workerOut_; // a sweep's worker: where its summary and record go
    double capMinutesPerLevel_ = 60.0;
};
