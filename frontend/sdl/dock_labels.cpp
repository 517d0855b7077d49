/*
 * Gathers the words that docks show in the world and paints them as pills on the screen.
 * Collecting and drawing are separate steps joined by a plain list: the first reads the docks and
 * the refusals and settles text, world point, fade and growth, the second projects each point and
 * picks size and colours by kind. Labels are painted in list order, and notices are added last, so
 * they lie over prices and counts.
 */
#include "frontend/sdl/dock_labels.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/ui/text.h"
#include "frontend/render/motion_state.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/panel_face.h"
#include "frontend/sdl/scene_index.h"
#include "frontend/sdl/text_renderer.h"
#include "game/state/current_game.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/hud/main_hud.h"

namespace frontend {

namespace {

// Dock-local points: a dock is placed by its first cell and spans two; a wall cell stands beside it. The
// price hangs low over the pad's front, below where a neighbour's crate count hangs on the wall.
const glm::vec3 kOverThePadsFront{0.5f, 0.4f, 1.0f};
// The dock's two cells are centred at x 0 and 1, so x -1 and 2 are one cell past either end.
const glm::vec3 kPastItsNearSide{-1.0f, 1.1f, 0.5f};
const glm::vec3 kPastItsFarSide{2.0f, 1.1f, 0.5f};

// The crate count goes on the wall cell beside the dock; at the grid's edge, where there is no wall on that
// side, on the other.
glm::vec3 StockLabelPoint(const SceneIndex& scene, const GridObjectTruckSupply& dock) {
    // Going through the dock's transform makes the near side turn with the dock, so the search
    // below works in world space for any rotation.
    const glm::vec3 nearSide = dock.transform()->TransformPoint(kPastItsNearSide);
    // Another station counts when its origin is within 0.6 of the point on both x and z: an offset
    // of 0.5 passes, one of 1.5 does not. Height is not compared, and the dock itself is left out.
    const bool wall = std::any_of(scene.stations.begin(), scene.stations.end(), [&](const GridObject* cell) {
        const glm::vec3 at = cell->transform()->position();
        return cell != &dock && std::abs(at.x - nearSide.x) < 0.6f && std::abs(at.z - nearSide.z) < 0.6f;
    });
    return wall ? nearSide : dock.transform()->TransformPoint(kPastItsFarSide);
}

std::vector<const GridObjectTruckSupply*> Docks(const SceneIndex& scene) {
    std::vector<const GridObjectTruckSupply*> docks;
    for (const GridObject* station : scene.stations)
        if (const auto* dock = dynamic_cast<const GridObjectTruckSupply*>(station)) docks.push_back(dock);
    return docks;
}

// A pill behind the words, a dark rim first so it reads on the pale floor; a coin in front of a price.
void Tag(DrawContext& dc, TextRenderer& text, glm::vec2 at, float size, const std::string& words,
         glm::vec4 back, glm::vec4 ink, bool coin) {
    // At size 20 with a coin, 22 goes to the coin and 18 to padding, so words 60 wide make a pill
    // 100 wide and 28.8 high.
    const float coinSpace = coin ? size * 1.1f : 0.0f;
    const float w = text.LineWidth(words, size) + size * 0.9f + coinSpace;
    const glm::vec2 half{w * 0.5f, size * 0.72f};
    // The rim is 1.5 larger on each side, and its alpha follows the pill's, so both fade together.
    FillRounded(dc, {at - half - glm::vec2(1.5f), (half + glm::vec2(1.5f)) * 2.0f}, half.y + 1.5f,
                {0.08f, 0.08f, 0.1f, 0.6f * back.a});
    FillRounded(dc, {at - half, half * 2.0f}, half.y, back);
    if (coin) {
        // At size 20 the centre is 16.7 from the left end and the radius 8.4, so the coin ends at
        // 25.1, short of words that start at 31.
        const glm::vec2 c{at.x - half.x + size * 0.45f + coinSpace * 0.35f, at.y};
        const float r = size * 0.42f;
        dc.FillCircle(c, r, {0.72f, 0.48f, 0.05f, back.a});
        dc.FillCircle(c, r * 0.78f, {1.0f, 0.8f, 0.2f, back.a});
        dc.FillCircle(c + glm::vec2(-r * 0.25f, r * 0.25f), r * 0.25f, {1.0f, 0.95f, 0.7f, back.a});
    }
    // The words are centred in what the coin leaves free, not in the whole pill.
    const engine::Rect box{{at.x - half.x + coinSpace, at.y - half.y}, {w - coinSpace, half.y * 2.0f}};
    text.Draw(dc, words, size, box, engine::TextAlignment::Center, false, ink);
}

} // namespace

// A visible dock gives at most one label, a price before it is bought or a count after. Refusals
// are walked separately, so a notice can appear beside either of them.
std::vector<DockLabel> CollectDockLabels(const SceneIndex& scene, const MotionState& motion) {
    const double now = engine::Engine::Current().time().unscaledTime;
    std::vector<DockLabel> labels;
    for (const GridObjectTruckSupply* dock : Docks(scene)) {
        if (dock->Hidden()) continue;
        const engine::Transform& t = *dock->transform();
        if (!dock->Purchased()) {
            const double price = dock->NextLevelPrice();
            DockLabel tag{DockLabel::Kind::Price, dock, MainHud::ShortMoney(price),
                          t.TransformPoint(kOverThePadsFront)};
            tag.affordable = CurrentGame::money() >= price;
            // The sine is shifted to run from 0 to 1, so the tag swells from 1.0 to 1.08 and back
            // about every 1.26 seconds.
            if (tag.affordable) tag.grow = 1.0f + 0.08f * static_cast<float>(0.5 + 0.5 * std::sin(now * 5.0));
            labels.push_back(std::move(tag));
        } else if (const engine::Text* stock = dock->itemCountText.get();
                   stock && !stock->text.empty() && stock->gameObject()->activeInHierarchy()) {
            // Reached only when the count text exists, has words and is active in the scene, so a
            // count that is switched off gets no pill.
            labels.push_back({DockLabel::Kind::Stock, dock, stock->text, StockLabelPoint(scene, *dock)});
        }
    }
    for (const MotionState::Refusal& refusal : motion.refusals) {
        // Age runs from 0 to 1 over the notice's life, and anything outside is skipped. The alpha
        // below is 0.4 at age 0.05, full from 0.125 to about 0.67, and 0.3 at 0.9.
        const float age = static_cast<float>((now - refusal.startedAt) / MotionState::kRefusalSeconds);
        if (age < 0.0f || age > 1.0f) continue;
        // In fast, held, then fading out; rising a little as it goes.
        const float alpha = std::min({1.0f, age * 8.0f, (1.0f - age) * 3.0f});
        // The point climbs by half a world unit over the whole life.
        DockLabel notice{DockLabel::Kind::Notice, static_cast<const GridObjectTruckSupply*>(refusal.dock),
                         refusal.words, refusal.at + glm::vec3(0.0f, 0.5f * age, 0.0f)};
        notice.alpha = alpha;
        labels.push_back(std::move(notice));
    }
    return labels;
}

// Compares addresses, not words, so another text with the same count is not mistaken for a dock's.
// It ignores whether the dock is hidden or bought: its count text matches even in frames where no
// stock label is collected.
bool ShownAsDockLabel(const SceneIndex& scene, const engine::Text& text) {
    const auto docks = Docks(scene);
    return std::any_of(docks.begin(), docks.end(),
                       [&](const GridObjectTruckSupply* dock) { return dock->itemCountText.get() == &text; });
}

void DrawDockLabels(DrawContext& dc, TextRenderer& text, const engine::Camera& camera,
                    const std::vector<DockLabel>& labels) {
    const float h = static_cast<float>(engine::Engine::Current().screen().height);
    // The orthographic size is half the view's height, so a screen 1080 high at size 9 has 60
    // pixels to a world unit, and a price is 30 pixels tall. A size of zero falls back to 1, where
    // the minimum sizes below take over.
    const float ppu = camera.orthographicSize > 0.0f ? h / (2.0f * camera.orthographicSize) : 1.0f;
    constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    for (const DockLabel& label : labels) {
        const glm::vec2 at(camera.WorldToScreenPoint(label.world));
        switch (label.kind) {
        case DockLabel::Kind::Price: {
            const glm::vec4 back =
                label.affordable ? glm::vec4(0.2f, 0.62f, 0.28f, 1.0f) : glm::vec4(0.12f, 0.13f, 0.16f, 0.9f);
            // Growth is applied after the minimum, so a tag held at 14 pixels still breathes.
            Tag(dc, text, at, std::max(0.5f * ppu, 14.0f) * label.grow, label.text, back, kWhite, true);
            break;
        }
        case DockLabel::Kind::Notice:
            Tag(dc, text, at, std::max(0.45f * ppu, 13.0f), label.text, {0.85f, 0.14f, 0.12f, label.alpha},
                {1.0f, 1.0f, 1.0f, label.alpha}, false);
            break;
        case DockLabel::Kind::Stock:
            Tag(dc, text, at, std::max(0.42f * ppu, 12.0f), label.text, {0.0f, 0.0f, 0.0f, 0.6f}, kWhite,
                false);
            break;
        }
    }
}

} // namespace frontend
