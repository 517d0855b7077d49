#pragma once

namespace engine {
class Camera;
}

namespace frontend {

class DrawContext;
class TextRenderer;

// Draws the playfield top-down through the main camera: floor cells and walls, stations by template,
// every other solid object by its collider, walking actors, product items in their product's colour and
// drawn lines. Reads the scene only.
class WorldView {
public:
    explicit WorldView(TextRenderer& text) : text_(text) {}
    void Draw(DrawContext& dc, const engine::Camera& camera);

private:
    TextRenderer& text_;
};

} // namespace frontend
