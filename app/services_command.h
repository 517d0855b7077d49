#pragma once
#include <CLI/CLI.hpp>

#include <optional>
#include <string>

// `crateworks services [--config-url URL] [--seconds N]`: starts the service layer headless, as the game
// does, until every module has finished (or N seconds of real time passed), then prints the modules and
// the remote values the game would read. A designer's check of a configuration address or override file.
class ServicesCommand {
public:
    explicit ServicesCommand(CLI::App& app);
    bool parsed() const { return _command->parsed(); }
    int Run(const std::optional<std::string>& dataDir) const;

private:
    CLI::App* _command;
    std::optional<std::string> _configUrl;
    double _seconds = 10.0;
};
