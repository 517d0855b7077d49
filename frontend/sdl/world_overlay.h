#pragma once

namespace engine {
class Camera;
}

namespace frontend {

class DrawContext;
struct MotionState;
class TextRenderer;
struct SceneIndex;

// What hangs over the 3D playfield in screen space, through the camera: the progress bars and labels in
// the world (texts and images outside any canvas), the confetti of a dock's new look or a finished level,
// the coins that fly from each money floater to the money counter, and a sparkle at the counter whenever
// money is spent.
class WorldOverlay {
public:
    explicit WorldOverlay(TextRenderer& text) : text_(text) {}
    void DrawLabels(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene);
    void DrawEffects(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene);
    // Starts the coins of floaters not seen before (and a sparkle when the money dropped) and draws those
    // in flight, on the unscaled clock.
    void DrawCoins(DrawContext& dc, const SceneIndex& scene, MotionState& motion);
    // The same without drawing: coins start and land as if drawn.
    static void TrackCoins(const SceneIndex& scene, MotionState& motion);

private:
    TextRenderer& text_;
};

} // namespace frontend
