#pragma once

namespace engine {
class Camera;
}

namespace frontend {

class DrawContext;
class SpriteCache;
class TextRenderer;

// Draws the engine's widget model: every enabled canvas (world-space ones through the camera, overlay
// ones on top), in the order hit testing uses, with canvas-group alpha and scroll-view clipping.
class UiView {
public:
    UiView(TextRenderer& text, SpriteCache& sprites) : text_(text), sprites_(sprites) {}
    void DrawWorldCanvases(DrawContext& dc, const engine::Camera* camera);
    void DrawOverlayCanvases(DrawContext& dc);

private:
    void DrawCanvases(DrawContext& dc, const engine::Camera* camera, bool overlay);
    TextRenderer& text_;
    SpriteCache& sprites_;
};

} // namespace frontend
