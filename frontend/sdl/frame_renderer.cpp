#include "frontend/sdl/frame_renderer.h"

#include "engine/camera/camera.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/frame_description.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/scene_index.h"

namespace frontend {

namespace {
double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}
} // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& contentDir)
    : renderer_(renderer), sprites_(renderer, contentDir), world_(text_), ui_(text_, sprites_) {}

void FrameRenderer::Draw(const ScreenMapping& mapping, FrameStats* stats,
                         const std::vector<std::string>& overlayLines, FrameDescription* description) {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_RenderSetClipRect(renderer_, nullptr);
    DrawContext dc(renderer_, mapping);
    if (description) description->Clear();
    dc.SetDescription(description);
    const Viewport& vp = mapping.viewport();
    const engine::Rect view{{0.0f, 0.0f}, {static_cast<float>(vp.width), static_cast<float>(vp.height)}};
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const bool letterboxed = vp.x > 0 || vp.y > 0 || vp.width < outputWidth || vp.height < outputHeight;
    const SceneIndex scene = SceneIndex::Build();
    const engine::Camera* camera = engine::Camera::main();
    const std::optional<engine::Rect> floor = camera ? WorldView::FloorRect(*camera, scene) : std::nullopt;

    // Every pixel is filled once where possible (the software renderer's cost is per pixel): when the
    // view fills the output, the floor and the background around it cover it exactly, with no clear.
    const bool clearToFloor = floor && !letterboxed;
    if (!clearToFloor) {
        const SDL_Color clear = ToSdlColor(letterboxed ? palette::kLetterbox : palette::kBackground);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer_);
    }
    dc.SetClip(std::nullopt);
    if (clearToFloor) {
        const glm::vec2 lo = glm::clamp(floor->min, view.min, view.max());
        const glm::vec2 hi = glm::clamp(floor->max(), view.min, view.max());
        dc.FillRect({lo, hi - lo}, palette::kFloor);
        const glm::vec4 bg = palette::kBackground;
        dc.FillRect({{0.0f, 0.0f}, {view.size.x, lo.y}}, bg);               // below
        dc.FillRect({{0.0f, hi.y}, {view.size.x, view.size.y - hi.y}}, bg); // above
        dc.FillRect({{0.0f, lo.y}, {lo.x, hi.y - lo.y}}, bg);               // left
        dc.FillRect({{hi.x, lo.y}, {view.size.x - hi.x, hi.y - lo.y}}, bg); // right
    } else if (letterboxed) {
        dc.FillRect(view, palette::kBackground);
    }
    if (camera) {
        world_.Draw(dc, *camera, scene, clearToFloor);
        ui_.DrawWorldCanvases(dc, camera, scene);
    }
    const Uint64 worldDone = SDL_GetPerformanceCounter();
    ui_.DrawOverlayCanvases(dc, scene);

    if (!overlayLines.empty()) {
        const float lineHeight = 18.0f;
        const float top = static_cast<float>(vp.height) - 6.0f;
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
    if (stats) {
        const Uint64 end = SDL_GetPerformanceCounter();
        stats->Record(FrameStats::World, Seconds(start, worldDone));
        stats->Record(FrameStats::Interface, Seconds(worldDone, end));
    }
}

} // namespace frontend
