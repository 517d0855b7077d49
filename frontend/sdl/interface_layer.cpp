/*
 * Paints one frame's flat layer back to front: later drawing blends over earlier, so the order of
 * calls in Paint is the stacking order. Labels, offers, effects and world canvases need the main
 * camera; the overlay canvases, coins and developer lines are drawn even without one. The shared
 * text renderer is told that the frame has ended only after the last text is drawn.
 */
#include "frontend/sdl/interface_layer.h"

#include "engine/camera/camera.h"
#include "frontend/sdl/dock_labels.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/frame_description.h"
#include "frontend/sdl/offers_view.h"
#include "frontend/sdl/scene_index.h"

namespace frontend {

namespace {
// The screen bounds of a world box as the camera shows it.
engine::Rect TargetOnScreen(const engine::Camera& camera, const Target& target) {
    // The bounds start inside out, so the first corner sets both. The bits of i pick the corner: i
    // = 5 takes hi.x, lo.y and hi.z. All eight are projected because a tilted camera can put any
    // of them at an edge.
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

void InterfaceLayer::Paint(DrawContext& dc, const SceneIndex& scene, const DrawList& list,
                           const std::vector<std::string>& overlayLines, MotionState& motion) {
    FrameDescription* description = dc.description();
    const Viewport& vp = dc.mapping().viewport();
    const engine::Rect view{{0.0f, 0.0f}, {static_cast<float>(vp.width), static_cast<float>(vp.height)}};
    dc.SetClip(std::nullopt);
    const engine::Camera* camera = engine::Camera::main();
    if (camera) {
        if (description)
            for (const Target& target : list.targets())
                description->AddShape(target.kind == Target::Kind::Truck ? DrawnShape::Kind::Truck
                                                                         : DrawnShape::Kind::DropZone,
                                      TargetOnScreen(*camera, target));
        world_.DrawLabels(dc, *camera, scene);
        DrawDockLabels(dc, text_, *camera, CollectDockLabels(scene, motion));
        OffersView(text_).Draw(dc, *camera, scene);
        world_.DrawEffects(dc, *camera, scene);
        ui_.DrawWorldCanvases(dc, camera, scene);
    }
    ui_.DrawOverlayCanvases(dc, scene);
    world_.DrawCoins(dc, scene, motion);

    if (!overlayLines.empty()) {
        const float lineHeight = 18.0f;
        const float top = view.size.y - 6.0f;
        // y grows upwards, so the panel hangs from the top: in a 960-high view with two lines, top
        // is 954, the panel spans 912 to 956, and the lines start at 936 and 918.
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
    text_.EndFrame();
}

} // namespace frontend
