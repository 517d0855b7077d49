#pragma once
#include <filesystem>
#include <string>

// Writes a content file under <content>/Resources (`file` relative to it, "Levels/level1.json") through
// a new file moved over the old one, so neither a reader nor the watcher ever sees half a file. False with
// `error` when it could not.
bool WriteContentFile(const std::filesystem::path& contentDir, const std::string& file,
                      const std::string& text, std::string& error);
