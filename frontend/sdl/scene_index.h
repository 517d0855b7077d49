#pragma once
#include <vector>

namespace engine {
class BoxCollider;
class Canvas;
class LineRenderer;
class Text;
class Transform;
} // namespace engine
class Actor;
class FloatingText;
class GridObject;
class Item;
class PlayField;
class PlayfieldClickable;
class ProgressCanvas;
class TruckArea;

namespace frontend {

// What one frame draws, found in one pass over the live scene objects: the engine's per-type search
// walks every component (pooled, inactive ones too) once per type, which costs more than the drawing.
struct SceneIndex {
    std::vector<const PlayField*> fields;
    std::vector<const GridObject*> stations;
    std::vector<const engine::BoxCollider*> colliders;
    std::vector<const Actor*> actors;
    std::vector<const Item*> items;
    std::vector<const engine::LineRenderer*> lines;
    std::vector<const ProgressCanvas*> bars;
    std::vector<const PlayfieldClickable*> offers; // the mascot, the parking assistant, money bags
    std::vector<const engine::Text*> worldTexts;   // texts outside every widget tree
    std::vector<const engine::Canvas*> rootCanvases;
    std::vector<const TruckArea*> truckAreas;
    std::vector<const FloatingText*> floaters; // texts rising over the HUD (earned money)

    // Active objects only, in the engine's registration order.
    static SceneIndex Build();
};

} // namespace frontend
