#pragma once

namespace engine {
class Camera;
}

namespace frontend {

class DrawContext;
class TextRenderer;
struct SceneIndex;

// What hangs over the 3D playfield in screen space, through the camera: the progress bars and labels in
// the world (texts and images outside any canvas), and the confetti of a dock's new look or a finished
// level.
class WorldOverlay {
public:
    explicit WorldOverlay(TextRenderer& text) : text_(text) {}
    void DrawLabels(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene);
    void DrawEffects(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene);

private:
    TextRenderer& text_;
};

} // namespace frontend
