#include "engine/platform/data_dir.h"

#include <cstdlib>

#include "engine/core/engine.h"

namespace engine {

namespace {
constexpr const char* AppFolder = "crateworks";

// Asked for before the engine starts, so it may have no engine log to write to.
Log& DataDirLog() {
    if (Engine::HasCurrent()) return Engine::Current().log();
    static Log standalone;
    return standalone;
}

// Unset or empty variables count as missing; relative ones too, as the XDG rules say.
std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::filesystem::path ChooseDataDirectory(const std::optional<std::string>& overrideDir) {
    if (overrideDir && !overrideDir->empty()) return *overrideDir;
    if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME")) return *xdg / AppFolder;
    if (auto home = AbsoluteFromEnv("HOME")) return *home / ".local" / "share" / AppFolder;
    DataDirLog().Warning("[DATA] Neither XDG_DATA_HOME nor HOME is set; keeping data in ./{0}", AppFolder);
    return std::filesystem::path(AppFolder);
}
} // namespace

std::filesystem::path DataDirectory(const std::optional<std::string>& overrideDir) {
    std::filesystem::path dir = ChooseDataDirectory(overrideDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec))
        DataDirLog().Error("[DATA] Could not create data folder {0}: {1}", dir.string(),
                           ec ? ec.message() : "a file of that name is in the way");
    return dir;
}

} // namespace engine
