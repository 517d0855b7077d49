#pragma once

namespace engine {
class Camera;
}

namespace frontend {

class DrawContext;
class TextRenderer;
struct SceneIndex;

// Draws the warehouse loop's pieces over the floor: docks by their level (dim until bought; while a truck is
// held, a free dock's drop zone lights up, where a drawn path has to reach), delivery stations with their
// train, trucks in their product's colour, forklifts, and the labels and progress bars that hang over them in
// the world (texts and images outside any canvas), and the confetti of a dock's new look or a finished level.
class WarehouseView {
public:
    explicit WarehouseView(TextRenderer& text) : text_(text) {}
    void DrawStations(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene);
    void DrawMovers(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene);
    void DrawWorldLabels(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene);
    void DrawEffects(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene);

private:
    TextRenderer& text_;
};

} // namespace frontend
