/*
 * Builds a level's path-finding grid in two steps: a grid of the level's size, then the
 * walkability of the placed objects written over it.
 */
#include "game/playfield/grid/level_walkability.h"

#include "game/playfield/pathfinding/node_grid.h"

void ApplyLevelWalkability(NodeGrid& grid, const LevelData& level) {
    for (const GridObjectDataPtr& record : level.gridObjects) {
        if (!record || record->gridObjectType != GridObjectType::GridObject) continue;
        if (record->row < 0 || record->col < 0) continue;
        // With height 10 and width 8, rows 0 to 8 and columns 0 to 6 pass.
        if (record->row < level.height - 1 && record->col < level.width - 1)
            SetCellWalkable(grid, record->row, record->col, record->isWalkable);
    }
}

NodeGrid BuildLevelNodeGrid(const LevelData& level, float xGridSize, float yGridSize) {
    NodeGrid grid = MakeNodeGrid(level.width, level.height, xGridSize, yGridSize);
    ApplyLevelWalkability(grid, level);
    return grid;
}
