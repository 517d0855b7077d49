#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The preference store's file inside the data folder.
inline constexpr const char* PreferenceFileName = "prefs.sqlite3";

// The folder for the player's data: the override when given, else $XDG_DATA_HOME/crateworks, else
// $HOME/.local/share/crateworks. Created when missing; a folder that can't be created is logged.
std::filesystem::path DataDirectory(const std::optional<std::string>& overrideDir);

inline std::filesystem::path PreferenceFilePath(const std::filesystem::path& dataDir) {
    return dataDir / PreferenceFileName;
}

} // namespace engine
