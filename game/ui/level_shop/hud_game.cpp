/*
 * Gives the HUD access to the game manager's live data, looking the manager up again on each call
 * so that no pointer is kept here and a missing manager is tolerated.
 */
#include "game/ui/level_shop/hud_game.h"

#include "game/state/game_manager.h"
#include "game/state/lazy.h"

namespace HudGame {

GameData* Data() {
    GameManager* manager = Lazy::gameManager.get();
    return manager ? &manager->currentGameData : nullptr;
}

PackagingLevelData* Level() {
    GameData* data = Data();
    return data && data->levelData ? data->levelData->Packaging() : nullptr;
}

int LevelNo() {
    GameData* data = Data();
    return data ? data->levelNo : 0;
}

void Save() {
    if (GameManager* manager = Lazy::gameManager.get()) manager->SaveGameData();
}

// The price goes in as a negative change: 50 becomes -50.
bool Pay(double price) {
    GameManager* manager = Lazy::gameManager.get();
    return manager && manager->ChangeCurrency(-price);
}

} // namespace HudGame
