#pragma once

namespace engine {
class Camera;
}

namespace frontend {

class DrawContext;
class SpriteCache;
class TextRenderer;
struct SceneIndex;

// Draws the engine's widget model: every enabled canvas (world-space ones through the camera, overlay
// ones on top), in the order hit testing uses, with canvas-group alpha and scroll-view clipping. A button
// that is shown but cannot be used is drawn greyed, a price it shows that the money does not cover in the
// warning colour. A particle effect on a widget bursts from its rectangle's centre, over what the tree
// drew before it.
class UiView {
public:
    UiView(TextRenderer& text, SpriteCache& sprites) : text_(text), sprites_(sprites) {}
    void DrawWorldCanvases(DrawContext& dc, const engine::Camera* camera, const SceneIndex& scene);
    void DrawOverlayCanvases(DrawContext& dc, const SceneIndex& scene);

private:
    void DrawCanvases(DrawContext& dc, const engine::Camera* camera, bool overlay, const SceneIndex& scene);
    TextRenderer& text_;
    SpriteCache& sprites_;
};

} // namespace frontend
