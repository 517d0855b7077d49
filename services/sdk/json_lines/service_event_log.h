#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "services/sdk/json_lines/json_line_builder.h"
#include "services/sdk/json_lines/json_lines_file.h"

namespace Kiln::Sdk {

// What one stand-in service sends, as JSON lines in "<folder>/<service>.jsonl". Every line carries the
// service, a running number, the UTC time in ticks of the engine clock and what kind of call it was.
class ServiceEventLog {
public:
    static constexpr std::uintmax_t DefaultRotateBytes = 4 * 1024 * 1024;

    ServiceEventLog(const std::filesystem::path& folder, std::string service,
                    std::uintmax_t rotateBytes = DefaultRotateBytes);
    // Starts a line; the caller adds its members and calls End().
    JsonLineBuilder Line(std::string_view kind);
    void Flush() { _file.Flush(); }
    const std::string& service() const { return _service; }
    const std::filesystem::path& file() const { return _file.file(); }

private:
    std::string _service;
    JsonLinesFile _file;
    std::int64_t _sequence = 0;
};

} // namespace Kiln::Sdk
