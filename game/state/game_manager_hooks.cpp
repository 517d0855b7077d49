/*
 * Empties all six slots, so the game manager skips those steps until layers install again.
 */
#include "game/state/game_manager_hooks.h"

void GameManagerHooks::Reset() {
    adPacingRules = nullptr;
    gameTutorial = nullptr;
    itemPool = nullptr;
    focusHighlights = nullptr;
    floatingTexts = nullptr;
    userProperties = nullptr;
}
