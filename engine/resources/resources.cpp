/*
 * Finds text, JSON and templates by paths relative to the Resources folder, written without
 * extension. File lookups first pass IsSafe, which judges the path's spelling and does not touch
 * the disk. LoadText and LoadJson share the text that FindText caches. Failures give an empty
 * result; refused paths, unreadable files and bad JSON are also logged, while a text asset that
 * isn't there is not.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTextExtensions[] = {".json", ".txt", ".bytes"};

// Without a current engine there is no log to write to, and the message is dropped.
void LogError(const std::string& text) {
    if (Engine::HasCurrent()) Engine::Current().log().Error("[RESOURCES] {0}", text);
}

std::string TrimSlashes(std::string path) {
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

// Binary mode keeps the bytes as they are on disk, line endings included.
std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

bool IsAssetFile(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec) && entry.path().filename().string().front() != '.';
}

} // namespace

std::string Resources::resourcesDir() const {
    return (fs::path(contentDir_) / "Resources").string();
}

// Refuses absolute paths, drive prefixes such as "C:" and any part that is exactly "..". So
// "a/../b" is refused, while "a..b" passes.
bool Resources::IsSafe(const std::string& path, bool allowEmpty) const {
    bool safe = allowEmpty || !path.empty();
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) safe = false;
    if (path.find('\0') != std::string::npos || path.find(':') != std::string::npos) safe = false;
    std::size_t start = 0;
    while (safe && start <= path.size()) {
        // With no separator left, end becomes the path's length, so the last part is checked too:
        // "a/.." yields "a", then "..".
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.compare(start, end - start, "..") == 0) safe = false;
        start = end + 1;
    }
    if (!safe)
        LogError("Refused resource path \"" + path + "\": it must name an asset inside the Resources folder");
    return safe;
}

// A cached path is returned without another check or read, so later changes to its file go
// unnoticed. Misses are not cached, so a file added afterwards is found. Extensions are tried in
// order: "a.json" wins over "a.txt".
const Resources::TextAsset* Resources::FindText(const std::string& path) {
    if (auto it = texts_.find(path); it != texts_.end()) return &it->second;
    if (!IsSafe(path, false)) return nullptr;
    for (const char* extension : kTextExtensions) {
        const std::string file = path + extension;
        std::error_code ec;
        const fs::path full = fs::path(resourcesDir()) / file;
        if (!fs::is_regular_file(full, ec)) continue;
        std::optional<std::string> text = ReadWholeFile(full);
        if (!text) {
            LogError("Could not read " + file);
            return nullptr;
        }
        return &texts_.emplace(path, TextAsset{file, std::move(*text)}).first->second;
    }
    return nullptr;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const TextAsset* asset = FindText(path);
    if (!asset) return std::nullopt;
    return asset->text;
}

// The text is cached but parsed anew on each call.
std::optional<json::Json> Resources::LoadJson(const std::string& path) {
    const TextAsset* asset = FindText(path);
    if (!asset) return std::nullopt;
    try {
        return json::ParseFile(asset->text, asset->file);
    } catch (const json::JsonError& e) {
        LogError(e.what());
        return std::nullopt;
    }
}

std::vector<std::string> Resources::ListFolder(const std::string& folderPath) const {
    // Trimming comes before the check, so "/" becomes the empty path, which stands for the
    // Resources folder itself.
    const std::string folder = TrimSlashes(folderPath);
    if (!IsSafe(folder, true)) return {};
    std::vector<std::string> paths;
    std::error_code ec;
    // A folder that can't be opened gives an empty list; an error midway ends the loop and keeps
    // the names found so far.
    for (fs::directory_iterator it(fs::path(resourcesDir()) / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!IsAssetFile(*it)) continue;
        const std::string stem = it->path().stem().string();
        paths.push_back(folder.empty() ? stem : folder + "/" + stem);
    }
    // Directory order is unspecified, and unique only removes neighbours, so the sort must come
    // first.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end()); // "a.json" beside "a.png" is one asset
    return paths;
}

// Compares names without their extension: "icons/star" matches "icons/star.png", but asking for
// "icons/star.png" does not.
bool Resources::Exists(const std::string& path) const {
    if (!IsSafe(path, false)) return false;
    const fs::path full = fs::path(resourcesDir()) / path;
    std::error_code ec;
    for (fs::directory_iterator it(full.parent_path(), ec), end; !ec && it != end; it.increment(ec))
        if (IsAssetFile(*it) && it->path().stem() == full.filename()) return true;
    return false;
}

std::string Resources::FindTemplate(const std::string& path) const {
    if (!Engine::HasCurrent()) return {};
    const Templates& templates = Engine::Current().templates();
    if (templates.Has(path)) return path;
    // The full path takes precedence, then its last part: "ui/Button" falls back to "Button".
    // Without a slash, npos + 1 wraps to 0 and the whole path is used.
    const std::string last = path.substr(path.find_last_of('/') + 1);
    return templates.Has(last) ? last : std::string();
}

GameObject* Resources::InstantiateTemplate(const std::string& path, Transform* parent) {
    if (!IsSafe(path, false)) return nullptr;
    const std::string name = FindTemplate(path);
    if (name.empty()) {
        LogError("No template registered for \"" + path + "\"");
        return nullptr;
    }
    return GameObject::Instantiate(name, parent);
}

} // namespace engine
