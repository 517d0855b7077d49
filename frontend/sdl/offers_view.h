#pragma once

namespace engine {
class Camera;
}

namespace frontend {

class DrawContext;
class TextRenderer;
struct SceneIndex;

// Draws the offers standing on the playfield: the mascot in its product's colour (a glowing ring and a
// "!" bubble while it can be hired, bigger while it is dragged), the parking assistant (a "HIRE" bubble,
// "zzz" once declined, its sticks and countdown while it parks) and the money bags (jumping out of their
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
