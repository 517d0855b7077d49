#pragma once
#include "game/state/level_data.h"

// Restarts the level in play on new data for it: the player's progress goes over where the new data
// still fits (CarryLevelProgress), the money in hand is kept. Live reload and the tuning panel restart
// the level this way; the caller has checked the data.
void RestartLevelOn(LevelDataPtr fresh);
