/*
 * Sorts the engine's enabled components into typed lists for one frame's drawing. Build tests each
 * component against the known types in turn; the first match decides, and what matches none is
 * left out. The lists hold plain pointers that own nothing, so an index must not be used after the
 * components it names are gone.
 */
#include "frontend/sdl/scene_index.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/presentation/line_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/actors/actor.h"
#include "game/actors/progress_canvas.h"
#include "game/items/item.h"
#include "game/level/input/playfield_clickable.h"
#include "game/level/truck_area/truck_area.h"
#include "game/playfield/grid/grid_object.h"
#include "game/playfield/play_field.h"
#include "game/ui/widgets/floating_text.h"

namespace frontend {

namespace {
// Returns whether the cast matched, which lets Build chain the calls with ||.
template <class T>
bool Take(const engine::Component* c, std::vector<const T*>& into) {
    if (const auto* t = dynamic_cast<const T*>(c)) {
        into.push_back(t);
        return true;
    }
    return false;
}

} // namespace

SceneIndex SceneIndex::Build() {
    SceneIndex index;
    for (const engine::Component* c : engine::Engine::Current().FindObjectsOfType<engine::Component>()) {
        if (!c->enabled()) continue;
        // Widgets first: most live components of a frame are the HUD's.
        if (const auto* text = dynamic_cast<const engine::Text*>(c)) {
            // A widget has its layout rectangle; a label in the world has none.
            if (!c->gameObject()->GetComponent<engine::RectTransform>()) index.worldTexts.push_back(text);
            continue;
        }
        if (const auto* canvas = dynamic_cast<const engine::Canvas*>(c)) {
            if (canvas->isRootCanvas()) index.rootCanvases.push_back(canvas);
            continue;
        }
        // The chain stops at the first Take that returns true, so a component lands in one list at
        // most. The order matters if a listed class derives from another listed one.
        Take(c, index.colliders) || Take(c, index.items) || Take(c, index.actors) ||
            Take(c, index.stations) || Take(c, index.fields) || Take(c, index.lines) || Take(c, index.bars) ||
            Take(c, index.truckAreas) || Take(c, index.floaters) || Take(c, index.offers);
    }
    return index;
}

} // namespace frontend
