#include "game/reload/level_restart.h"

#include "game/reload/level_progress_carry.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"

void RestartLevelOn(LevelDataPtr fresh) {
    GameManager* manager = Lazy::gameManager.get();
    if (!manager || !fresh) return;
    GameData& game = manager->currentGameData;
    if (game.levelData) CarryLevelProgress(*game.levelData, *fresh);
    game.levelData = std::move(fresh);
    // The playfield takes the money from the store as it loads: the money in hand goes there first.
    CurrentGame::SaveMoney();
    manager->LoadPlayfield(false);
}
