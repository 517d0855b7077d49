#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/json/json.h"

namespace engine {

class GameObject;
class Transform;

// Finds assets by resource path under <content>/Resources/: "Levels/level1" is the file
// Resources/Levels/level1.json (or .txt, or .bytes). Paths use '/' and carry no extension.
// A path that would leave the Resources folder ("..", absolute) is refused and logged.
class Resources {
public:
    explicit Resources(std::string contentDir) : contentDir_(std::move(contentDir)) {}
    const std::string& contentDir() const { return contentDir_; }

    // The text of a text asset; empty when there is none. Texts are cached once read.
    std::optional<std::string> LoadText(const std::string& path);
    // A text asset parsed as JSON; a file that doesn't parse is logged with its name and gives empty.
    std::optional<json::Json> LoadJson(const std::string& path);
    // Resource paths of every asset directly in a folder ("" is the Resources folder itself), sorted by name.
    std::vector<std::string> ListFolder(const std::string& folderPath) const;
    // Whether an asset of any kind is stored under that path.
    bool Exists(const std::string& path) const;

    // Builds the template registered under the full path, or else under its last segment
    // ("Data/MapPopup" falls back to "MapPopup"). Null and an error in the log when neither exists.
    GameObject* InstantiateTemplate(const std::string& path, Transform* parent = nullptr);
    // The template name InstantiateTemplate would build; empty when none is registered.
    std::string FindTemplate(const std::string& path) const;

    void ClearCache() { texts_.clear(); }
    // The text stands for the asset's file (named `file`, relative to Resources/) until the cache is
    // cleared: edits not yet saved are checked as the saved file would be.
    void OverrideText(const std::string& path, std::string file, std::string text) {
        texts_[path] = TextAsset{std::move(file), std::move(text)};
    }

private:
    struct TextAsset {
        std::string file; // relative to Resources/, with its extension: names the file in messages
        std::string text;
    };
    const TextAsset* FindText(const std::string& path);
    std::string resourcesDir() const;
    // Checks a resource path; logs and returns false for one that leaves the folder.
    bool IsSafe(const std::string& path, bool allowEmpty) const;

    std::string contentDir_;
    std::unordered_map<std::string, TextAsset> texts_;
};

} // namespace engine
