#pragma once

// The orthographic size the playfield camera takes for a level: the authored size, widened when a
// portrait screen would cut the grid's sides off (the view looks straight down, so the whole width of
// the grid, with half a cell to spare on each side, must fit across the screen).
float LensSizeShowingWidth(float authoredSize, float gridWorldWidth, float aspect);
