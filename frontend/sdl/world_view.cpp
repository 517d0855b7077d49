/*
 * Paints the playfield as flat shapes, taking world points to the screen through a GroundProjector
 * built from the camera on each call. Draw goes from back to front, so the order of its steps
 * decides what covers what: cells, stations, colliders, movers, other actors, items, lines, then
 * offers, labels and effects. The scene lists colliders apart from the stations, items and actors
 * they may belong to, so filters keep one object from being drawn twice. FloorRect lets a caller
 * fill the first grid's floor itself and then pass floorDrawn to Draw.
 */
#include "frontend/sdl/world_view.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/platform/screen.h"
#include "engine/presentation/line_renderer.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/ground_projector.h"
#include "frontend/sdl/offers_view.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/scene_index.h"
#include "frontend/sdl/warehouse_view.h"
#include "game/actors/actor.h"
#include "game/actors/forklift_employee_actor.h"
#include "game/actors/truck.h"
#include "game/items/item.h"
#include "game/level/input/playfield_clickable.h"
#include "game/playfield/grid/grid_object.h"
#include "game/playfield/play_field.h"
#include "game/products/product_definition_qz.h"
#include "game/stations/grid_object_delivery.h"
#include "game/stations/grid_object_truck_supply.h"

namespace frontend {

namespace {

// The grid's floor in its own space: from the first cell's outer corner to the last one's.
struct GridBounds {
    glm::vec3 lo, hi;
    // x is the width along local x and y the depth along local z, since the grid lies in the xz
    // plane.
    glm::vec2 cell;
    int rows, cols;
};
std::optional<GridBounds> Bounds(const PlayField& field) {
    // Has to come first: front() needs a row, and without columns the last cell asked for below
    // would be column -1. The first row's length stands for all rows.
    if (field.gridArea.empty() || field.gridArea.front().empty()) return std::nullopt;
    GridBounds b;
    b.rows = static_cast<int>(field.gridArea.size());
    b.cols = static_cast<int>(field.gridArea.front().size());
    b.cell = {field.xGridSize, field.yGridSize};
    // Cell positions are centres, so half a cell is added on each side. With unit cells and
    // centres from (0, 0, 0) to (3, 0, 2), lo is (-0.5, 0, -0.5) and hi is (3.5, 0, 2.5).
    const glm::vec3 half(b.cell.x * 0.5f, 0.0f, b.cell.y * 0.5f);
    b.lo = field.GetGridLocalWorldPosition(0, 0) - half;
    b.hi = field.GetGridLocalWorldPosition(b.rows - 1, b.cols - 1) + half;
    return b;
}

// One floor for the whole grid, its cell lines, then the cells nobody may walk on: a few dozen shapes
// instead of one per cell, which the software renderer needs to stay within its frame budget.
void DrawCells(DrawContext& dc, const GroundProjector& project, const PlayField& field, bool floorDrawn) {
    const std::optional<GridBounds> b = Bounds(field);
    if (!b) return;
    const engine::Transform& t = *field.transform();
    const glm::vec3 lo = b->lo, hi = b->hi;
    if (!floorDrawn)
        project.Box(dc, t, (lo + hi) * 0.5f, glm::vec2(hi.x - lo.x, hi.z - lo.z) * 0.5f, palette::kFloor,
                    glm::vec4(0.0f));
    // The bound is inclusive because n columns have n + 1 borders: 4 columns take 5 lines.
    for (int c = 0; c <= b->cols; ++c) {
        const float x = lo.x + static_cast<float>(c) * b->cell.x;
        dc.Line(project(t.TransformPoint({x, lo.y, lo.z})), project(t.TransformPoint({x, lo.y, hi.z})), 1.0f,
                palette::kFloorLine, palette::kFloorLine);
    }
    for (int r = 0; r <= b->rows; ++r) {
        const float z = lo.z + static_cast<float>(r) * b->cell.y;
        dc.Line(project(t.TransformPoint({lo.x, lo.y, z})), project(t.TransformPoint({hi.x, lo.y, z})), 1.0f,
                palette::kFloorLine, palette::kFloorLine);
    }
    // Blocked cells come after the lines, so a wall covers the part of the lines that runs under
    // it.
    for (const auto& row : field.gridArea)
        for (const Node& node : row)
            if (!node.Walkable)
                project.Box(dc, t, field.GetGridLocalWorldPosition(node.row, node.col), b->cell * 0.5f,
                            palette::kWall, glm::vec4(0.0f));
}

void DrawGridObject(DrawContext& dc, const GroundProjector& project, const GridObject& station) {
    const GridObjectDataPtr& data = station.Data();
    // A station without template data is coloured by its object's name instead.
    const std::string& prefab = data ? data->prefabName : station.gameObject()->name();
    // Half sides of 0.45 make a box 0.9 wide, which leaves a gap of 0.1 between neighbours one
    // unit apart.
    project.Box(dc, *station.transform(), glm::vec3(0.0f), glm::vec2(0.45f), StationColor(prefab));
}

void DrawCollider(DrawContext& dc, const GroundProjector& project, const engine::BoxCollider& box) {
    // The height, size.y, has no part in a view from above.
    const glm::vec2 half{box.size.x * 0.5f, box.size.z * 0.5f};
    project.Box(dc, *box.transform(), box.center, half, palette::kCollider);
}

void DrawItem(DrawContext& dc, const GroundProjector& project, const Item& item) {
    const glm::vec3 size = item.Size();
    // The lower limit keeps thin items visible: a size of 0.04 by 0.3 gives half sides of 0.05 and
    // 0.15.
    const glm::vec2 half = glm::max(glm::vec2(size.x, size.z) * 0.5f, glm::vec2(0.05f));
    const glm::vec4 color = item.Config ? ProductColor(item.Config->Data().ProductID()) : palette::kCollider;
    project.Box(dc, *item.transform(), glm::vec3(0.0f), half, color);
}

void DrawLine(DrawContext& dc, const GroundProjector& project, const engine::LineRenderer& line) {
    // Also keeps count - 1, the divisor below, above zero.
    if (line.positionCount() < 2) return;
    const engine::Transform& transform = *line.transform();
    const float ppu = project.pixelsPerUnit();
    const int count = line.positionCount();
    for (int i = 0; i + 1 < count; ++i) {
        // Progress goes by point index, not by distance: of 5 points, segment 1 runs from 0.25 to
        // 0.5 however long it is.
        const float t0 = static_cast<float>(i) / static_cast<float>(count - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(count - 1);
        auto at = [&](int index) {
            const glm::vec3 p = line.GetPosition(index);
            return project(line.useWorldSpace ? p : transform.TransformPoint(p));
        };
        // The width stays at its starting value through a segment, while the colour blends from c0
        // to c1. From 0.2 to 0.4 units at 50 pixels per unit, segment 1 of 5 points is (0.2 + 0.2
        // * 0.25) * 50 = 12.5 pixels wide.
        const float width = (line.startWidth + (line.endWidth - line.startWidth) * t0) * ppu;
        const glm::vec4 c0 = (line.startColor + (line.endColor - line.startColor) * t0) * line.materialColor;
        const glm::vec4 c1 = (line.startColor + (line.endColor - line.startColor) * t1) * line.materialColor;
        dc.Line(at(i), at(i + 1), width, c0, c1);
        dc.FillCircle(at(i + 1), width * 0.5f, c1); // round joints
    }
}

// Stations and items have their own look; the finger's drawing plane is invisible.
bool DrawnElsewhere(const engine::GameObject& go) {
    // Looked up by name on the first call and kept for the rest of the run.
    static const int drawLayer = engine::LayerMask::NameToLayer("DrawLayer");
    // The parent checks catch colliders on child objects, which carry no GridObject or Actor
    // themselves.
    return go.layer == drawLayer || go.GetComponent<GridObject>() || go.GetComponent<Item>() ||
           go.GetComponentInParent<GridObject>() || go.GetComponentInParent<Actor>() ||
           go.GetComponentInParent<PlayfieldClickable>();
}

// Stations the warehouse view draws in their own way.
bool HasOwnLook(const GridObject& station) {
    // A type listed here gets no plain box from Draw, so it shows only if WarehouseView draws it.
    return dynamic_cast<const GridObjectTruckSupply*>(&station) ||
           dynamic_cast<const GridObjectDelivery*>(&station);
}

} // namespace

std::optional<engine::Rect> WorldView::FloorRect(const engine::Camera& camera, const SceneIndex& scene) {
    if (scene.fields.empty()) return std::nullopt;
    const PlayField& field = *scene.fields.front();
    const std::optional<GridBounds> b = Bounds(field);
    if (!b) return std::nullopt;
    const GroundProjector project{camera};
    const glm::vec2 a = project(field.transform()->TransformPoint(b->lo));
    const glm::vec2 c = project(field.transform()->TransformPoint(b->hi));
    // The projection may flip an axis, so either corner can be the upper or left one: (100, 500)
    // and (400, 200) give a rectangle at (100, 200) of size 300 by 300. Two corners are enough
    // only while the grid's sides run along the screen's.
    return engine::Rect{glm::min(a, c), glm::abs(c - a)};
}

void WorldView::Draw(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene,
                     bool floorDrawn) {
    const GroundProjector project{camera};
    WarehouseView warehouse(text_);
    // FloorRect covers the first field alone, so the other fields fill their own floor even when
    // floorDrawn is set.
    for (const PlayField* field : scene.fields)
        DrawCells(dc, project, *field, floorDrawn && field == scene.fields.front());
    for (const GridObject* station : scene.stations)
        if (!HasOwnLook(*station)) DrawGridObject(dc, project, *station);
    warehouse.DrawStations(dc, camera, scene);
    for (const engine::BoxCollider* box : scene.colliders)
        if (!box->isTrigger && !DrawnElsewhere(*box->gameObject())) DrawCollider(dc, project, *box);
    warehouse.DrawMovers(dc, camera, scene);
    // Other walkers (workers) as discs.
    const float actorRadius = 0.3f * project.pixelsPerUnit();
    for (const Actor* actor : scene.actors) {
        if (dynamic_cast<const Truck*>(actor) || dynamic_cast<const ForkliftEmployeeActor*>(actor)) continue;
        const glm::vec2 at = project(actor->transform()->position());
        // The full disc goes first and the smaller one on top leaves a rim: a radius of 12 pixels
        // shows 1.8 of outline.
        dc.FillCircle(at, actorRadius, palette::kOutline);
        dc.FillCircle(at, actorRadius * 0.85f, palette::kActor);
    }
    for (const Item* item : scene.items)
        if (item->InUse) DrawItem(dc, project, *item);
    for (const engine::LineRenderer* line : scene.lines)
        DrawLine(dc, project, *line);
    OffersView(text_).Draw(dc, camera, scene);
    warehouse.DrawWorldLabels(dc, camera, scene);
    warehouse.DrawEffects(dc, camera, scene);
}

} // namespace frontend
