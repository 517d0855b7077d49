#pragma once
#include <CLI/CLI.hpp>

#include <optional>
#include <string>

// `crateworks events [--service NAME] [--follow]`: prints what the stand-in analytics services were sent,
// oldest first, from the analytics folder of the data folder.
class EventsCommand {
public:
    explicit EventsCommand(CLI::App& app);
    bool parsed() const { return _command->parsed(); }
    int Run(const std::optional<std::string>& dataDir) const;

private:
    CLI::App* _command;
    std::string _service;
    bool _follow = false;
};
