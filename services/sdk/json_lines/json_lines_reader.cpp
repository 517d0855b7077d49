/*
 * Reads JSON lines incrementally by byte offset and lists which files to read. A caller passes the
 * returned offset back in, so each complete line is handled once.
 */
#include "services/sdk/json_lines/json_lines_reader.h"

#include <fstream>

#include "services/sdk/json_lines/json_lines_file.h"

namespace Kiln::Sdk {

std::uintmax_t ReadJsonLines(const std::filesystem::path& file, std::uintmax_t offset,
                             const std::function<void(const engine::json::Json&)>& onLine,
                             std::size_t& skipped) {
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened leaves the offset unchanged, so the caller can simply try again
    // later.
    if (!in) return offset;
    in.seekg(static_cast<std::streamoff>(offset));
    std::string line;
    std::uintmax_t position = offset;
    while (std::getline(in, line)) {
        if (in.eof()) break; // no newline yet: a line still being written
        // Counts the newline that getline removed. For "{}" and a newline followed by a lone "{",
        // the result is 3, the start of the unfinished line.
        position += line.size() + 1;
        if (line.empty()) continue;
        // With exceptions turned off, a malformed line comes back as a discarded value.
        engine::json::Json value = engine::json::Json::parse(line, nullptr, false);
        if (value.is_discarded() || !value.is_object())
            ++skipped;
        else
            onLine(value);
    }
    return position;
}

std::vector<std::filesystem::path> JsonLinesGenerations(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (std::filesystem::exists(JsonLinesFile::RotatedPath(file), ec))
        files.push_back(JsonLinesFile::RotatedPath(file));
    if (std::filesystem::exists(file, ec)) files.push_back(file);
    return files;
}

} // namespace Kiln::Sdk
