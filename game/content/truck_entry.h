#pragma once

// The cell where the parking assistant's trucks enter the grid from the road: every level must contain it,
// and every truck parking place must be reachable from it. The search starts there whatever stands on it,
// so a wall on the entry cell itself is allowed.
struct TruckEntry {
    static constexpr int Row = 34;
    static constexpr int Col = 6;
};
