#include "frontend/render/scene_extractor.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/line_renderer.h"
#include "engine/presentation/particle_effect.h"
#include "engine/ui/image.h"
#include "frontend/render/draw_list.h"
#include "frontend/render/motion_state.h"
#include "frontend/render/offer_extractor.h"
#include "frontend/render/scenery_extractor.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/particle_view.h"
#include "frontend/sdl/scene_index.h"
#include "game/actors/actor.h"
#include "game/actors/forklift_employee_actor.h"
#include "game/actors/truck.h"
#include "game/actors/truck_node.h"
#include "game/items/item.h"
#include "game/level/input/playfield_clickable.h"
#include "game/level/truck_area/truck_area.h"
#include "game/playfield/grid/grid_object.h"
#include "game/playfield/play_field.h"
#include "game/products/product_definition_qz.h"
#include "game/state/go_data_truck_supply.h"
#include "game/stations/grid_object_delivery.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/stations/truck_supply_loader.h"
#include "game/stations/truck_supply_visual.h"

namespace frontend {

namespace {

constexpr float kWheelRadius = 0.22f; // as the wheel model is built
// Docks and delivery stations are two cells wide and deep, placed by their first cell: their footprint's
// centre lies half a cell along both axes.
const glm::vec3 kFootprintCentre{0.5f, 0.0f, 0.5f};

double GameTime() {
    return engine::Engine::Current().time().time;
}
double RealTime() {
    return engine::Engine::Current().time().unscaledTime;
}

glm::mat4 Place(const glm::mat4& base, glm::vec3 offset, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(base, offset), scale);
}

bool Highlighted(const GridObjectTruckSupply& dock) {
    const engine::Animator* animator = dock.truckAvailableHighlightAnimator
                                           ? dock.truckAvailableHighlightAnimator.get()
                                           : dock.gridObjectAnimator.get();
    return animator && animator->GetBool("IsHighlighting");
}

// The z band of the truck area's places, widened to the road's lanes.
bool RoadBand(const SceneIndex& scene, float& lo, float& hi) {
    bool any = false;
    for (const TruckArea* area : scene.truckAreas)
        for (const auto& node : area->Nodes()) {
            if (!node || !node->truckArriveTransform) continue;
            const float z = node->truckArriveTransform->position().z;
            lo = any ? std::min(lo, z) : z;
            hi = any ? std::max(hi, z) : z;
            any = true;
        }
    lo -= 1.5f;
    hi += 1.5f;
    return any;
}

// The world z of the lanes trucks park in at the docks: painted across the floor.
std::vector<float> ParkingLanes(const SceneIndex& scene) {
    std::vector<float> lanes;
    for (const GridObject* station : scene.stations)
        if (const auto* dock = dynamic_cast<const GridObjectTruckSupply*>(station))
            if (const engine::BoxCollider* zone = dock->_interactionTrigger.get(); zone && !dock->Hidden())
                lanes.push_back(zone->transform()->TransformPoint(zone->center).z);
    return lanes;
}

void ExtractGrid(const PlayField& field, const SceneIndex& scene, DrawList& list) {
    if (field.gridArea.empty() || field.gridArea.front().empty()) return;
    float roadLo = 0.0f, roadHi = 0.0f;
    const bool road = RoadBand(scene, roadLo, roadHi);
    ExtractScenery(field, scene, road ? roadHi : -1e9f, list);
    const std::vector<float> lanes = ParkingLanes(scene);
    const auto onLane = [&](float z) {
        return std::any_of(lanes.begin(), lanes.end(),
                           [&](float lane) { return std::abs(lane - z) < field.yGridSize * 0.5f; });
    };
    const engine::Transform& t = *field.transform();
    const glm::mat4 toWorld = t.localToWorldMatrix();
    const glm::vec3 cell(field.xGridSize, 1.0f, field.yGridSize);
    const int cols = static_cast<int>(field.gridArea.front().size());
    for (const auto& row : field.gridArea)
        for (const Node& node : row) {
            const glm::vec3 local = field.GetGridLocalWorldPosition(node.row, node.col) * glm::vec3(1, 0, 1);
            const glm::vec3 world = t.TransformPoint(local);
            const glm::mat4 at = Place(toWorld, local, cell);
            if (road && world.z >= roadLo && world.z <= roadHi) {
                const bool edge = node.col == 0 || node.col == cols - 1;
                list.Add(edge ? Model::RoadEdge : Model::Road, at);
            } else if (!node.Walkable) {
                list.Add(Model::Floor, at, glm::vec4(1.0f), 0.0f);
            } else {
                // A faint checker, so the floor reads as tiles.
                const float shade = ((node.row + node.col) % 2) ? 1.0f : 0.96f;
                list.Add(onLane(world.z) ? Model::FloorMarked : Model::Floor, at,
                         glm::vec4(shade, shade, shade, 1.0f));
            }
        }
}

void ExtractDock(const GridObjectTruckSupply& dock, DrawList& list) {
    const glm::mat4 base = dock.transform()->localToWorldMatrix();
    if (dock.Hidden()) {
        // Not revealed yet: a plain concrete slab, nothing to buy or to drop on.
        list.Add(Model::DockSlab, Place(base, kFootprintCentre));
        return;
    }
    const float glow = [&] {
        const engine::ParticleEffect* fx = dock.glowFx.get();
        const std::optional<double> age = fx ? particles::BurstAge(*fx) : std::nullopt;
        return age ? static_cast<float>(1.0 - *age / particles::kLifetime) : 0.0f;
    }();
    if (!dock.Purchased()) {
        list.Add(Model::DockForSale, Place(base, kFootprintCentre));
        return;
    }
    GODataTruckSupply* data = dock.TSData();
    const int stage = data ? std::clamp(static_cast<int>(data->visualLevel.Value()), 0, 3) : 0;
    // A stage grows in: its visual's scale shows how far.
    const TruckSupplyVisual* visual = dock.CurrentVisual();
    // (Never quite flat: a flattened model has no direction for its light to come from.)
    const glm::vec3 grow =
        glm::max(visual ? visual->transform()->localScale : glm::vec3(1.0f), glm::vec3(0.05f));
    // A running booster on the dock makes it glow, breathing.
    const engine::Image* boost = dock._boostIndicator.get();
    const bool boosted = boost && boost->gameObject()->activeInHierarchy();
    const float boostGlow = boosted ? 0.25f + 0.15f * static_cast<float>(std::sin(RealTime() * 6.0)) : 0.0f;
    const glm::vec4 lit = glm::mix(palette::kDock, glm::vec4(1.0f), 0.35f) + glm::vec4(glow * 0.4f);
    const glm::vec4 tint = glm::mix(lit, palette::kHighlight, boostGlow);
    list.Add(static_cast<Model>(static_cast<int>(Model::DockStage0) + stage),
             Place(base, kFootprintCentre, grow), tint, std::max(glow * 0.6f, boostGlow));
    if (Highlighted(dock)) {
        const engine::BoxCollider* zone = dock._interactionTrigger.get();
        if (zone && zone->enabled()) {
            const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(RealTime() * 12.566));
            const glm::mat4 at = Place(zone->transform()->localToWorldMatrix(),
                                       zone->center * glm::vec3(1, 0, 1), {zone->size.x, 1.0f, zone->size.z});
            // A pale yellow pad that breathes, over the floor.
            const glm::vec4 zoneTint{1.0f, 0.92f, 0.55f, 0.55f + 0.15f * pulse};
            list.Add(Model::DropZone, at, zoneTint, 0.7f + 0.3f * pulse);
            const glm::vec3 a = glm::vec3(at * glm::vec4(-0.5f, 0.0f, -0.5f, 1.0f));
            const glm::vec3 b = glm::vec3(at * glm::vec4(0.5f, 0.05f, 0.5f, 1.0f));
            list.AddTarget(Target::Kind::DropZone, glm::min(a, b), glm::max(a, b));
        }
    }
}

// A dock whose level rose since the last frame starts a burst of confetti over it.
void WatchDockLevel(const GridObjectTruckSupply& dock, MotionState* motion) {
    const GODataTruckSupply* data = dock.TSData();
    if (!motion || !data) return;
    auto [it, fresh] = motion->dockLevels.try_emplace(&dock, data->Level());
    if (!fresh && data->Level() > it->second)
        motion->bursts.push_back(
            {dock.transform()->TransformPoint(kFootprintCentre + glm::vec3(0.0f, 1.0f, 0.0f)), GameTime(),
             static_cast<int>(motion->bursts.size()) + data->Level()});
    it->second = data->Level();
}

// Each burst's confetti: small tumbling cards thrown up and out, falling back, each piece's path a fixed
// function of its index and age (no draw from the game's random source).
void ExtractBursts(DrawList& list, MotionState& motion) {
    const double now = GameTime();
    std::erase_if(motion.bursts, [&](const MotionState::Burst& b) {
        return now - b.startedAt > MotionState::kBurstSeconds;
    });
    const auto colors = particles::Colors(BurstStyle::Confetti);
    constexpr int kPieces = 28;
    for (const MotionState::Burst& burst : motion.bursts) {
        const float age = static_cast<float>(now - burst.startedAt);
        for (int i = 0; i < kPieces; ++i) {
            const float angle = static_cast<float>(i) * 2.39996f + static_cast<float>(burst.seed);
            const float speed = 1.4f + 0.9f * static_cast<float>((i * 7 + burst.seed) % 5) / 4.0f;
            const float rise = 3.2f + 1.2f * static_cast<float>((i * 3) % 4) / 3.0f;
            const glm::vec3 at =
                burst.origin + glm::vec3(std::cos(angle) * speed * age, rise * age - 4.9f * age * age,
                                         std::sin(angle) * speed * age);
            glm::mat4 piece = glm::translate(glm::mat4(1.0f), at);
            piece = glm::rotate(piece, age * (6.0f + static_cast<float>(i % 3)),
                                {std::cos(angle), 0.6f, std::sin(angle)});
            const float fade = 1.0f - age / static_cast<float>(MotionState::kBurstSeconds);
            piece = glm::scale(piece, glm::vec3(0.16f, 0.03f, 0.11f) * (0.4f + 0.6f * fade));
            list.Add(Model::Block, piece, colors[static_cast<std::size_t>(i) % colors.size()], 0.5f);
        }
    }
}

// The box a worker packs into, while it is out: open (its flaps up) while raw items go in, closed as the
// crate is finished, as its animator's "Open" says.
void ExtractPackingBox(const TruckSupplyLoader& worker, DrawList& list) {
    const engine::Transform* box = worker._dummyBoxVisual.get();
    if (!box || !box->gameObject()->activeInHierarchy()) return;
    const engine::Animator* animator = worker._packageBoxAnimController.get();
    const bool open = animator && animator->GetBool("Open");
    constexpr glm::vec4 kCardboard{0.78f, 0.6f, 0.38f, 1.0f};
    const glm::mat4 at = box->localToWorldMatrix();
    list.Add(Model::Block, Place(at, {0.0f, -0.3f, 0.0f}, {0.36f, open ? 0.26f : 0.3f, 0.36f}), kCardboard);
    if (!open) return;
    for (const float side : {-1.0f, 1.0f}) {
        glm::mat4 flap = glm::translate(at, {0.18f * side, -0.17f, 0.0f});
        flap = glm::rotate(flap, side * 0.9f, {0.0f, 0.0f, 1.0f});
        list.Add(Model::Block, Place(flap, {0.08f * side, 0.0f, 0.0f}, {0.16f, 0.015f, 0.34f}),
                 kCardboard * 0.9f);
    }
}

void ExtractWorkers(const GridObjectTruckSupply& dock, DrawList& list) {
    if (dock.Hidden() || !dock.Purchased()) return;
    int index = 0;
    for (const auto& ref : dock._packagingWorkers) {
        const TruckSupplyLoader* worker = ref.get();
        ++index;
        if (!worker || !worker->gameObject()->activeInHierarchy()) continue;
        glm::mat4 at = worker->transform()->localToWorldMatrix();
        if (worker->IsPackaging() && !worker->IsPaused()) {
            // Packing: a quick bob and a turn towards the table, on the game clock.
            const float phase = static_cast<float>(GameTime() * 9.0) + static_cast<float>(index);
            at = glm::translate(at, {0.0f, 0.04f * std::abs(std::sin(phase)), 0.0f});
            at = glm::rotate(at, 0.25f * std::sin(phase * 0.5f), {0.0f, 1.0f, 0.0f});
        }
        list.Add(Model::Worker, at, palette::kDock);
        ExtractPackingBox(*worker, list);
    }
}

// The track the station's trains run on, along its own x through where they park; a line shared by
// several stations is laid once.
void ExtractRails(const GridObjectDelivery& station, DrawList& list, std::vector<float>& laid) {
    if (station.trainWaypoints.size() < 2 || !station.trainWaypoints[0] || !station.trainWaypoints[1]) return;
    const engine::Transform& t = *station.transform();
    const glm::vec3 park = t.InverseTransformPoint(station.trainWaypoints[0]->position());
    const float leave = t.InverseTransformPoint(station.trainWaypoints[1]->position()).x;
    const float z = t.TransformPoint(park).z;
    if (std::any_of(laid.begin(), laid.end(), [&](float other) { return std::abs(other - z) < 0.25f; }))
        return;
    laid.push_back(z);
    const glm::mat4 base = t.localToWorldMatrix();
    const float reach = std::max(std::abs(leave), 4.0f) + 2.0f;
    for (float x = std::floor(-reach); x <= reach; x += 1.0f)
        list.Add(Model::Rails, Place(base, {x, 0.0f, park.z}));
}

void ExtractDelivery(const GridObjectDelivery& station, DrawList& list) {
    list.Add(Model::DeliveryStation, Place(station.transform()->localToWorldMatrix(), kFootprintCentre));
    const engine::GameObject* train = station.train.get();
    bool running = false;
    for (const auto& model : station.trainList)
        running = running || (model && model->activeInHierarchy());
    if (!train || !running || !train->activeInHierarchy()) return;
    // Trains run along the station's x: the engine in front, its wagon behind.
    const glm::mat4 at =
        glm::rotate(train->transform()->localToWorldMatrix(), glm::half_pi<float>(), {0, 1, 0});
    list.Add(Model::TrainEngine, Place(at, {0.0f, 0.0f, 0.75f}));
    list.Add(Model::TrainWagon, Place(at, {0.0f, 0.0f, -0.75f}));
}

// How far the truck leans into the turn it is making: its turn rate, eased, on the game clock.
float Lean(const Truck& truck, MotionState* motion) {
    if (!motion) return 0.0f;
    const glm::vec3 forward = truck.transform()->forward();
    const float yaw = std::atan2(forward.x, forward.z);
    const double now = GameTime();
    auto [it, fresh] = motion->trucks.try_emplace(&truck, MotionState::Truck{yaw, 0.0f, now});
    MotionState::Truck& state = it->second;
    const float dt = static_cast<float>(now - state.at);
    if (!fresh && dt > 0.0f) {
        float turn = yaw - state.yaw;
        if (turn > 3.14159265f) turn -= 6.2831853f;
        if (turn < -3.14159265f) turn += 6.2831853f;
        const float target = std::clamp(turn / dt * 0.08f, -0.14f, 0.14f);
        state.lean += (target - state.lean) * std::min(1.0f, dt * 8.0f);
    }
    state.yaw = yaw;
    state.at = now;
    state.seen = motion->extraction;
    return state.lean;
}

// An item that has just landed squashes and springs back: its scale, on the game clock.
glm::vec3 Squash(const Item& item, MotionState* motion) {
    if (!motion) return glm::vec3(1.0f);
    MotionState::Item& state = motion->items[&item];
    const double now = GameTime();
    const bool flying = item.InFlight();
    if (state.flying && !flying) state.landedAt = now;
    state.flying = flying;
    constexpr double kSquashSeconds = 0.3;
    if (state.landedAt < 0.0 || now - state.landedAt >= kSquashSeconds) return glm::vec3(1.0f);
    const float e = 1.0f - static_cast<float>((now - state.landedAt) / kSquashSeconds);
    const float squash = std::sin(e * 3.14159265f) * e;
    return {1.0f + 0.18f * squash, 1.0f - 0.3f * squash, 1.0f + 0.18f * squash};
}

void ExtractTruck(const Truck& truck, DrawList& list, MotionState* motion) {
    const engine::Transform& t = *truck.transform();
    const glm::vec4 color =
        truck.product ? ProductColor(truck.product->Data().ProductID()) : palette::kCollider;
    // The mesh's pulse when picked up shows as its scale.
    const glm::vec3 pulse = truck.truckMesh ? truck.truckMesh->localScale : glm::vec3(1.0f);
    const glm::mat4 base = glm::scale(t.localToWorldMatrix(), pulse);
    // The body leans on its springs, the wheels stay on the road.
    const glm::mat4 body = glm::rotate(base, -Lean(truck, motion), {0.0f, 0.0f, 1.0f});
    list.Add(Model::TruckBody, body, color);
    // Wheels roll with the distance covered along the truck's heading.
    const glm::vec3 forward = t.forward();
    const float travelled = glm::dot(t.position(), forward);
    const float angle = travelled / kWheelRadius;
    for (const float z : {-0.65f, 0.7f})
        for (const float x : {-0.5f, 0.5f})
            list.Add(Model::Wheel, glm::rotate(Place(base, {x, kWheelRadius, z}), angle, {1.0f, 0.0f, 0.0f}));
    if (truck.itemCount > 0) {
        const float full = std::clamp(static_cast<float>(truck.itemCount) / 16.0f, 0.15f, 1.0f);
        list.Add(Model::TruckLoad, Place(body, {0.0f, 0.45f, -0.3f}, {1.0f, 0.38f * full, 1.3f}), color);
    }
    const glm::vec3 a = t.TransformPoint({-0.55f, 0.0f, -1.05f});
    const glm::vec3 b = t.TransformPoint({0.55f, 1.15f, 1.1f});
    list.AddTarget(Target::Kind::Truck, glm::min(a, b), glm::max(a, b));
}

void ExtractForklift(const ForkliftEmployeeActor& forklift, DrawList& list, MotionState* motion) {
    const glm::mat4 base = forklift.transform()->localToWorldMatrix();
    list.Add(Model::ForkliftBody, base);
    // The forks ride up while a crate is on them, at a steady pace up and down the mast.
    constexpr float kLifted = 0.45f, kUnitsPerSecond = 1.5f;
    const float wanted = forklift.CratesCarried() > 0 ? kLifted : 0.0f;
    float lift = wanted;
    if (motion) {
        auto [it, fresh] = motion->forkHeights.try_emplace(&forklift, wanted);
        const float step = kUnitsPerSecond * static_cast<float>(engine::Engine::Current().time().deltaTime);
        if (!fresh) it->second += std::clamp(wanted - it->second, -step, step);
        lift = it->second;
    }
    list.Add(Model::Forks, Place(base, {0.0f, lift, 0.0f}));
}

void ExtractItem(const Item& item, DrawList& list, MotionState* motion) {
    const glm::vec3 size = glm::max(item.Size(), glm::vec3(0.05f));
    const bool packed = item.Config && !item.Config->ConversionTarget();
    const glm::vec4 color = item.Config ? ProductColor(item.Config->Data().ProductID()) : palette::kCollider;
    // The models stand on their base; the item's transform is its centre. A squash keeps the base down.
    const glm::mat4 at = Place(item.transform()->localToWorldMatrix(), {0.0f, -size.y * 0.5f, 0.0f},
                               size * Squash(item, motion));
    list.Add(packed ? Model::Crate : Model::RawItem, at, color);
}

// The line turns red while its drop is refused.
bool Refused(const engine::LineRenderer& line) {
    const glm::vec4 c = line.materialColor;
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
}

void ExtractLine(const engine::LineRenderer& line, DrawList& list) {
    if (line.positionCount() < 2) return;
    Ribbon& ribbon = list.AddRibbon();
    const engine::Transform& t = *line.transform();
    for (const glm::vec3& p : line.positions)
        ribbon.points.push_back(line.useWorldSpace ? p : t.TransformPoint(p));
    ribbon.startWidth = line.startWidth;
    ribbon.endWidth = line.endWidth;
    ribbon.startColor = line.startColor * line.materialColor;
    ribbon.endColor = line.endColor * line.materialColor;
    if (Refused(line)) {
        // Wide and solid red while it pulses, so the refusal reads over the pale floor.
        constexpr glm::vec4 kRefusedRed{1.0f, 0.12f, 0.1f, 1.0f};
        ribbon.startColor = ribbon.endColor = kRefusedRed;
        ribbon.startWidth *= 1.8f;
        ribbon.endWidth *= 1.8f;
    }
}

// The dock whose drop zone the point (the line's last) is at, if any. The finger reaches a zone through
// the tilted view before the recorded points do (they follow 0.3 apart, and the ray meets the zone's box
// above the floor), so a zone counts a little wider than it is; the nearest zone wins.
const GridObjectTruckSupply* DockAtDropZone(const SceneIndex& scene, glm::vec3 point) {
    constexpr float kReach = 0.75f; // world units past the zone's edges
    const GridObjectTruckSupply* best = nullptr;
    float bestDistance = 0.0f;
    for (const GridObject* station : scene.stations) {
        const auto* dock = dynamic_cast<const GridObjectTruckSupply*>(station);
        const engine::BoxCollider* zone = dock ? dock->_interactionTrigger.get() : nullptr;
        if (!zone || dock->Hidden()) continue;
        const glm::vec3 local = zone->transform()->InverseTransformPoint(point) - zone->center;
        if (std::abs(local.x) > zone->size.x * 0.5f + kReach ||
            std::abs(local.z) > zone->size.z * 0.5f + kReach)
            continue;
        const float distance = std::hypot(local.x, local.z);
        if (!best || distance < bestDistance) {
            best = dock;
            bestDistance = distance;
        }
    }
    return best;
}

// The game's refusal pulse is over in a quarter of a second; the line then glows on in red where it lay
// and fades, so the refusal reads even at a glance.
void ExtractRefusedLineGlows(const SceneIndex& scene, DrawList& list, MotionState& motion) {
    const double now = RealTime();
    std::erase_if(motion.refusedLineGlows, [&](const MotionState::RefusedLine& glow) {
        return now - glow.startedAt > MotionState::kAfterglowSeconds;
    });
    for (const MotionState::RefusedLine& glow : motion.refusedLineGlows) {
        const bool stillShown =
            std::any_of(scene.lines.begin(), scene.lines.end(), [&](const engine::LineRenderer* l) {
                return l == glow.line && Refused(*l) && l->positionCount() >= 2;
            });
        if (stillShown || glow.points.size() < 2) continue;
        const float fade = 1.0f - static_cast<float>((now - glow.startedAt) / MotionState::kAfterglowSeconds);
        Ribbon& ribbon = list.AddRibbon();
        ribbon.points = glow.points;
        ribbon.startWidth = ribbon.endWidth = std::max(glow.width, 0.2f) * 1.8f;
        ribbon.startColor = ribbon.endColor = glm::vec4(1.0f, 0.12f, 0.1f, fade);
    }
}

// A line that turned red at a dock's drop zone starts that dock's notice: what the player has to do, or
// that the dock has a truck. A drag let go short of every dock turns red too, but has no dock to name.
void WatchRefusedDrops(const SceneIndex& scene, MotionState& motion) {
    const double now = RealTime();
    std::erase_if(motion.refusals, [&](const MotionState::Refusal& r) {
        return now - r.startedAt > MotionState::kRefusalSeconds;
    });
    std::erase_if(motion.refusedLines, [&](const void* seen) {
        return std::none_of(scene.lines.begin(), scene.lines.end(),
                            [&](const engine::LineRenderer* line) { return line == seen && Refused(*line); });
    });
    for (const engine::LineRenderer* line : scene.lines) {
        if (!Refused(*line) || line->positionCount() < 1 || !motion.refusedLines.insert(line).second)
            continue;
        MotionState::RefusedLine glow{line, {}, std::max(line->startWidth, line->endWidth), now};
        for (const glm::vec3& p : line->positions)
            glow.points.push_back(line->useWorldSpace ? p : line->transform()->TransformPoint(p));
        motion.refusedLineGlows.push_back(std::move(glow));
        const glm::vec3 last = line->useWorldSpace
                                   ? line->positions.back()
                                   : line->transform()->TransformPoint(line->positions.back());
        const GridObjectTruckSupply* dock = DockAtDropZone(scene, last);
        if (!dock) continue;
        std::erase_if(motion.refusals, [&](const MotionState::Refusal& r) { return r.dock == dock; });
        const char* words = dock->Purchased() ? "Busy" : "Buy this dock first";
        motion.refusals.push_back(
            {dock, dock->transform()->TransformPoint(kFootprintCentre + glm::vec3(0.0f, 3.4f, 0.0f)), words,
             now});
    }
}

// Stations and items have their own look; the finger's drawing plane is invisible.
bool DrawnElsewhere(const engine::GameObject& go) {
    static const int drawLayer = engine::LayerMask::NameToLayer("DrawLayer");
    return go.layer == drawLayer || go.GetComponent<GridObject>() || go.GetComponent<Item>() ||
           go.GetComponentInParent<GridObject>() || go.GetComponentInParent<Actor>() ||
           go.GetComponentInParent<PlayfieldClickable>();
}

} // namespace

void ExtractScene(const SceneIndex& scene, DrawList& list, MotionState* motion) {
    list.Clear();
    if (!scene.fields.empty()) ExtractGrid(*scene.fields.front(), scene, list);
    // A wall cell a dock stands on is the dock's: the levels leave the wall there, the dock fills it.
    std::vector<glm::vec3> dockCentres;
    for (const GridObject* station : scene.stations)
        if (const auto* dock = dynamic_cast<const GridObjectTruckSupply*>(station); dock && !dock->Hidden())
            dockCentres.push_back(dock->transform()->TransformPoint(kFootprintCentre));
    const auto underADock = [&](glm::vec3 at) {
        return std::any_of(dockCentres.begin(), dockCentres.end(), [&](glm::vec3 c) {
            return std::abs(c.x - at.x) < 0.9f && std::abs(c.z - at.z) < 0.9f;
        });
    };
    std::vector<float> railLines;
    for (const GridObject* station : scene.stations) {
        if (const auto* dock = dynamic_cast<const GridObjectTruckSupply*>(station)) {
            ExtractDock(*dock, list);
            WatchDockLevel(*dock, motion);
            ExtractWorkers(*dock, list);
        } else if (const auto* delivery = dynamic_cast<const GridObjectDelivery*>(station)) {
            ExtractDelivery(*delivery, list);
            ExtractRails(*delivery, list, railLines);
        } else if (!underADock(station->transform()->position())) {
            list.Add(WallCellIsRack(station->colIdx) ? Model::ShelfRack : Model::Wall,
                     station->transform()->localToWorldMatrix());
        }
    }
    for (const engine::BoxCollider* box : scene.colliders)
        if (!box->isTrigger && !DrawnElsewhere(*box->gameObject()))
            list.Add(Model::Block, Place(box->transform()->localToWorldMatrix(), box->center, box->size),
                     palette::kCollider);
    for (const Actor* actor : scene.actors) {
        if (const auto* truck = dynamic_cast<const Truck*>(actor))
            ExtractTruck(*truck, list, motion);
        else if (const auto* forklift = dynamic_cast<const ForkliftEmployeeActor*>(actor))
            ExtractForklift(*forklift, list, motion);
        else
            list.Add(Model::Worker, actor->transform()->localToWorldMatrix(), palette::kActor);
    }
    for (const Item* item : scene.items)
        if (item->InUse) ExtractItem(*item, list, motion);
    for (const engine::LineRenderer* line : scene.lines)
        ExtractLine(*line, list);
    ExtractOffers(scene, list);
    if (motion) {
        WatchRefusedDrops(scene, *motion);
        ExtractRefusedLineGlows(scene, list, *motion);
        ExtractBursts(list, *motion);
        // Trucks that have left are forgotten.
        std::erase_if(motion->trucks,
                      [&](const auto& entry) { return entry.second.seen != motion->extraction; });
        ++motion->extraction;
    }
}

} // namespace frontend
