#pragma once

class GameData;
class PackagingLevelData;

// The saved game the HUD shows: the game manager's live data, null before a game manager exists.
namespace HudGame {
GameData* Data();
PackagingLevelData* Level();
int LevelNo();
// Saves the game through the game manager (nothing without one).
void Save();
// Pays the price through the game manager's currency operation, which raises the money-changed event;
// false, nothing changed, without a game manager or when the money is short.
bool Pay(double price);
} // namespace HudGame
