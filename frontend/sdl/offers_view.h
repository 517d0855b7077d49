#pragma once

namespace engine {
class Camera;
}

namespace frontend {

class DrawContext;
class TextRenderer;
struct SceneIndex;

// The speech bubbles over the playfield's offers, on the layer over the 3D view: "!" over a mascot that can
// be claimed, "DRAG ME" once claimed, "HIRE ME" over the parking assistant ("zzz" once declined). Each hangs
// over its figure's head as the camera shows it, and goes when the figure shrinks away.
class OffersView {
public:
    explicit OffersView(TextRenderer& text) : text_(text) {}
    void Draw(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene);

private:
    TextRenderer& text_;
};

} // namespace frontend
