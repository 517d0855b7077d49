/*
 * Writes the text to a hidden file beside the target and renames it over the target, so the old
 * content stays whole until the new is complete.
 */
#include "app/live_reload/content_file_writer.h"

#include <fstream>

namespace fs = std::filesystem;

bool WriteContentFile(const fs::path& contentDir, const std::string& file, const std::string& text,
                      std::string& error) {
    const fs::path target = contentDir / "Resources" / file;
    // A hidden name, which no content listing takes for an asset.
    const fs::path partial = target.parent_path() / ("." + target.filename().string() + ".saving");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // The stream buffers, so a full disk may only show at the flush; the result is checked
        // before the old file is touched.
        if (!out.flush()) {
            error = "could not write " + partial.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(partial, target, ec);
    if (ec) {
        error = "could not replace " + target.string() + ": " + ec.message();
        // Reuses `ec`, so the message is built first.
        fs::remove(partial, ec);
        return false;
    }
    return true;
}
