#pragma once
#include "game/playfield/pathfinding/node.h"
#include "game/state/level_data.h"

// Writes each GridObject record's isWalkable onto its origin cell, in record order (a later record on the
// same cell wins). Records in the last row or the last column leave their cell walkable: the bound check
// is against height - 1 and width - 1. Other record kinds and negative cells change nothing.
void ApplyLevelWalkability(NodeGrid& grid, const LevelData& level);

// The level's path-finding grid as the playfield builds it.
NodeGrid BuildLevelNodeGrid(const LevelData& level, float xGridSize = 1.0f, float yGridSize = 1.0f);
