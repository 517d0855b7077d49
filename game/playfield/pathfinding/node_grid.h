#pragma once
#include "game/playfield/pathfinding/node.h"

// Builds a level's path-finding grid once: height rows of width nodes, all walkable with weight 1, each
// with its row and col and the position (row * yGridSize, col * xGridSize). The search reads walkability
// from the nodes at every query, so a cell that changes later is just written with SetCellWalkable.
NodeGrid MakeNodeGrid(int width, int height, float xGridSize = 1.0f, float yGridSize = 1.0f);

// False (and no change) when (row, col) is outside the grid.
bool SetCellWalkable(NodeGrid& grid, int row, int col, bool walkable);
