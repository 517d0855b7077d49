/*
 * Checks the solid that is left when a set of hole boxes is cut out of the union of some main
 * boxes. UnionMinusHoles returns it as pieces, which fill the volume, and as walls, which cover
 * its upright sides. A table of shapes compares both with hand-worked sizes and probe points, and
 * a second test checks that the sides are not left in fragments.
 */
#include <gtest/gtest.h>

#include "tutorial/guides/obstacles/box_solid.h"

using Kiln::FTUE::Utils::Box;
using Kiln::FTUE::Utils::BoxSolid;

namespace {

Box B(glm::vec3 lo, glm::vec3 hi) {
    return Box::FromMinMax(lo, hi);
}

// The shared volume of two boxes. Clamping each side at zero matters because boxes apart on two
// axes would give two negative sides, and -1 * -1 * 2 would pass for an overlap of 2. Boxes that
// only touch give 0.
float Overlap(const Box& a, const Box& b) {
    const glm::vec3 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    const glm::vec3 d = glm::max(hi - lo, glm::vec3(0.0f));
    return d.x * d.y * d.z;
}

// A wall's face is flat along its normal, so its area is the product of the other two sides. Walls
// are upright, so a normal that is not along x is along z.
float Area(const Kiln::FTUE::Utils::Wall& wall) {
    const glm::vec3 s = wall.face.size;
    return wall.normal.x != 0.0f ? s.y * s.z : s.x * s.y;
}

struct Case {
    const char* name;
    std::vector<Box> mains, holes;
    float volume;
    float steepArea; // every upright face of the solid, inner faces of holes too
    std::vector<glm::vec3> inside, outside;
};

} // namespace

TEST(BoxSolidTest, UnionMinusHolesIsExact) {
    // The numbers follow from the shapes. Two overlapping boxes: 8 + 8 - 4 = 12, with a perimeter
    // of 10 times a height of 2 for 20 of wall. The shaft: 18 - 2 = 16, with 24 outside and 4 * 2
    // inside for 32. The pocket is only 1 deep, so 18 - 1 = 17 and 24 + 4 = 28. The overlapping
    // holes together take x from 1 to 3 and leave two unit cubes, with 4 of wall each.
    const Case cases[] = {
        {"one box", {B({0, 0, 0}, {2, 2, 2})}, {}, 8.0f, 16.0f, {{1, 1, 1}}, {{2.5f, 1, 1}}},
        {"two overlapping boxes",
         {B({0, 0, 0}, {2, 2, 2}), B({1, 0, 0}, {3, 2, 2})},
         {},
         12.0f,
         20.0f,
         {{2.5f, 1, 1}},
         {{3.5f, 1, 1}}},
        {"an L",
         {B({0, 0, 0}, {2, 1, 2}), B({0, 0, 2}, {1, 1, 4})},
         {},
         6.0f,
         12.0f,
         {{0.5f, 0.5f, 3.5f}},
         {{1.5f, 0.5f, 3.5f}}},
        {"a shaft through the middle",
         {B({0, 0, 0}, {3, 2, 3})},
         {B({1, -1, 1}, {2, 3, 2})},
         16.0f,
         32.0f,
         {{0.5f, 1, 0.5f}, {2.5f, 1.5f, 1.5f}},
         {{1.5f, 1, 1.5f}, {1.5f, 0.1f, 1.5f}}},
        {"a pocket from the top",
         {B({0, 0, 0}, {3, 2, 3})},
         {B({1, 1, 1}, {2, 3, 2})},
         17.0f,
         28.0f,
         {{1.5f, 0.5f, 1.5f}},
         {{1.5f, 1.5f, 1.5f}}},
        {"overlapping holes",
         {B({0, 0, 0}, {4, 1, 1})},
         {B({1, 0, 0}, {2, 1, 1}), B({1.5f, -1, -1}, {3, 2, 2})},
         2.0f,
         8.0f,
         {{0.5f, 0.5f, 0.5f}, {3.5f, 0.5f, 0.5f}},
         {{1.2f, 0.5f, 0.5f}, {2.8f, 0.5f, 0.5f}}},
        {"touching boxes share no wall",
         {B({0, 0, 0}, {1, 1, 1}), B({1, 0, 0}, {2, 1, 1})},
         {},
         2.0f,
         6.0f,
         {{1.0f, 0.5f, 0.5f}},
         {{2.5f, 0.5f, 0.5f}}},
        {"a hole swallowing everything",
         {B({0, 0, 0}, {1, 1, 1})},
         {B({-1, -1, -1}, {2, 2, 2})},
         0.0f,
         0.0f,
         {},
         {{0.5f, 0.5f, 0.5f}}},
        {"a flat main box is nothing", {B({0, 0, 0}, {1, 0, 1})}, {}, 0.0f, 0.0f, {}, {{0.5f, 0.0f, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxSolid solid = BoxSolid::UnionMinusHoles(c.mains, c.holes);
        EXPECT_FLOAT_EQ(solid.Volume(), c.volume);
        EXPECT_EQ(solid.Empty(), c.volume == 0.0f);
        // Compares each pair of pieces once. They may share a face, but a common volume would be
        // counted twice in a sum over the pieces.
        for (std::size_t i = 0; i < solid.pieces.size(); ++i)
            for (std::size_t j = i + 1; j < solid.pieces.size(); ++j)
                EXPECT_EQ(Overlap(solid.pieces[i], solid.pieces[j]), 0.0f) << "pieces " << i << " and " << j;
        for (const glm::vec3& p : c.inside)
            EXPECT_TRUE(solid.Contains(p)) << p.x << "," << p.y << "," << p.z;
        for (const glm::vec3& p : c.outside)
            EXPECT_FALSE(solid.Contains(p)) << p.x << "," << p.y << "," << p.z;

        float steep = 0.0f;
        // Adding up the areas catches what the checks on single walls cannot: a missing wall makes
        // the sum too small, and one listed twice makes it too large.
        for (const auto& wall : solid.walls) {
            steep += Area(wall);
            // Each wall is upright and faces out: solid just behind it, open space just in front.
            EXPECT_EQ(wall.normal.y, 0.0f);
            // Comparing exactly works because a normal lies along one axis with length 1.
            EXPECT_EQ(glm::length(wall.normal), 1.0f);
            // The step of 0.01 is tiny beside the thinnest part of these solids, which is 1, so
            // the probe cannot come out on the far side.
            EXPECT_TRUE(solid.Contains(wall.face.center - wall.normal * 0.01f));
            EXPECT_FALSE(solid.Contains(wall.face.center + wall.normal * 0.01f));
        }
        EXPECT_FLOAT_EQ(steep, c.steepArea);
    }
}

TEST(BoxSolidTest, NeighbouringFacesMergeIntoOneWall) {
    // Cut into many cells by the holes' planes, yet each outer side is one rectangle.
    const BoxSolid solid = BoxSolid::UnionMinusHoles({B({0, 0, 0}, {4, 2, 4})}, {B({1, 1, 1}, {2, 3, 2})});
    int outer = 0;
    for (const auto& wall : solid.walls) {
        // Picks the outer sides by the plane of the face. The pocket's own walls have their
        // centres between 1 and 2 on both axes, so they are left out.
        const bool onHull = wall.face.center.x == 0.0f || wall.face.center.x == 4.0f ||
                            wall.face.center.z == 0.0f || wall.face.center.z == 4.0f;
        if (!onHull) continue;
        ++outer;
        // A whole side is 4 wide and 2 high. The pocket's planes, at 1 and 2 across and at 1 up,
        // would cut it into six rectangles if they were not merged.
        EXPECT_FLOAT_EQ(Area(wall), 8.0f);
    }
    // Together with the areas, the count shows that each side is covered by one wall.
    EXPECT_EQ(outer, 4);
}
