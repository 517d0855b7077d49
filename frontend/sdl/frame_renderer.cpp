/*
 * Draws the flat layer of a frame and times the two halves of the work. Draw indexes the scene,
 * extracts it into the draw list and hands both to DrawLayer, which prepares the target and lets
 * the interface layer paint. The list and the motion state Draw uses are members kept between
 * calls, while a direct caller of DrawLayer brings its own.
 */
#include "frontend/sdl/frame_renderer.h"

#include "engine/camera/camera.h"
#include "frontend/render/scene_extractor.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/frame_description.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/scene_index.h"
#include "frontend/sdl/sdl_image_decoder.h"
#include "frontend/sdl/sdl_line_font.h"

namespace frontend {

namespace {
double FrameSpanSeconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& contentDir)
    : renderer_(renderer), painter_(renderer), layer_(OpenSdlFont(), contentDir, DecodeWithSdlImage) {}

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
    DrawContext dc(painter_, mapping);
    // Emptied before painting so nothing from the previous frame stays. A null description is
    // passed on as it is, and the context then has none.
    if (description) description->Clear();
    dc.SetDescription(description);
    const glm::vec4 back = clear ? glm::vec4(0.0f) : palette::kGround;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The cast cuts off the fraction, so a channel of 0.5 becomes 127. Channels must stay within
    // 0..1 to fit a byte.
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(back.r * 255.0f),
                           static_cast<Uint8>(back.g * 255.0f), static_cast<Uint8>(back.b * 255.0f),
                           static_cast<Uint8>(back.a * 255.0f));
    SDL_RenderClear(renderer_);
    layer_.Paint(dc, scene, list, overlayLines, motion);
    // Lifts a clip the painting may have left, so later drawing on this renderer is not cut.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

} // namespace frontend
