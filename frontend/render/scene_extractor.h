#pragma once

namespace frontend {

class DrawList;
struct MotionState;
struct SceneIndex;

// Turns the live scene into the frame's draw list: the grid's floor, road and walls, stations by their
// state (a dock's visual stage, bought or for sale, its lit drop zone while a truck is held), the delivery
// trains, trucks with turning wheels and their load, forklifts with forks raised while they carry, the
// packaging workers, product items in their product's colour, drawn lines, and the boosters' figures.
// Motion comes from the scene's own state and the engine's clocks, so a frame drawn at the same engine
// time shows the same picture. Reads the scene only. With `motion`, drawn frames that follow each other
// also show what happens between them: trucks lean into their turns and items squash as they land.
void ExtractScene(const SceneIndex& scene, DrawList& list, MotionState* motion = nullptr);

} // namespace frontend
