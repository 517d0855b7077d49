#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/json/json.h"

namespace Kiln::Sdk {

// Reads a JSON-lines file from `offset`: each complete line that holds a JSON object goes to `onLine`;
// lines that don't parse (a line torn by a crash) are counted in `skipped`. A last line without its
// newline is still being written: it is left for the next read. Returns the offset to read on from.
std::uintmax_t ReadJsonLines(const std::filesystem::path& file, std::uintmax_t offset,
                             const std::function<void(const engine::json::Json&)>& onLine,
                             std::size_t& skipped);

// The files of one stand-in service in reading order: the rotated generation first, then the current one.
std::vector<std::filesystem::path> JsonLinesGenerations(const std::filesystem::path& file);

} // namespace Kiln::Sdk
