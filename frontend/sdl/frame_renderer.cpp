#include "frontend/sdl/frame_renderer.h"

#include "engine/camera/camera.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/palette.h"

namespace frontend {

namespace {
double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}
} // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& contentDir)
    : renderer_(renderer), sprites_(renderer, contentDir), world_(text_), ui_(text_, sprites_) {}

void FrameRenderer::Draw(const ScreenMapping& mapping, FrameStats* stats,
                         const std::vector<std::string>& overlayLines) {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_RenderSetClipRect(renderer_, nullptr);
    DrawContext dc(renderer_, mapping);
    const Viewport& vp = mapping.viewport();
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    // One clear when the view fills the output; else bars first, then the view's background.
    const bool letterboxed = vp.x > 0 || vp.y > 0 || vp.width < outputWidth || vp.height < outputHeight;
    const SDL_Color clear = ToSdlColor(letterboxed ? palette::kLetterbox : palette::kBackground);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    dc.SetClip(std::nullopt);
    if (letterboxed)
        dc.FillRect(engine::Rect{{0.0f, 0.0f}, {static_cast<float>(vp.width), static_cast<float>(vp.height)}},
                    palette::kBackground);
    const engine::Camera* camera = engine::Camera::main();
    if (camera) {
        world_.Draw(dc, *camera);
        ui_.DrawWorldCanvases(dc, camera);
    }
    const Uint64 worldDone = SDL_GetPerformanceCounter();
    ui_.DrawOverlayCanvases(dc);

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
