/*
 * Gives the fuzz checks one engine per process, running over a private folder of links to the
 * shipped content. The first call of FuzzEngine() sets off the chain: the process folder is made,
 * the content is linked into it, and the engine is built on those links. AssetOverride swaps a
 * link for a real file and drops the cached texts, so the next load reads the input. Broken
 * properties end in Require, which aborts or throws depending on a process-wide flag.
 */
#include "fuzz/fuzz_support.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFolderPrefix = "crateworks-fuzz-";

// Folders of target processes that ended without their clean-up (an input that broke a check aborts).
void RemoveFoldersOfEndedProcesses() {
    std::error_code ec;
    for (fs::directory_iterator it(fs::temp_directory_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kFolderPrefix)) continue;
        const std::string pid = name.substr(kFolderPrefix.size());
        // Nine digits at most keep std::stoi in range, as 999999999 fits an int. A name such as
        // crateworks-fuzz-seeds-412 leaves seeds-412 here and is skipped.
        if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code removed;
        // Signal 0 is not delivered; it only asks whether the process exists. ESRCH means it is
        // gone, while a live process of another user fails with EPERM and keeps its folder.
        if (::kill(std::stoi(pid), 0) != 0 && errno == ESRCH) fs::remove_all(it->path(), removed);
    }
}

const fs::path& ProcessFolder() {
    // Never destroyed, so the clean-up at exit can still read it.
    static const fs::path* folder = [] {
        RemoveFoldersOfEndedProcesses();
        auto* made =
            new fs::path(fs::temp_directory_path() / (std::string(kFolderPrefix) + std::to_string(getpid())));
        // An ended process may have had this same id. The sweep above keeps such a folder, since
        // the id now belongs to this running process, so it is cleared here.
        fs::remove_all(*made);
        fs::create_directories(*made);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(ProcessFolder(), ec); // links only: the shipped files they point to stay
        });
        return made;
    }();
    return *folder;
}

// Every entry of `folder` as a link to the same entry of `shipped`.
void LinkEntries(const fs::path& shipped, const fs::path& folder) {
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        const fs::path link = folder / entry.path().filename();
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), link);
        else
            fs::create_symlink(entry.path(), link);
    }
}

const fs::path& ContentFolder() {
    static const fs::path folder = [] {
        const fs::path made = ProcessFolder() / "content";
        LinkEntries(CRATEWORKS_CONTENT_DIR, made);
        return made;
    }();
    return folder;
}

// Turns each linked folder on the way to `folder` into a real one holding links, so a file can be put
// into it without touching the shipped content.
void OwnFolder(const fs::path& relative) {
    // For Resources/KilnConfigs, the first step makes Resources a real folder of links, and the
    // second does the same to KilnConfigs inside it. Going top down matters: the parent is real by
    // then, so the remove takes a link of this process and not a shipped entry.
    fs::path at = ContentFolder();
    for (const fs::path& part : relative) {
        at /= part;
        // Folders made real by an earlier call match neither branch and stay as they are.
        if (fs::is_symlink(at)) {
            const fs::path shipped = fs::read_symlink(at);
            fs::remove(at);
            LinkEntries(shipped, at);
        } else if (!fs::exists(at)) {
            fs::create_directory(at);
        }
    }
}

} // namespace

engine::Engine& FuzzEngine() {
    static engine::Engine* engine = [] {
        engine::Engine::Options options;
        options.contentDir = ContentFolder().string();
        auto* made = new engine::Engine(std::move(options)); // lives to the end of the process
        made->log().SetConsoleLevel(static_cast<engine::LogLevel>(99));
        return made;
    }();
    return *engine;
}

AssetOverride::AssetOverride(const std::string& path, std::string_view text) {
    const fs::path relative = fs::path("Resources") / path;
    OwnFolder(relative.parent_path());
    file_ = ContentFolder() / (relative.string() + ".json");
    // Writing through the link would overwrite the shipped file, so the link is removed first and
    // its target remembered.
    if (fs::is_symlink(file_)) {
        shipped_ = fs::read_symlink(file_);
        fs::remove(file_);
    }
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the cache is cleared.
    std::ofstream(file_, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    FuzzEngine().resources().ClearCache();
}

AssetOverride::~AssetOverride() {
    // File errors land in ec because this can run while PropertyBroken unwinds the stack, where a
    // second exception would end the process.
    std::error_code ec;
    fs::remove(file_, ec);
    if (!shipped_.empty()) fs::create_symlink(shipped_, file_, ec);
    FuzzEngine().resources().ClearCache();
}

ScopedObject::~ScopedObject() {
    FuzzEngine().DestroyImmediate(object_);
}

const fs::path& ScratchFolder() {
    static const fs::path folder = [] {
        const fs::path made = ProcessFolder() / "scratch";
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

void MakeMissingFolders(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::error_code ec;
        if (argument.empty() || argument.front() == '-' || fs::exists(argument, ec)) continue;
        fs::create_directories(argument, ec);
    }
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool LoggedError(const engine::LogCapture& log, std::string_view text) {
    return std::any_of(log.lines().begin(), log.lines().end(), [&](const engine::LogLine& line) {
        return line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos;
    });
}

namespace {
bool throwOnBrokenProperty = false;
}

void ThrowOnBrokenProperty() {
    throwOnBrokenProperty = true;
}

void Require(bool holds, std::string_view property, std::string_view input) {
    if (holds) return;
    if (throwOnBrokenProperty) throw PropertyBroken{std::string(property)};
    // The views need not end in a null byte, hence the explicit lengths. A 5000-byte input is
    // reported with its full size but at most its first 2000 bytes, fewer if a null byte comes
    // sooner.
    std::fprintf(stderr, "fuzz property broken: %.*s\ninput (%zu bytes): %.*s\n",
                 static_cast<int>(property.size()), property.data(), input.size(),
                 static_cast<int>(std::min<std::size_t>(input.size(), 2000)), input.data());
    std::abort();
}

// SeedInputs picks seeds by these same names, so a target renamed only here would get no seeds.
const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"saved_game", CheckSavedGame},
        {"level", CheckLevel},
        {"map_products", CheckMapAndProducts},
        {"item_templates", CheckItemTemplate},
        {"stacking_config", CheckStackingConfig},
        {"expression", CheckExpression},
        {"tutorial_state", CheckTutorialState},
        {"prefs_file", CheckPreferenceFile},
        {"ui_layout", CheckUiLayout},
        {"ad_config", CheckAdConfig},
        {"service_assets", CheckServiceAssets},
        {"grid_object_templates", CheckGridObjectTemplates},
        {"analytics_lines", CheckAnalyticsLines},
        {"input_tape", CheckInputTape},
        {"remote_override", CheckRemoteOverride},
        {"remote_cache", CheckRemoteCache},
    };
    return targets;
}

} // namespace fuzz
