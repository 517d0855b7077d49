#include "frontend/render/scenery_extractor.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "frontend/render/draw_list.h"
#include "frontend/sdl/scene_index.h"
#include "game/actors/truck_node.h"
#include "game/level/truck_area/truck_area.h"
#include "game/playfield/play_field.h"
#include "game/stations/grid_object_delivery.h"
#include "game/stations/grid_object_truck_supply.h"

namespace frontend {

namespace {

constexpr glm::vec4 kLaneYellow{0.95f, 0.8f, 0.22f, 1.0f};
constexpr glm::vec4 kLaneWhite{0.96f, 0.96f, 0.94f, 1.0f};
constexpr glm::vec4 kZoneGreen{0.3f, 0.68f, 0.4f, 1.0f};
constexpr glm::vec4 kCautionDark{0.16f, 0.16f, 0.18f, 1.0f};
constexpr float kLine = 0.09f; // width of a painted line, world units

// The grid's floor in world terms: its edges and where the stations stand along its depth.
struct Floor {
    float left, right, nearZ, farZ;
    float centreX() const { return (left + right) * 0.5f; }
};

glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), float yaw = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    if (yaw != 0.0f) m = glm::rotate(m, yaw, {0.0f, 1.0f, 0.0f});
    return glm::scale(m, scale);
}

// A painted rectangle from (x0, z0) to (x1, z1).
void Patch(DrawList& list, float x0, float z0, float x1, float z1, glm::vec4 color) {
    list.Add(Model::Paint,
             At({(x0 + x1) * 0.5f, 0.0f, (z0 + z1) * 0.5f}, {std::abs(x1 - x0), 1.0f, std::abs(z1 - z0)}),
             color);
}

// The outline of a rectangle, in lines of the painted width.
void Outline(DrawList& list, float x0, float z0, float x1, float z1, glm::vec4 color) {
    Patch(list, x0, z0, x1, z0 + kLine, color);
    Patch(list, x0, z1 - kLine, x1, z1, color);
    Patch(list, x0, z0, x0 + kLine, z1, color);
    Patch(list, x1 - kLine, z0, x1, z1, color);
}

// A dashed line along z at x.
void Dashes(DrawList& list, float x, float z0, float z1, glm::vec4 color) {
    for (float z = z0; z + 0.6f <= z1; z += 1.2f)
        Patch(list, x - kLine * 0.5f, z, x + kLine * 0.5f, z + 0.6f, color);
}

// The band the delivery stations and their trains take, widened a little.
bool DeliveryBand(const SceneIndex& scene, float& lo, float& hi) {
    bool any = false;
    const auto take = [&](float z) {
        lo = any ? std::min(lo, z) : z;
        hi = any ? std::max(hi, z) : z;
        any = true;
    };
    for (const GridObject* station : scene.stations)
        if (const auto* delivery = dynamic_cast<const GridObjectDelivery*>(station)) {
            const engine::Transform& t = *delivery->transform();
            for (const glm::vec3 corner : {glm::vec3(-0.5f, 0, -0.5f), glm::vec3(1.5f, 0, 1.5f)})
                take(t.TransformPoint(corner).z);
            if (!delivery->trainWaypoints.empty() && delivery->trainWaypoints[0])
                take(delivery->trainWaypoints[0]->position().z);
        }
    lo -= 0.6f;
    hi += 0.6f;
    return any;
}

// The near side of the dock row (where the trucks stop below the docks): docks face the near edge.
bool DockRowNearZ(const SceneIndex& scene, float& nearZ) {
    bool any = false;
    for (const GridObject* station : scene.stations)
        if (const auto* dock = dynamic_cast<const GridObjectTruckSupply*>(station)) {
            const engine::Transform& t = *dock->transform();
            for (const glm::vec3 corner :
                 {glm::vec3(-0.5f, 0, -0.5f), glm::vec3(1.5f, 0, 1.5f), glm::vec3(0.5f, 0, 2.5f)}) {
                const float z = t.TransformPoint(corner).z;
                nearZ = any ? std::min(nearZ, z) : z;
                any = true;
            }
        }
    return any;
}

void PaintFloor(const Floor& floor, const SceneIndex& scene, DrawList& list) {
    float deliveryLo = floor.nearZ, deliveryHi = floor.nearZ + 6.0f;
    DeliveryBand(scene, deliveryLo, deliveryHi);
    deliveryLo = std::max(deliveryLo, floor.nearZ + 0.15f);
    float docksNear = floor.farZ - 6.0f;
    DockRowNearZ(scene, docksNear);
    // The delivery zone: a green frame round the stations and their track.
    Outline(list, floor.left + 0.2f, deliveryLo, floor.right - 0.2f, deliveryHi, kZoneGreen);
    // A caution band just short of where the trucks stop: yellow and dark blocks.
    const float cautionFar = docksNear - 1.0f, cautionNear = cautionFar - 0.3f;
    int block = 0;
    for (float x = floor.left + 0.2f; x + 0.5f <= floor.right - 0.2f; x += 0.5f, ++block)
        Patch(list, x, cautionNear, x + 0.5f, cautionFar, block % 2 ? kCautionDark : kLaneYellow);
    // The forklifts' aisle between them: yellow edges, a dashed white middle.
    const float aisleNear = deliveryHi + 0.6f, aisleFar = cautionNear - 0.6f;
    if (aisleFar <= aisleNear + 2.0f) return;
    const float mid = floor.centreX(), half = 1.1f;
    Patch(list, mid - half - kLine, aisleNear, mid - half, aisleFar, kLaneYellow);
    Patch(list, mid + half, aisleNear, mid + half + kLine, aisleFar, kLaneYellow);
    Dashes(list, mid, aisleNear + 0.3f, aisleFar, kLaneWhite);
    // Storage bays either side: white frames with a cross-hatched corner, three cells deep.
    for (const float side : {-1.0f, 1.0f}) {
        const float inner = mid + side * (half + 0.5f);
        const float outer = side < 0 ? floor.left + 0.4f : floor.right - 0.4f;
        const float width = std::abs(outer - inner);
        if (width < 1.6f) continue;
        const int across = std::max(1, static_cast<int>(width / 2.6f));
        const float step = width / static_cast<float>(across);
        for (int i = 0; i < across; ++i) {
            const float a = std::min(inner, outer) + step * static_cast<float>(i);
            for (float z = aisleNear + 0.5f; z + 3.0f <= aisleFar - 0.3f; z += 4.0f) {
                Outline(list, a + 0.15f, z, a + step - 0.15f, z + 3.0f, kLaneWhite);
                Patch(list, a + 0.15f, z, a + 0.65f, z + 0.5f, kLaneYellow);
            }
        }
    }
}

// Where something drives outside the grid: the trains run along x through their stations' stops (in from
// far to the left, out far to the right), trucks come in along z from beyond the road at their places and
// leave the dock row sideways. Scenery keeps clear of all of it.
struct Keepout {
    std::vector<float> trainZ, truckX;
    float trucksBelowZ; // the dock row and the road: trucks turn and leave here

    explicit Keepout(const SceneIndex& scene, float dockRowNear) : trucksBelowZ(dockRowNear) {
        for (const GridObject* station : scene.stations)
            if (const auto* delivery = dynamic_cast<const GridObjectDelivery*>(station))
                if (!delivery->trainWaypoints.empty() && delivery->trainWaypoints[0])
                    trainZ.push_back(delivery->trainWaypoints[0]->position().z);
        for (const TruckArea* area : scene.truckAreas)
            for (const auto& node : area->Nodes())
                if (node && node->truckArriveTransform)
                    truckX.push_back(node->truckArriveTransform->position().x);
    }
    bool Clear(float z, float room) const {
        const auto near = [&](const std::vector<float>& lines, float v) {
            return std::any_of(lines.begin(), lines.end(),
                               [&](float line) { return std::abs(line - v) < room; });
        };
        return !near(trainZ, z) && z < trucksBelowZ - room;
    }
    bool ClearBeyondTheRoad(float x, float room) const {
        return std::none_of(truckX.begin(), truckX.end(),
                            [&](float line) { return std::abs(line - x) < room; });
    }
};

// Scenery outside the grid only: the yard's fence, plants, trees, the office, pallets and barrels.
void DressTheYard(const Floor& floor, const Keepout& keep, float roadFarZ, DrawList& list) {
    const float sideGap = 0.35f;
    const float fenceNear = floor.nearZ - 0.45f, fenceFar = roadFarZ + 0.45f;
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side < 0 ? floor.left - sideGap : floor.right + sideGap;
        for (float z = fenceNear + 0.5f; z < fenceFar; z += 1.0f)
            if (keep.Clear(z, 0.9f))
                list.Add(Model::Fence, At({x, 0.0f, z}, glm::vec3(1.0f), glm::half_pi<float>()));
        int n = 0;
        for (float z = fenceNear + 1.5f; z < fenceFar; z += 3.0f, ++n) {
            if (keep.Clear(z, 1.0f)) list.Add(Model::Plant, At({x + side * 0.75f, 0.0f, z}));
            if (n % 2 == 0 && keep.Clear(z + 1.0f, 1.5f))
                list.Add(Model::Tree, At({x + side * 2.2f, 0.0f, z + 1.0f}, glm::vec3(1.2f)));
        }
    }
    for (float x = floor.left - sideGap + 0.5f; x < floor.right + sideGap; x += 1.0f) {
        list.Add(Model::Fence, At({x, 0.0f, fenceNear}));
        if (keep.ClearBeyondTheRoad(x, 1.2f)) list.Add(Model::Fence, At({x, 0.0f, fenceFar}));
    }
    // Past the near edge: the site office, pallets waiting and drums, with trees behind.
    const float yard = fenceNear - 1.6f;
    list.Add(Model::Office, At({floor.left + 2.2f, 0.0f, yard - 0.4f}));
    int k = 0;
    for (float x = floor.left + 4.6f; x < floor.right - 0.8f; x += 1.3f, ++k) {
        if (k % 4 == 3) continue; // a gap, as a yard has
        list.Add(k % 3 == 2 ? Model::Barrels : Model::PalletStack, At({x, 0.0f, yard}));
    }
    for (float x = floor.left - 1.0f; x < floor.right + 1.5f; x += 2.6f)
        list.Add(Model::Tree, At({x, 0.0f, yard - 2.8f}, glm::vec3(1.3f)));
    // Past the road: trees along the far fence, clear of where the trucks come in.
    for (float x = floor.left + 0.6f; x < floor.right; x += 2.4f)
        if (keep.ClearBeyondTheRoad(x, 1.6f))
            list.Add(Model::Tree, At({x, 0.0f, fenceFar + 1.2f}, glm::vec3(1.1f)));
}

} // namespace

bool WallCellIsRack(int column) {
    return column % 3 != 0;
}

void ExtractScenery(const PlayField& field, const SceneIndex& scene, float roadFarZ, DrawList& list) {
    if (field.gridArea.empty() || field.gridArea.front().empty()) return;
    const engine::Transform& t = *field.transform();
    const int rows = static_cast<int>(field.gridArea.size());
    const int cols = static_cast<int>(field.gridArea.front().size());
    const glm::vec3 a = t.TransformPoint(field.GetGridLocalWorldPosition(0, 0));
    const glm::vec3 b = t.TransformPoint(field.GetGridLocalWorldPosition(rows - 1, cols - 1));
    const float hx = field.xGridSize * 0.5f, hz = field.yGridSize * 0.5f;
    const Floor floor{std::min(a.x, b.x) - hx, std::max(a.x, b.x) + hx, std::min(a.z, b.z) - hz,
                      std::max(a.z, b.z) + hz};
    PaintFloor(floor, scene, list);
    float docksNear = floor.farZ - 6.0f;
    DockRowNearZ(scene, docksNear);
    DressTheYard(floor, Keepout(scene, docksNear - 0.7f), std::max(roadFarZ, floor.farZ), list);
}

} // namespace frontend
