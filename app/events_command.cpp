#include "app/events_command.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <thread>
#include <vector>

#include "engine/platform/data_dir.h"
#include "engine/time/date_time.h"
#include "services/core/service_settings.h"
#include "services/sdk/json_lines/json_lines_file.h"
#include "services/sdk/json_lines/json_lines_reader.h"

namespace fs = std::filesystem;
using engine::json::Json;

namespace {

// The stand-in services, in the order the analytics fan-out reaches them.
const std::vector<std::string> kServices = {"adjust", "facebook", "firebase", "gameanalytics"};

// "2026-03-10 09:00:00 firebase event {"name":"LevelStarted_2",...}"
std::string Describe(const Json& line) {
    std::string time = "-";
    if (auto it = line.find("utc"); it != line.end() && it->is_number_integer())
        time = engine::DateTime{it->get<std::int64_t>(), engine::DateTimeKind::Utc}.ToString();
    Json rest = line;
    for (const char* key : {"service", "seq", "utc", "kind"})
        rest.erase(key);
    return time + " " + line.value("service", std::string("?")) + " " + line.value("kind", std::string("?")) +
           " " + rest.dump();
}

struct Source {
    std::string service;
    fs::path file;
    std::uintmax_t offset = 0;
};

} // namespace

EventsCommand::EventsCommand(CLI::App& app) {
    _command = app.add_subcommand("events", "Print the analytics events the stand-in services were sent");
    _command->add_option("--service", _service, "Only this service")->check(CLI::IsMember(kServices));
    _command->add_flag("--follow", _follow, "Keep printing events as the game writes them");
}

int EventsCommand::Run(const std::optional<std::string>& dataDir) const {
    const fs::path folder = engine::DataDirectory(dataDir) / Kiln::Core::ServiceSettings::AnalyticsFolderName;
    std::vector<Source> sources;
    for (const std::string& service : kServices)
        if (_service.empty() || _service == service)
            sources.push_back({service, folder / (service + Kiln::Sdk::JsonLinesFile::Extension)});

    // Everything written so far, merged across services by time.
    std::vector<std::pair<std::int64_t, std::string>> lines;
    std::size_t skipped = 0;
    for (Source& source : sources) {
        for (const fs::path& file : Kiln::Sdk::JsonLinesGenerations(source.file)) {
            const std::uintmax_t end = Kiln::Sdk::ReadJsonLines(
                file, 0,
                [&](const Json& line) {
                    lines.emplace_back(line.value("utc", std::int64_t{0}), Describe(line));
                },
                skipped);
            if (file == source.file) source.offset = end;
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (const auto& [time, text] : lines)
        std::cout << text << '\n';
    if (lines.empty() && !_follow) std::cerr << "no events in " << folder.string() << '\n';
    if (skipped) std::cerr << skipped << " unreadable line(s) skipped\n";
    std::cout.flush();

    while (_follow) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        for (Source& source : sources) {
            std::error_code ec;
            const std::uintmax_t size = fs::exists(source.file, ec) ? fs::file_size(source.file, ec) : 0;
            if (size < source.offset) {
                // The file was rotated: finish the older generation, then start the new one.
                Kiln::Sdk::ReadJsonLines(
                    Kiln::Sdk::JsonLinesFile::RotatedPath(source.file), source.offset,
                    [](const Json& line) { std::cout << Describe(line) << '\n'; }, skipped);
                source.offset = 0;
            }
            source.offset = Kiln::Sdk::ReadJsonLines(
                source.file, source.offset, [](const Json& line) { std::cout << Describe(line) << '\n'; },
                skipped);
        }
        std::cout.flush();
    }
    return 0;
}
