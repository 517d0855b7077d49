/*
 * Finds the font file by trying candidates in order and returning the first that is a regular
 * file; `error` is written only when all of them fail.
 */
#include "frontend/sdl/line_font.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace frontend {

namespace {
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
} // namespace

std::string FindFontFile(std::string& error) {
    std::string tried;
    std::vector<std::string> candidates;
    // Goes first so that it overrides the built-in list, yet a path that is no file still falls
    // through to that list.
    if (const char* chosen = std::getenv("CRATEWORKS_FONT")) candidates.emplace_back(chosen);
    candidates.insert(candidates.end(), std::begin(kFontFiles), std::end(kFontFiles));
    for (const std::string& file : candidates) {
        // With an error_code a failed lookup gives false instead of throwing, so the search goes
        // on.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
        tried += (tried.empty() ? "" : ", ") + file;
    }
    error = "no font found (tried " + tried + "); install fonts-dejavu-core or set CRATEWORKS_FONT";
    return {};
}

} // namespace frontend
