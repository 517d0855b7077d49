/*
 * Collects the sprite and sound clip names written in layouts, templates, product definitions,
 * levels and code, and looks for the file behind each one. CheckFolder makes a Checker per file
 * and hands it, with the parsed JSON, to a walker that knows where names sit in that kind of file.
 * The walkers build a readable field path as they descend and call Checker::Need, which adds a
 * problem line to that file's AssetSource. A file that is missing or doesn't parse gets a problem
 * line of its own, and the run goes on.
 */
#include "game/content/asset_checks.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "game/content/level_checks.h"
#include "game/level/sound_clips.h"
#include "game/ui/hud/hud_sounds.h"
#include "game/ui/level_flow/construction_popup.h"
#include "game/ui/level_flow/map_button_popup.h"
#include "game/ui/upgrades/booster_item.h"
#include "game/ui/widgets/floating_text.h"
#include "game/ui/widgets/refused_tap_feedback.h"

namespace fs = std::filesystem;
namespace json = engine::json;

namespace {

enum class Kind { Sprite, Clip };

// Maps a name to its file below the content directory. Lookup and problem text share Relative, so
// the path in a message is the one that was looked for.
struct Shipped {
    fs::path contentDir;

    bool Has(Kind kind, const std::string& name) const {
        // The name is joined into a path: an absolute one would replace the folders before it, and
        // ".." would climb out of them. Such names count as not shipped.
        if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return false;
        std::error_code ec;
        // The error_code overload returns false when the file can't be examined, instead of
        // throwing and ending the whole check.
        return fs::is_regular_file(File(kind, name), ec);
    }
    // A sprite named "Splash/Logo" becomes Sprites/Splash/Logo.png; slashes in the name are
    // subfolders.
    static fs::path Relative(Kind kind, const std::string& name) {
        return kind == Kind::Sprite ? fs::path("Sprites") / (name + ".png")
                                    : fs::path("Audio") / (name + ".wav");
    }
    fs::path File(Kind kind, const std::string& name) const { return contentDir / Relative(kind, name); }
};

// Holds references only, so it must not outlive the Shipped and the AssetSource it was made with.
struct Checker {
    const Shipped& shipped;
    AssetSource& source;

    void Need(Kind kind, const std::string& field, const std::string& name) const {
        // An empty name means that nothing is named here, so it is no problem.
        if (name.empty() || shipped.Has(kind, name)) return;
        source.problems.push_back(source.file + ": " + field + ": no " +
                                  (kind == Kind::Sprite ? "sprite " : "sound clip ") + Quoted(name) +
                                  " is shipped (" + Shipped::Relative(kind, name).generic_string() + ")");
    }
};

// Returns nothing after adding a problem line, so callers just skip the walk and still keep the
// source with its problem.
std::optional<json::Json> Parse(engine::Resources& resources, AssetSource& source) {
    const auto text = resources.LoadText(source.file);
    if (!text) {
        source.problems.push_back(source.file + ": missing");
        return std::nullopt;
    }
    try {
        return json::ParseFile(*text, source.file);
    } catch (const std::exception& error) {
        source.problems.push_back(error.what());
        return std::nullopt;
    }
}

// A layout node's image sprite, for every node of the tree; fields read "Root/Child: image.sprite".
void CheckLayoutNode(const json::Json& node, const std::string& path, const Checker& check) {
    if (!node.is_object()) return;
    std::string name =
        node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "?";
    // A root "Shop" with a child "Icon" gives "Shop/Icon". A node without a string name shows as
    // "?", so the path keeps its depth.
    const std::string here = path.empty() ? name : path + "/" + name;
    if (auto image = node.find("image"); image != node.end() && image->is_object())
        if (auto sprite = image->find("sprite"); sprite != image->end() && sprite->is_string())
            check.Need(Kind::Sprite, here + ".image.sprite", sprite->get<std::string>());
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const json::Json& child : *children)
            CheckLayoutNode(child, here, check);
}

// For example, "items" and 2 give "items[2]".
std::string Indexed(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// The size is compared first because the subtraction is unsigned: "Tap" against "Sound" would be 3
// - 5 and wrap to a huge offset.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Template members by their names: "...Sound" is a clip, "...Sprite" and "icon" a sprite.
void CheckTemplateMembers(const json::Json& node, const std::string& path, const Checker& check) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string field = path.empty() ? it.key() : path + "." + it.key();
            if (it->is_string()) {
                const std::string key = it.key();
                // The comparison is case-sensitive, so a key that is just "sound" needs its own
                // test. "tapSound" and "musicClip" are clips too.
                if (EndsWith(key, "Sound") || EndsWith(key, "sound") || EndsWith(key, "Clip"))
                    check.Need(Kind::Clip, field, it->get<std::string>());
                else if (EndsWith(key, "Sprite") || key == "sprite" || key == "icon")
                    check.Need(Kind::Sprite, field, it->get<std::string>());
            } else {
                // Objects and arrays are descended into; numbers, booleans and nulls match neither
                // branch there and end the walk.
                CheckTemplateMembers(*it, field, check);
            }
        }
    } else if (node.is_array()) {
        // A plain string inside an array has no key to tell its kind, so it is passed over.
        for (std::size_t i = 0; i < node.size(); ++i)
            CheckTemplateMembers(node[i], Indexed(path, i), check);
    }
}

// Upgrades and boosters show "UpgradeIcons/<_iconName>".
void CheckLevelIcons(const json::Json& node, const std::string& path, const Checker& check) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string field = path.empty() ? it.key() : path + "." + it.key();
            if (it.key() == "_iconName" && it->is_string()) {
                // Tested before the prefix goes on: "UpgradeIcons/" alone is not empty, so Need
                // would report it as a sprite that isn't shipped.
                if (!it->get<std::string>().empty())
                    check.Need(Kind::Sprite, field, "UpgradeIcons/" + it->get<std::string>());
            } else {
                CheckLevelIcons(*it, field, check);
            }
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            CheckLevelIcons(node[i], Indexed(path, i), check);
    }
}

// Adds one AssetSource per listed file, with or without problems. The walker is passed in because
// each folder keeps its names in different places.
void CheckFolder(engine::Resources& resources, const std::string& folder, const Shipped& shipped,
                 const std::function<void(const json::Json&, const Checker&)>& check,
                 std::vector<AssetSource>& out) {
    for (const std::string& path : resources.ListFolder(folder)) {
        AssetSource source{path, {}};
        if (auto parsed = Parse(resources, source)) check(*parsed, Checker{shipped, source});
        // Moved out only after the walk, because the Checker writes into this local source by
        // reference.
        out.push_back(std::move(source));
    }
}

// The names the game's code gives its widgets and sounds, with where they come from.
void CheckCodeNames(const Shipped& shipped, std::vector<AssetSource>& out) {
    // There is no file behind these names, so this label stands where the file name would be in
    // the problem lines.
    AssetSource source{"game code", {}};
    const Checker check{shipped, source};
    for (const auto& [field, clip] : std::initializer_list<std::pair<const char*, const char*>>{
             {"HudSounds::MenuOpen", HudSounds::MenuOpen},
             {"HudSounds::Click", HudSounds::Click},
             {"HudSounds::Milestone", HudSounds::Milestone},
             {"HudSounds::KeyCollected", HudSounds::KeyCollected},
             {"RefusedTapFeedback::Sound", RefusedTapFeedback::Sound},
             {"SoundClips::Music", SoundClips::Music},
             {"SoundClips::TruckArrival", SoundClips::TruckArrival},
             {"SoundClips::Construction", SoundClips::Construction},
             {"SoundClips::MoneyEarned", SoundClips::MoneyEarned},
             {"SoundClips::Stacking", SoundClips::Stacking},
             {"SoundClips::Release", SoundClips::Release},
             {"SoundClips::Tap", SoundClips::Tap},
             {"SoundClips::RefusedDrop", SoundClips::RefusedDrop}})
        check.Need(Kind::Clip, field, clip);
    // The widgets are default-constructed just to read the sprite names their members start with,
    // so a changed default is checked without a second list here.
    const ConstructionPopup construction;
    check.Need(Kind::Sprite, "ConstructionPopup.goldKeySprite", construction.goldKeySprite);
    check.Need(Kind::Sprite, "ConstructionPopup.silverKeySprite", construction.silverKeySprite);
    const MapButtonPopup city;
    check.Need(Kind::Sprite, "MapButtonPopup.goldKeySprite", city.goldKeySprite);
    check.Need(Kind::Sprite, "MapButtonPopup.silverKeySprite", city.silverKeySprite);
    const BoosterItem booster;
    check.Need(Kind::Sprite, "BoosterItem._rewardedSprite", booster._rewardedSprite);
    check.Need(Kind::Sprite, "BoosterItem._moneySprite", booster._moneySprite);
    const FloatingText floating;
    for (std::size_t i = 0; i < floating._usableSprites.size(); ++i)
        check.Need(Kind::Sprite, Indexed("FloatingText._usableSprites", i), floating._usableSprites[i]);
    out.push_back(std::move(source));
}

} // namespace

std::vector<AssetSource> CheckNamedAssets(engine::Resources& resources,
                                          const std::vector<std::string>& levelNames) {
    const Shipped shipped{fs::path(resources.contentDir())};
    std::vector<AssetSource> out;
    CheckFolder(
        resources, "UI", shipped,
        [](const json::Json& root, const Checker& check) { CheckLayoutNode(root, "", check); }, out);
    std::vector<std::string> templateFolders{"Templates"};
    std::error_code ec;
    // Adds the direct subfolders of Templates, not deeper ones. If the folder can't be opened, the
    // iterator starts at the end and only "Templates" itself is left.
    for (fs::directory_iterator it(fs::path(resources.contentDir()) / "Resources" / "Templates", ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) templateFolders.push_back("Templates/" + it->path().filename().string());
    // Directory order is unspecified; sorting keeps the report the same from run to run and from
    // machine to machine.
    std::sort(templateFolders.begin(), templateFolders.end());
    for (const std::string& folder : templateFolders)
        CheckFolder(
            resources, folder, shipped,
            [](const json::Json& root, const Checker& check) { CheckTemplateMembers(root, "", check); }, out);
    CheckFolder(
        resources, "ProductDefinitions", shipped,
        [](const json::Json& root, const Checker& check) {
            // Only an icon at the top level of the definition is looked at; there is no descent as
            // with templates.
            if (auto icon = root.find("icon"); icon != root.end() && icon->is_string())
                check.Need(Kind::Sprite, "icon", icon->get<std::string>());
        },
        out);
    // Levels are taken from the given list, not from the folder, so a listed level without a file
    // is reported as missing.
    for (const std::string& name : levelNames) {
        AssetSource source{"Levels/" + name, {}};
        if (auto parsed = Parse(resources, source)) CheckLevelIcons(*parsed, "", Checker{shipped, source});
        out.push_back(std::move(source));
    }
    CheckCodeNames(shipped, out);
    return out;
}
