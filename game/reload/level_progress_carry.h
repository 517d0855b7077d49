#pragma once
#include "game/state/level_data.h"
#include "game/state/map_data.h"

// A level file reloaded while it is played: the player's progress goes over to the new data where the new
// data still has a place for it. Global upgrades bought stay bought when the new level still offers their
// id; claimed gifts stay claimed for milestones it still has; each dock keeps its level (at most the new
// maximum) when a dock of the same index is still there; deliveries and a collected key stay as they were.
void CarryLevelProgress(const LevelData& played, LevelData& fresh);
// The same for the city map: each city keeps its state while the map still has a city at its place.
void CarryMapProgress(const MapData& played, MapData& fresh);
