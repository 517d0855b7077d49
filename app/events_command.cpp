/*
 * Prints the analytics events the services wrote, once or continuously. Run makes a Source for
 * each chosen service, reads its files through ReadEvents, and prints the collected events in
 * order of time. With --follow it then polls the same files, going on from the offsets the first
 * pass left in the sources. Events go to standard output, while skip counts and the notice of an
 * empty result go to standard error, so piped output holds events alone.
 */
#include "app/events_command.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <thread>
#include <vector>

#include "app/event_line.h"
#include "app/exit_codes.h"
#include "engine/platform/data_dir.h"
#include "services/core/service_settings.h"
#include "services/sdk/json_lines/json_lines_file.h"
#include "services/sdk/json_lines/json_lines_reader.h"

namespace fs = std::filesystem;
using engine::json::Json;

namespace {

// The stand-in services, in the order the analytics fan-out reaches them.
const std::vector<std::string> kServices = {"adjust", "facebook", "firebase", "gameanalytics"};

struct Source {
    std::string service;
    fs::path file;
    // Where the next read of `file` starts; it stays 0 until the live file has been read.
    std::uintmax_t offset = 0;
};

// Reads on from `offset`; a line that doesn't parse or isn't an event is counted in `skipped`.
std::uintmax_t ReadEvents(const fs::path& file, std::uintmax_t offset, std::size_t& skipped,
                          const std::function<void(EventLine)>& onEvent) {
    // Two kinds of bad line share one counter: the reader gets it for lines that don't parse, and
    // the callback raises it for JSON that DescribeEventLine refuses.
    return Kiln::Sdk::ReadJsonLines(
        file, offset,
        [&](const Json& line) {
            if (auto event = DescribeEventLine(line))
                onEvent(std::move(*event));
            else
                ++skipped;
        },
        skipped);
}

void PrintEvent(EventLine event) {
    std::cout << event.text << '\n';
}

void ReportSkipped(std::size_t skipped) {
    std::cerr << skipped << " unreadable line(s) skipped\n";
}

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
    std::vector<EventLine> lines;
    std::size_t skipped = 0;
    for (Source& source : sources) {
        for (const fs::path& file : Kiln::Sdk::JsonLinesGenerations(source.file)) {
            const std::uintmax_t end =
                ReadEvents(file, 0, skipped, [&](EventLine event) { lines.push_back(std::move(event)); });
            // Following goes on in the live file, so the end of an older generation is dropped.
            if (file == source.file) source.offset = end;
        }
    }
    // Stable, so events with equal ticks keep the order they were read in: by service, then by
    // place in the files. Lines without a time have utc 0 and come first.
    std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.utc < b.utc; });
    for (const EventLine& line : lines)
        std::cout << line.text << '\n';
    if (lines.empty() && !_follow) std::cerr << "no events in " << folder.string() << '\n';
    if (skipped) ReportSkipped(skipped);
    std::cout.flush();

    // Nothing in the loop clears `_follow`, so following lasts until the process is stopped. Each
    // round prints service by service, without sorting across them.
    while (_follow) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const std::size_t skippedBefore = skipped;
        for (Source& source : sources) {
            std::error_code ec;
            // A missing file counts as 0 bytes: no change for a service that has not written yet
            // (offset 0), but a rotation for one already read. If file_size fails it gives the
            // largest value, which is never below the offset.
            const std::uintmax_t size = fs::exists(source.file, ec) ? fs::file_size(source.file, ec) : 0;
            if (size < source.offset) {
                // The file was rotated: finish the older generation, then start the new one.
                ReadEvents(Kiln::Sdk::JsonLinesFile::RotatedPath(source.file), source.offset, skipped,
                           PrintEvent);
                // With offset 5000 and a new size of 300, the older file is read from 5000 and the
                // new one from 0.
                source.offset = 0;
            }
            source.offset = ReadEvents(source.file, source.offset, skipped, PrintEvent);
        }
        std::cout.flush();
        // Prints the running total, not the round's share: 2 skipped at first and 1 more now
        // reports 3.
        if (skipped != skippedBefore) ReportSkipped(skipped);
    }
    return exit_code::Ok;
}
