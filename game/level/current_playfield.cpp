/*
 * Looks the playfield and the level number up through Lazy on every call, so nothing is cached
 * here.
 */
#include "game/level/current_playfield.h"

#include "game/level/packaging_playfield.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"

PackagingPlayfield* CurrentPackagingPlayfield() {
    return Lazy::PlayField.As<PackagingPlayfield>();
}

int CurrentLevelNo() {
    return Lazy::gameManager ? Lazy::gameManager->currentGameData.levelNo : 0;
}
