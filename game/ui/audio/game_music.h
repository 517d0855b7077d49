#pragma once

// The game's music: one looping source for the whole run, through the player's music switch.
void CreateGameMusic();
