#pragma once
#include <optional>

#include "engine/ui/rect.h"

namespace engine {
class Camera;
}

namespace frontend {

class DrawContext;
struct SceneIndex;
class TextRenderer;

// Draws the playfield top-down through the main camera: floor cells and walls, stations by template,
// every other solid object by its collider, walking actors, product items in their product's colour and
// drawn lines, and over them the world's particle bursts. Reads the scene only.
class WorldView {
public:
    explicit WorldView(TextRenderer& text) : text_(text) {}
    // `floorDrawn`: the caller has already filled FloorRect with the floor colour.
    void Draw(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene,
              bool floorDrawn = false);
    // The screen rectangle of the (first) grid's floor, when there is one.
    static std::optional<engine::Rect> FloorRect(const engine::Camera& camera, const SceneIndex& scene);

private:
    TextRenderer& text_;
};

} // namespace frontend
