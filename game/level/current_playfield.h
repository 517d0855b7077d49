#pragma once

class PackagingPlayfield;

// The running level's packaging playfield (null between levels) and the saved game's level number (0
// while no game manager runs).
PackagingPlayfield* CurrentPackagingPlayfield();
int CurrentLevelNo();
