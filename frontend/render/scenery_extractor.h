#pragma once

class PlayField;

namespace frontend {

class DrawList;
struct SceneIndex;

// What makes the floor read as a busy warehouse, without touching a rule: paint on the floor (the
// delivery zone's border, the forklifts' aisle with its lane lines, storage bays either side of it, a
// caution band where the trucks stop) and scenery where nothing drives (a fence round the yard, plants and
// trees outside it, the site office, pallets and barrels past the near edge). Paint lies flat under every
// model; the scenery stands only outside the grid, so no dock, truck, station or offer is hidden by it.
// `roadFarZ` is the far edge of the road (world z).
void ExtractScenery(const PlayField& field, const SceneIndex& scene, float roadFarZ, DrawList& list);

// The look of a wall cell, by its column: racks of cartons stand among the plain wall, so the dock row is
// the warehouse's stocked back wall.
bool WallCellIsRack(int column);

} // namespace frontend
