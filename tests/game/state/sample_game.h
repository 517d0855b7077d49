#pragma once
#include <memory>

#include "game/state/game_data.h"

// A saved game that sets every stored member to a value other than its default.
GameData MakeSampleGame();
