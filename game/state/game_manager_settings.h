#pragma once
#include <string>
#include <vector>

// The game manager's authored values.
struct GameManagerSettings {
    // Level file names in play order; level n is the resource "Levels/" + levelDataNames[n].
    std::vector<std::string> levelDataNames{"level1", "level2", "level3", "level4", "level5", "level6"};
    std::string mapJsonResourcePath = "MapData";
    std::string playfieldSceneName = "Playfield";
    std::string stackingConfig = "Data/StackingConfig"; // handed to the item pool
    std::string defaultConfig = "FTUE/DefaultConfig";   // handed to the game tutorial
    std::string moneyEarnFXPrefab = "MoneyEarnFX";
    std::string experienceFXPrefab = "ExperienceFX"; // not used
    std::string floatingTextPrefab = "FloatingText";
};
