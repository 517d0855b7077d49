#include "frontend/sdl/world_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/presentation/particle_effect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/particle_view.h"
#include "frontend/sdl/scene_index.h"
#include "frontend/sdl/text_renderer.h"
#include "game/actors/progress_canvas.h"
#include "game/level/packaging_playfield.h"
#include "game/stations/grid_object_truck_supply.h"

namespace frontend {

namespace {

template <class T, class Base>
std::vector<const T*> OfType(const std::vector<const Base*>& all) {
    std::vector<const T*> out;
    for (const Base* b : all)
        if (const auto* t = dynamic_cast<const T*>(b)) out.push_back(t);
    return out;
}

glm::vec2 OnScreen(const engine::Camera& camera, glm::vec3 world) {
    return glm::vec2(camera.WorldToScreenPoint(world));
}

// How many screen pixels one world unit spans across the screen.
float PixelsPerUnit(const engine::Camera& camera) {
    const float h = static_cast<float>(engine::Engine::Current().screen().height);
    return camera.orthographicSize > 0.0f ? h / (2.0f * camera.orthographicSize) : 1.0f;
}

// Outside every canvas, and shown (a popped-out label has scale 0).
bool FreeInWorld(const engine::GameObject& go) {
    if (go.GetComponentInParent<engine::Canvas>()) return false;
    const glm::vec3 s = go.transform()->lossyScale();
    return std::min({std::abs(s.x), std::abs(s.y), std::abs(s.z)}) > 0.05f;
}

void RoundedBox(DrawContext& dc, const engine::Rect& box, glm::vec4 color) {
    const float r = std::min(box.size.y * 0.5f, 6.0f);
    dc.FillRect({{box.min.x + r, box.min.y}, {box.size.x - 2.0f * r, box.size.y}}, color);
    dc.FillRect({{box.min.x, box.min.y + r}, {r, box.size.y - 2.0f * r}}, color);
    dc.FillRect({{box.max().x - r, box.min.y + r}, {r, box.size.y - 2.0f * r}}, color);
    for (const glm::vec2 c : {box.min + glm::vec2(r), glm::vec2(box.max().x - r, box.min.y + r),
                              box.max() - glm::vec2(r), glm::vec2(box.min.x + r, box.max().y - r)})
        dc.FillCircle(c, r, color);
}

} // namespace

void WorldOverlay::DrawLabels(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene) {
    const float ppu = PixelsPerUnit(camera);
    for (const ProgressCanvas* bar : scene.bars) {
        const engine::Image* fill = bar->progressFillImage.get();
        if (!fill || !fill->isActiveAndEnabled() || !FreeInWorld(*bar->gameObject())) continue;
        const glm::vec2 at = OnScreen(camera, bar->transform()->position());
        const glm::vec2 half{0.7f * ppu, 0.14f * ppu};
        RoundedBox(dc, {at - half, half * 2.0f}, palette::kBarBack);
        const float f = std::clamp(fill->fillAmount, 0.0f, 1.0f);
        if (f > 0.0f)
            RoundedBox(dc,
                       {at - half + glm::vec2(2.0f),
                        {std::max((half.x * 2.0f - 4.0f) * f, 4.0f), half.y * 2.0f - 4.0f}},
                       palette::kBarFill);
    }
    for (const engine::Text* text : scene.worldTexts) {
        if (text->text.empty() || !FreeInWorld(*text->gameObject())) continue;
        const glm::vec2 at = OnScreen(camera, text->transform()->position());
        const float size = 0.55f * ppu;
        const glm::vec2 half{size * 0.35f * static_cast<float>(text->text.size()) + 6.0f, size * 0.6f};
        RoundedBox(dc, {at - half, half * 2.0f}, palette::kLabelBack);
        text_.Draw(dc, text->text, size, {at - half, half * 2.0f}, engine::TextAlignment::Center, false,
                   {1.0f, 1.0f, 1.0f, text->color.a});
    }
}

void WorldOverlay::DrawEffects(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene) {
    const float ppu = PixelsPerUnit(camera);
    for (const GridObjectTruckSupply* dock : OfType<GridObjectTruckSupply>(scene.stations))
        for (const engine::ParticleEffect* effect : {dock->glowFx.get(), dock->confettiFx.get()})
            if (effect && particles::BurstAge(*effect))
                particles::DrawBurst(dc, *effect, BurstStyle::Confetti,
                                     OnScreen(camera, effect->transform()->position()), 1.6f * ppu);
    // A finished level is no place on the floor: its confetti bursts over the whole view.
    const engine::Screen& screen = engine::Engine::Current().screen();
    const glm::vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    for (const PackagingPlayfield* field : OfType<PackagingPlayfield>(scene.fields))
        if (const engine::ParticleEffect* effect = field->confettiFx.get();
            effect && particles::BurstAge(*effect))
            particles::DrawBurst(dc, *effect, BurstStyle::Confetti, {size.x * 0.5f, size.y * 0.62f},
                                 std::min(size.x, size.y) * 0.45f);
}

} // namespace frontend
