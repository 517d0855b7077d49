#pragma once
#include <string>
#include <vector>

namespace engine {
class Resources;
}

// What the asset check found in one file (or in "game code"): problem lines, each starting with the file.
struct AssetSource {
    std::string file;
    std::vector<std::string> problems;
};

// The sprites and sound clips the content and the game name, against what is shipped: a sprite is
// Sprites/<name>.png and a clip Audio/<name>.wav beside the Resources folder. Names come from the widget
// layouts (UI/), the actor and station templates (Templates/), the product definitions' icons, the
// levels' upgrade and booster icons (UpgradeIcons/<icon name>), and the names the game's own code gives
// its widgets and sounds. One entry per file read.
std::vector<AssetSource> CheckNamedAssets(engine::Resources& resources,
                                          const std::vector<std::string>& levelNames);
