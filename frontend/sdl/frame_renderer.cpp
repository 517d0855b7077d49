#include "frontend/sdl/frame_renderer.h"

#include "engine/camera/camera.h"
#include "frontend/render/scene_extractor.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/frame_description.h"
#include "frontend/sdl/offers_view.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/scene_index.h"

namespace frontend {

namespace {
double FrameSpanSeconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The screen bounds of a world box as the camera shows it.
engine::Rect TargetOnScreen(const engine::Camera& camera, const Target& target) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? target.hi.x : target.lo.x, (i & 2) ? target.hi.y : target.lo.y,
                               (i & 4) ? target.hi.z : target.lo.z);
        const glm::vec2 p(camera.WorldToScreenPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}
} // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& contentDir)
    : renderer_(renderer), sprites_(renderer, contentDir), world_(text_), ui_(text_, sprites_) {}

void FrameRenderer::Draw(const ScreenMapping& mapping, FrameStats* stats,
                         const std::vector<std::string>& overlayLines, FrameDescription* description) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const SceneIndex scene = SceneIndex::Build();
    ExtractScene(scene, list_, &motion_);
    const Uint64 extracted = SDL_GetPerformanceCounter();
    DrawLayer(mapping, scene, list_, false, overlayLines, description, motion_);
    if (stats) {
        stats->Record(FrameStats::Extract, FrameSpanSeconds(start, extracted));
        stats->Record(FrameStats::Interface, FrameSpanSeconds(extracted, SDL_GetPerformanceCounter()));
    }
}

void FrameRenderer::DrawLayer(const ScreenMapping& mapping, const SceneIndex& scene, const DrawList& list,
                              bool clear, const std::vector<std::string>& overlayLines,
                              FrameDescription* description, MotionState& motion) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    DrawContext dc(renderer_, mapping);
    if (description) description->Clear();
    dc.SetDescription(description);
    const Viewport& vp = mapping.viewport();
    const engine::Rect view{{0.0f, 0.0f}, {static_cast<float>(vp.width), static_cast<float>(vp.height)}};
    const glm::vec4 back = clear ? glm::vec4(0.0f) : palette::kGround;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(back.r * 255.0f),
                           static_cast<Uint8>(back.g * 255.0f), static_cast<Uint8>(back.b * 255.0f),
                           static_cast<Uint8>(back.a * 255.0f));
    SDL_RenderClear(renderer_);
    dc.SetClip(std::nullopt);

    const engine::Camera* camera = engine::Camera::main();
    if (camera) {
        if (description)
            for (const Target& target : list.targets())
                description->AddShape(target.kind == Target::Kind::Truck ? DrawnShape::Kind::Truck
                                                                         : DrawnShape::Kind::DropZone,
                                      TargetOnScreen(*camera, target));
        world_.DrawLabels(dc, *camera, scene);
        OffersView(text_).Draw(dc, *camera, scene);
        world_.DrawEffects(dc, *camera, scene);
        ui_.DrawWorldCanvases(dc, camera, scene);
    }
    ui_.DrawOverlayCanvases(dc, scene);
    world_.DrawCoins(dc, scene, motion);

    if (!overlayLines.empty()) {
        const float lineHeight = 18.0f;
        const float top = view.size.y - 6.0f;
        const engine::Rect panel{{4.0f, top - lineHeight * overlayLines.size() - 6.0f},
                                 {300.0f, lineHeight * overlayLines.size() + 8.0f}};
        dc.FillRect(panel, {0.0f, 0.0f, 0.0f, 0.65f});
        for (std::size_t i = 0; i < overlayLines.size(); ++i) {
            const engine::Rect line{{10.0f, top - lineHeight * (i + 1)}, {290.0f, lineHeight}};
            text_.Draw(dc, overlayLines[i], 14.0f, line, engine::TextAlignment::Left, false,
                       {0.6f, 1.0f, 0.6f, 1.0f});
        }
    }
    dc.SetClip(std::nullopt);
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.EndFrame();
}

} // namespace frontend
