#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Moves an unreadable file (and SQLite's journal files beside it) to "<file>.corrupt-<n>" with the first
// n that is free, so a bad file is kept for inspection and never overwritten. Returns the new path, or
// nothing with `error` filled in.
std::optional<std::filesystem::path> MoveAsideCorruptFile(const std::filesystem::path& file,
                                                          std::string& error);

} // namespace engine
