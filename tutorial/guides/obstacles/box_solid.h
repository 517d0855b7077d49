#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "tutorial/guides/obstacles/box.h"

namespace Kiln::FTUE::Utils {

// One steep face of a solid: a rectangle standing upright, kept as a box flat along its normal.
struct Wall {
    Box face;         // size 0 along the normal's axis
    glm::vec3 normal; // outwards: +-x or +-z
};

// The union of some boxes minus some holes, exactly.
//
// Every input is an axis-aligned box, so the solid is cut along every face plane of every box into a
// grid of cells: each cell lies wholly inside or wholly outside each box, and it is solid when it lies
// inside a main box and inside no hole. That is exact (no tolerance, every corner is an input
// coordinate), needs no general mesh boolean library, and its answer is again boxes, which the engine's
// colliders and the renderer's box drawing take as they are. The grid grows with the cube of the box
// count, which is nothing for the handful a tutorial step blocks with.
struct BoxSolid {
    std::vector<Box> pieces; // disjoint boxes that together are the solid
    std::vector<Wall> walls; // its steep faces, merged into as few rectangles as the grid allows

    bool Empty() const { return pieces.empty(); }
    float Volume() const;
    // Inside the solid or on its surface.
    bool Contains(const glm::vec3& point) const;

    static BoxSolid UnionMinusHoles(const std::vector<Box>& mains, const std::vector<Box>& holes);
};

} // namespace Kiln::FTUE::Utils
