#pragma once
#include <CLI/CLI.hpp>

#include <iosfwd>
#include <optional>
#include <string>

// `crateworks services [--config-url URL] [--seconds N]`: starts the service layer headless, as the game
// does, until every module has finished (or N seconds of real time passed), then prints the modules, where
// the remote values came from (defaults, cached, remote) and the values the game would read. A designer's
// check of a configuration address, or with --data-dir of a player's folder and its override file. Without
// --data-dir it runs on a throw-away folder, removed afterwards. Exits non-zero when an address was given
// and nothing could be fetched from it.
class ServicesCommand {
public:
    explicit ServicesCommand(CLI::App& app);
    bool parsed() const { return _command->parsed(); }
    int Run(const std::optional<std::string>& dataDir) const;
    int Run(const std::optional<std::string>& dataDir, std::ostream& out, std::ostream& err) const;

private:
    CLI::App* _command;
    std::optional<std::string> _configUrl;
    double _seconds = 10.0;
};
