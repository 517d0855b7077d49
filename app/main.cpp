/*
 * Reads the command line, runs the chosen subcommand or else the game window, and returns the exit
 * code. Each command adds its options to `app` first, parsing fills them in, and the chain at the
 * end asks which command was parsed. The options are bound to variables and command objects in
 * main, so these have to live past the parse.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

#include "app/events_command.h"
#include "app/exit_codes.h"
#include "app/screenshot_command.h"
#include "app/services_command.h"
#include "app/sim/sim_command.h"
#include "app/watch/watch_command.h"
#include "app/window_command.h"
#include "engine/core/engine.h"
#include "game/content/content_validator.h"

namespace {

// Checks the content folder; prints one line per file and fails on any problem.
int RunValidate(const std::string& contentDir) {
    // The validator needs the engine only for its resources; no game is started on it.
    engine::Engine::Options options;
    options.contentDir = contentDir;
    engine::Engine engine(std::move(options));
    const ContentValidatorOptions validatorOptions;
    const ContentReport report = ValidateContent(engine.resources(), validatorOptions);
    for (const std::string& line : report.Lines())
        std::cout << line << '\n';
    if (report.ok()) return exit_code::Ok;
    std::cerr << report.problemCount() << " problem(s) found\n";
    return exit_code::BadInput;
}

// Every command's --help ends with the exit codes.
void AddExitCodes(CLI::App& app) {
    app.footer(exit_code::HelpText);
    // An empty filter makes CLI11 return every registered subcommand, where a call without
    // arguments would give just the parsed ones.
    for (CLI::App* command : app.get_subcommands({}))
        command->footer(exit_code::HelpText);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Crateworks: an idle packaging-warehouse game"};
    // Stays empty without --data-dir, which tells the commands to use the default folder.
    std::optional<std::string> dataDir;
    app.add_option("--data-dir", dataDir,
                   "Folder for the player's data (default: $XDG_DATA_HOME/crateworks)");

    // The folder set at build time is the default, and --content replaces it for `validate` alone.
    std::string contentDir = CRATEWORKS_CONTENT_DIR;
    CLI::App* validate =
        app.add_subcommand("validate", "Check the level files, the city map and the product definitions");
    validate->add_option("--content", contentDir, "Content folder (the one holding Resources/)")
        ->check(CLI::ExistingDirectory);

    ScreenshotCommand screenshot;
    CLI::App* screenshotCommand = screenshot.Register(app);
    EventsCommand events(app);
    ServicesCommand services(app);
    const SimCommand sim(app);
    const WatchCommand watch(app);

    // Comes after the last command is registered; one added later would lack the exit codes in its
    // help.
    AddExitCodes(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help asked for is a success; any other refusal of the command line is one code, whatever CLI11's.
        return app.exit(e) == 0 ? exit_code::Ok : exit_code::Usage;
    }
    // The checks run in this order and the first match decides. The screenshot gets no data
    // folder, as it plays over a temporary one.
    if (validate->parsed()) return RunValidate(contentDir);
    if (screenshotCommand->parsed()) return screenshot.Run();
    if (events.parsed()) return events.Run(dataDir);
    if (services.parsed()) return services.Run(dataDir);
    if (sim.parsed()) return sim.Run(dataDir);
    if (watch.parsed()) return watch.Run();
    // No subcommand: the game in its window.
    return WindowCommand::Run(dataDir);
}
