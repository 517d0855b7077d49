/*
 * Renames a bad database file and its sidecars to the first numbered name that is free. The main
 * file goes first, then the sidecars that exist, each keeping its suffix behind the new name. The
 * first rename that fails ends the attempt, with the reason in the error text.
 */
#include "engine/prefs/corrupt_file.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<const char*, 3> SidecarSuffixes = {"-journal", "-wal", "-shm"};
constexpr int MaxAttempts = 10000;

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// A name also counts as taken when just a sidecar of it exists, since the later rename could
// replace that one. The link itself is examined, so a dangling symlink takes the name too.
bool Taken(const std::filesystem::path& candidate) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return true;
    for (const char* suffix : SidecarSuffixes)
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(candidate, suffix), ec)))
            return true;
    return false;
}
} // namespace

std::optional<std::filesystem::path> MoveAsideCorruptFile(const std::filesystem::path& file,
                                                          std::string& error) {
    for (int n = 1; n <= MaxAttempts; ++n) {
        const std::filesystem::path target = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (Taken(target)) continue;
        std::error_code ec;
        std::filesystem::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        // A journal left beside the bad file must not be replayed into the fresh one.
        for (const char* suffix : SidecarSuffixes) {
            const auto sidecar = WithSuffix(file, suffix);
            if (!std::filesystem::exists(std::filesystem::symlink_status(sidecar, ec))) continue;
            std::filesystem::rename(sidecar, WithSuffix(target, suffix), ec);
            if (ec) {
                // The main file has already moved by now, so the message names both paths.
                error = "moved to " + target.string() + " but not " + sidecar.string() + ": " + ec.message();
                return std::nullopt;
            }
        }
        return target;
    }
    error = "no free name to move it to";
    return std::nullopt;
}

} // namespace engine
