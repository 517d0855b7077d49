#pragma once

namespace engine {
class Camera;
}

namespace frontend {

class DrawContext;
class TextRenderer;
struct SceneIndex;

// Draws the offers standing on the playfield: the mascot in its product's colour (a glowing ring and a
// "!" bubble while it can be claimed, "DRAG ME" once claimed), the parking assistant (a "HIRE ME" bubble,
// "zzz" once declined, its waving sticks while it parks) and the money bags (jumping out of their
// dock, then pulsing until tapped). Each is drawn at its object's place and scale, so the game's shrink
// and jump tweens show as they run.
class OffersView {
public:
    explicit OffersView(TextRenderer& text) : text_(text) {}
    void Draw(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene);

private:
    TextRenderer& text_;
};

} // namespace frontend
