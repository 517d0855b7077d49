#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "app/exit_codes.h"
#include "app/sim/sim_command.h"

// The simulator's entry in the browser build: `crateworks sim` with the same options and the same JSON
// summary, so a seeded run's checksum can be held against the native one.
int main(int argc, char** argv) {
    CLI::App app{"Crateworks: the headless simulator"};
    std::optional<std::string> dataDir;
    app.add_option("--data-dir", dataDir, "Folder for the run's data (default: a temporary folder)");
    const SimCommand sim(app);
    app.require_subcommand(1);
    app.footer(exit_code::HelpText);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? exit_code::Ok : exit_code::Usage;
    }
    return sim.Run(dataDir);
}
