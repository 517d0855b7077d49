/*
 * Turns overlapping boxes with holes into disjoint solid pieces and the upright faces around them.
 * UnionMinusHoles drops empty inputs, builds a Grid whose cells lie between neighbouring cuts, and
 * gives that grid to Pieces and then to Walls, once for x and once for z. Both sweep in a fixed
 * order, grow a box or rectangle as far as it goes and mark what it covers, so no cell or face is
 * handed out twice. Volume and Contains later read the pieces alone.
 */
#include "tutorial/guides/obstacles/box_solid.h"

#include <algorithm>

namespace Kiln::FTUE::Utils {

namespace {

// Every face coordinate on one axis, in order and without repeats. A main from 0 to 4 with a hole
// from 1 to 2 gives 0, 1, 2, 4, and so three cells.
std::vector<float> Cuts(const std::vector<Box>& mains, const std::vector<Box>& holes, int axis) {
    std::vector<float> cuts;
    for (const auto* list : {&mains, &holes})
        for (const Box& b : *list) {
            cuts.push_back(b.min()[axis]);
            cuts.push_back(b.max()[axis]);
        }
    std::sort(cuts.begin(), cuts.end());
    // Only exactly equal values merge; two that differ by rounding stay apart and leave a very
    // thin cell between them.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

// The cells of the cut grid, solid or not.
class Grid {
public:
    Grid(const std::vector<Box>& mains, const std::vector<Box>& holes)
        : x(Cuts(mains, holes, 0)), y(Cuts(mains, holes, 1)), z(Cuts(mains, holes, 2)) {
        // One cell fewer than cuts. UnionMinusHoles passes at least one main with volume, so each
        // axis has two cuts or more.
        n = {static_cast<int>(x.size()) - 1, static_cast<int>(y.size()) - 1, static_cast<int>(z.size()) - 1};
        solid.assign(static_cast<std::size_t>(n.x) * n.y * n.z, false);
        for (int k = 0; k < n.z; ++k)
            for (int j = 0; j < n.y; ++j)
                for (int i = 0; i < n.x; ++i) {
                    // No box face runs through a cell, so its centre answers for the whole of it.
                    const glm::vec3 c((x[i] + x[i + 1]) * 0.5f, (y[j] + y[j + 1]) * 0.5f,
                                      (z[k] + z[k + 1]) * 0.5f);
                    const auto in = [&c](const Box& b) { return b.ContainsInterior(c); };
                    solid[Index(i, j, k)] = std::any_of(mains.begin(), mains.end(), in) &&
                                            std::none_of(holes.begin(), holes.end(), in);
                }
    }

    // Cells outside the grid count as empty, which lets Walls look past the first and last plane
    // and lets growth along x in Pieces stop at the edge.
    bool Solid(int i, int j, int k) const {
        return i >= 0 && j >= 0 && k >= 0 && i < n.x && j < n.y && k < n.z && solid[Index(i, j, k)];
    }
    // x runs fastest, then y, then z; the fill above and the taken marks in Pieces depend on this
    // one layout.
    std::size_t Index(int i, int j, int k) const { return (static_cast<std::size_t>(k) * n.y + j) * n.x + i; }
    glm::vec3 Corner(int i, int j, int k) const { return {x[i], y[j], z[k]}; }

    std::vector<float> x, y, z;
    glm::ivec3 n{0};
    std::vector<bool> solid;
};

// Greedy boxes: from each cell not yet covered, grow along x, then z, then y while every cell taken is
// solid and uncovered.
std::vector<Box> Pieces(const Grid& g) {
    std::vector<bool> taken(g.solid.size(), false);
    const auto free = [&](int i, int j, int k) { return g.Solid(i, j, k) && !taken[g.Index(i, j, k)]; };
    std::vector<Box> pieces;
    // A flat 3 by 3 ring with its middle cell cut out gives four boxes: the first full row, the
    // two side cells with the corners behind them, and the cell left between those corners.
    for (int j = 0; j < g.n.y; ++j)
        for (int k = 0; k < g.n.z; ++k)
            for (int i = 0; i < g.n.x; ++i) {
                if (!free(i, j, k)) continue;
                int i1 = i + 1;
                while (free(i1, j, k))
                    ++i1;
                const auto rowFree = [&](int jj, int kk) {
                    for (int ii = i; ii < i1; ++ii)
                        if (!free(ii, jj, kk)) return false;
                    return true;
                };
                int k1 = k + 1;
                while (k1 < g.n.z && rowFree(j, k1))
                    ++k1;
                int j1 = j + 1;
                // Height grows last and only by whole slabs, so the piece stays a box.
                const auto slabFree = [&](int jj) {
                    for (int kk = k; kk < k1; ++kk)
                        if (!rowFree(jj, kk)) return false;
                    return true;
                };
                while (j1 < g.n.y && slabFree(j1))
                    ++j1;
                for (int jj = j; jj < j1; ++jj)
                    for (int kk = k; kk < k1; ++kk)
                        for (int ii = i; ii < i1; ++ii)
                            taken[g.Index(ii, jj, kk)] = true;
                pieces.push_back(Box::FromMinMax(g.Corner(i, j, k), g.Corner(i1, j1, k1)));
            }
    return pieces;
}

// The faces on the cut planes across `axis` (x = 0 or z = 2) where a solid cell meets an empty one,
// merged into rectangles per plane and facing.
void Walls(const Grid& g, int axis, std::vector<Wall>& out) {
    const int other = axis == 0 ? 2 : 0; // the plane's horizontal direction
    const int planes = g.n[axis] + 1;
    const int width = g.n[other], height = g.n.y;
    for (int p = 0; p < planes; ++p)
        for (int facing : {1, -1}) {
            // face(u, j): the cell on the inner side is solid and the one on the outer side is not
            std::vector<bool> face(static_cast<std::size_t>(width) * height, false);
            for (int j = 0; j < height; ++j)
                for (int u = 0; u < width; ++u) {
                    glm::ivec3 before(0), after(0);
                    before[axis] = p - 1;
                    after[axis] = p;
                    before.y = after.y = j;
                    before[other] = after[other] = u;
                    const bool a = g.Solid(before.x, before.y, before.z),
                               b = g.Solid(after.x, after.y, after.z);
                    // Facing 1 wants solid before the plane and empty after it, -1 the reverse.
                    // Where two mains touch, both cells are solid, so no wall is made between
                    // them.
                    face[static_cast<std::size_t>(j) * width + u] = facing > 0 ? a && !b : b && !a;
                }
            std::vector<bool> taken(face.size(), false);
            const auto free = [&](int u, int j) {
                return u >= 0 && j >= 0 && u < width && j < height &&
                       face[static_cast<std::size_t>(j) * width + u] &&
                       !taken[static_cast<std::size_t>(j) * width + u];
            };
            for (int j = 0; j < height; ++j)
                for (int u = 0; u < width; ++u) {
                    if (!free(u, j)) continue;
                    int u1 = u + 1;
                    while (free(u1, j))
                        ++u1;
                    int j1 = j + 1;
                    const auto rowFree = [&](int jj) {
                        for (int uu = u; uu < u1; ++uu)
                            if (!free(uu, jj)) return false;
                        return true;
                    };
                    while (j1 < height && rowFree(j1))
                        ++j1;
                    for (int jj = j; jj < j1; ++jj)
                        for (int uu = u; uu < u1; ++uu)
                            taken[static_cast<std::size_t>(jj) * width + uu] = true;
                    const std::vector<float>& along = axis == 0 ? g.x : g.z;
                    const std::vector<float>& across = other == 0 ? g.x : g.z;
                    glm::vec3 lo(0.0f), hi(0.0f), normal(0.0f);
                    lo[axis] = hi[axis] = along[p];
                    lo[other] = across[u];
                    hi[other] = across[u1];
                    lo.y = g.y[j];
                    hi.y = g.y[j1];
                    normal[axis] = static_cast<float>(facing);
                    out.push_back({Box::FromMinMax(lo, hi), normal});
                }
        }
}

} // namespace

float BoxSolid::Volume() const {
    float volume = 0.0f;
    for (const Box& b : pieces)
        volume += b.Volume();
    return volume;
}

// Faces count here, unlike in ContainsInterior, so a point on the seam between two pieces is
// inside.
bool BoxSolid::Contains(const glm::vec3& point) const {
    for (const Box& b : pieces) {
        const glm::vec3 lo = b.min(), hi = b.max();
        if (point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
            point.z <= hi.z)
            return true;
    }
    return false;
}

BoxSolid BoxSolid::UnionMinusHoles(const std::vector<Box>& mains, const std::vector<Box>& holes) {
    std::vector<Box> solidMains, cutHoles;
    std::copy_if(mains.begin(), mains.end(), std::back_inserter(solidMains),
                 [](const Box& b) { return !b.Empty(); });
    std::copy_if(holes.begin(), holes.end(), std::back_inserter(cutHoles),
                 [](const Box& b) { return !b.Empty(); });
    BoxSolid solid;
    // Without a main there is no solid; with no holes either, the cut lists would be empty and the
    // cell counts -1.
    if (solidMains.empty()) return solid;
    const Grid grid(solidMains, cutHoles);
    solid.pieces = Pieces(grid);
    Walls(grid, 0, solid.walls);
    Walls(grid, 2, solid.walls);
    return solid;
}

} // namespace Kiln::FTUE::Utils
