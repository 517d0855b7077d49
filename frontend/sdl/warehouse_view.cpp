/*
 * Draws the warehouse as flat shapes seen from above, with GroundProjector turning world positions
 * and boxes into screen ones. Each method takes its objects from the scene index, picks out the
 * types it knows and paints them at once, so within a method later shapes cover earlier ones, and
 * the order of the layers is the order in which the methods are called. No state is kept between
 * calls: levels, cargo, fills and burst ages are read afresh each time. Truck bodies and drop
 * zones are also reported to the frame description when there is one.
 */
#include "frontend/sdl/warehouse_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/screen.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/particle_effect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/frame_description.h"
#include "frontend/sdl/ground_projector.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/particle_view.h"
#include "frontend/sdl/scene_index.h"
#include "frontend/sdl/text_renderer.h"
#include "game/actors/forklift_employee_actor.h"
#include "game/actors/progress_canvas.h"
#include "game/actors/truck.h"
#include "game/level/packaging_playfield.h"
#include "game/products/product_definition_qz.h"
#include "game/state/go_data_truck_supply.h"
#include "game/stations/grid_object_delivery.h"
#include "game/stations/grid_object_truck_supply.h"

namespace frontend {

namespace {

// Picks the elements that are a T, in their original order; null elements drop out too, because
// dynamic_cast of null gives null.
template <class T, class Base>
std::vector<const T*> OfType(const std::vector<const Base*>& all) {
    std::vector<const T*> out;
    for (const Base* b : all)
        if (const auto* t = dynamic_cast<const T*>(b)) out.push_back(t);
    return out;
}

float Pulse() { // 0..1, twice a second, on real time so it runs while the game stands still
    // 12.566 is about 4 pi radians a second, hence two full waves. The sine's -1..1 is moved to
    // 0..1: at t = 0.125 the result is 1, at 0.375 it is 0.
    const double t = engine::Engine::Current().time().unscaledTime;
    return 0.5f + 0.5f * static_cast<float>(std::sin(t * 12.566));
}

using palette::kBarBack;
using palette::kBarFill;
using palette::kHighlight;
using palette::kLabelBack;
using palette::kTrain;
using palette::kTruckBody;

// The dock's dedicated highlight animator decides if it has one, otherwise its general animator;
// with neither, the dock is not lit.
bool Highlighted(const GridObjectTruckSupply& dock) {
    const engine::Animator* animator = dock.truckAvailableHighlightAnimator
                                           ? dock.truckAvailableHighlightAnimator.get()
                                           : dock.gridObjectAnimator.get();
    return animator && animator->GetBool("IsHighlighting");
}

// Outside every canvas, and shown (a popped-out label has scale 0).
bool FreeInWorld(const engine::GameObject& go) {
    if (go.GetComponentInParent<engine::Canvas>()) return false;
    const glm::vec3 s = go.transform()->lossyScale();
    // The smallest axis decides, so being flattened on one axis is enough to hide an object, while
    // the absolute value keeps mirrored scales visible: (-1, 1, 1) passes, (1, 1, 0.02) does not.
    return std::min({std::abs(s.x), std::abs(s.y), std::abs(s.z)}) > 0.05f;
}

// The zone a drawn path has to reach for the dock to take the truck: what lights up while a truck is held,
// so the lit shape is exactly where the finger must go.
void DrawDropZone(DrawContext& dc, const GroundProjector& view, const GridObjectTruckSupply& dock) {
    const engine::BoxCollider* zone = dock._interactionTrigger.get();
    if (!zone || !zone->enabled()) return;
    const float pulse = Pulse();
    // The fill's alpha swings between 0.35 and 0.60 while the outline runs from the highlight
    // colour to white, both on the same beat.
    const glm::vec4 fill{kHighlight.r, kHighlight.g, kHighlight.b, 0.35f + 0.25f * pulse};
    const glm::vec4 outline = glm::mix(kHighlight, glm::vec4(1.0f), pulse);
    // Box expects half extents on the floor, so the collider's full x and z sizes are halved and
    // its height is ignored. The screen rectangle it returns is what the description records.
    const engine::Rect shown = view.Box(dc, *zone->transform(), zone->center,
                                        glm::vec2(zone->size.x, zone->size.z) * 0.5f, fill, outline, 4.0f);
    if (FrameDescription* description = dc.description())
        description->AddShape(DrawnShape::Kind::DropZone, shown);
}

} // namespace

void WarehouseView::DrawStations(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene) {
    const GroundProjector view{camera};
    for (const GridObjectTruckSupply* dock : OfType<GridObjectTruckSupply>(scene.stations)) {
        if (dock->Hidden()) continue;
        const bool bought = dock->Purchased();
        view.Box(dc, *dock->transform(), glm::vec3(0.0f), glm::vec2(0.47f),
                 bought ? palette::kDock : palette::kDockForSale, palette::kOutline, 1.0f);
        // Drawn after the dock's own square and before the pips, so the zone covers the first and
        // leaves the second readable.
        if (Highlighted(*dock)) DrawDropZone(dc, view, *dock);
        // The level as pips along the dock's near edge: one per level reached.
        const GODataTruckSupply* data = dock->TSData();
        // A dock without data shows no pips. Ten is the most that fits: the last one sits at -0.38
        // + 0.085 * 9 = 0.385 and ends at 0.415, inside the dock's 0.47 edge.
        const int level = data ? std::clamp(data->Level(), 0, 10) : 0;
        for (int i = 0; i < level; ++i) {
            const glm::vec3 at{-0.38f + 0.085f * static_cast<float>(i), 0.0f, -0.38f};
            view.Box(dc, *dock->transform(), at, glm::vec2(0.03f), {1.0f, 1.0f, 1.0f, 0.9f}, {});
        }
    }
    for (const GridObjectDelivery* station : OfType<GridObjectDelivery>(scene.stations)) {
        view.Box(dc, *station->transform(), glm::vec3(0.0f), glm::vec2(0.47f), palette::kDelivery,
                 palette::kOutline);
        const engine::GameObject* train = station->train.get();
        // The train is drawn when its own object and at least one of its models are active; empty
        // slots in the list are passed over.
        bool running = false;
        for (const auto& model : station->trainList)
            running = running || (model && model->activeInHierarchy());
        if (train && running && train->activeInHierarchy())
            view.Box(dc, *train->transform(), glm::vec3(0.0f), {0.45f, 1.4f}, kTrain, palette::kOutline,
                     2.0f);
    }
}

void WarehouseView::DrawMovers(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene) {
    const GroundProjector view{camera};
    for (const Truck* truck : OfType<Truck>(scene.actors)) {
        // A truck without a product gets a neutral colour for its cab.
        const glm::vec4 cargo =
            truck->product ? ProductColor(truck->product->Data().ProductID()) : palette::kCollider;
        // The recorded rectangle is that of the body. The cab drawn next reaches from 0.5 to 1.0
        // along the truck, within the body's 1.05, so it adds nothing to the outline.
        const engine::Rect body = view.Box(dc, *truck->transform(), glm::vec3(0.0f), {0.55f, 1.05f},
                                           kTruckBody, palette::kOutline, 1.5f);
        if (FrameDescription* description = dc.description())
            description->AddShape(DrawnShape::Kind::Truck, body);
        // The cab at the front (the truck's forward), in the colour of what it carries.
        view.Box(dc, *truck->transform(), {0.0f, 0.0f, 0.75f}, {0.5f, 0.25f}, cargo, palette::kOutline);
    }
    // The circles are sized in pixels, so the world radius of 0.32 has to be scaled by the zoom
    // first.
    const float radius = 0.32f * view.pixelsPerUnit();
    for (const ForkliftEmployeeActor* forklift : OfType<ForkliftEmployeeActor>(scene.actors)) {
        const glm::vec2 at = view(forklift->transform()->position());
        // The full circle in the outline colour goes first; the smaller one on top leaves a rim of
        // 18% of the radius and turns to the highlight colour while crates are carried.
        dc.FillCircle(at, radius, palette::kOutline);
        dc.FillCircle(at, radius * 0.82f, forklift->CratesCarried() > 0 ? kHighlight : palette::kActor);
    }
}

void WarehouseView::DrawWorldLabels(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene) {
    const GroundProjector view{camera};
    const float ppu = view.pixelsPerUnit();
    for (const ProgressCanvas* bar : scene.bars) {
        const engine::Image* fill = bar->progressFillImage.get();
        if (!fill || !fill->isActiveAndEnabled() || !FreeInWorld(*bar->gameObject())) continue;
        const glm::vec2 at = view(bar->transform()->position());
        const glm::vec2 half{0.7f * ppu, 0.14f * ppu};
        dc.FillRect({at - half, half * 2.0f}, kBarBack);
        const float f = std::clamp(fill->fillAmount, 0.0f, 1.0f);
        // Inset by one pixel on each side so the backing shows as a frame. At 40 pixels per unit
        // the bar is 56 wide, the inside 54, and a half-full bar fills 27.
        dc.FillRect({at - half + glm::vec2(1.0f), {(half.x * 2.0f - 2.0f) * f, half.y * 2.0f - 2.0f}},
                    kBarFill);
    }
    for (const engine::Text* text : scene.worldTexts) {
        if (text->text.empty() || !FreeInWorld(*text->gameObject())) continue;
        const glm::vec2 at = view(text->transform()->position());
        const float size = 0.55f * ppu;
        // The width is estimated from the text's length instead of measured: at 40 pixels per unit
        // the size is 22, and five characters give a half width of 22 * 0.35 * 5 + 4 = 42.5, a
        // plate 85 wide.
        const glm::vec2 half{size * 0.35f * static_cast<float>(text->text.size()) + 4.0f, size * 0.6f};
        dc.FillRect({at - half, half * 2.0f}, kLabelBack);
        // Labels are white whatever colour the text has; its alpha is kept, so a fading text still
        // fades.
        text_.Draw(dc, text->text, size, {at - half, half * 2.0f}, engine::TextAlignment::Center, false,
                   {1.0f, 1.0f, 1.0f, text->color.a});
    }
}

void WarehouseView::DrawEffects(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene) {
    const GroundProjector view{camera};
    const float ppu = view.pixelsPerUnit();
    // Either effect may be missing or idle; BurstAge tells whether there is a burst to draw.
    for (const GridObjectTruckSupply* dock : OfType<GridObjectTruckSupply>(scene.stations))
        for (const engine::ParticleEffect* effect : {dock->glowFx.get(), dock->confettiFx.get()})
            if (effect && particles::BurstAge(*effect))
                particles::DrawBurst(dc, *effect, BurstStyle::Confetti, view(effect->transform()->position()),
                                     1.6f * ppu);
    // A finished level is no place on the floor: its confetti bursts over the whole view.
    const engine::Screen& screen = engine::Engine::Current().screen();
    // The spread follows the shorter side so that it suits both orientations: 1080 by 1920 gives
    // 486 around (540, 1190.4).
    const glm::vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    for (const PackagingPlayfield* field : OfType<PackagingPlayfield>(scene.fields))
        if (const engine::ParticleEffect* effect = field->confettiFx.get();
            effect && particles::BurstAge(*effect))
            particles::DrawBurst(dc, *effect, BurstStyle::Confetti, {size.x * 0.5f, size.y * 0.62f},
                                 std::min(size.x, size.y) * 0.45f);
}

} // namespace frontend
