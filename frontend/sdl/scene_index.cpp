#include "frontend/sdl/scene_index.h"

#include <cxxabi.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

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
#include "game/level/truck_area/truck_area.h"
#include "game/playfield/grid/grid_object.h"
#include "game/playfield/play_field.h"
#include "game/ui/widgets/floating_text.h"

namespace frontend {

namespace {
template <class T>
bool Take(const engine::Component* c, std::vector<const T*>& into) {
    if (const auto* t = dynamic_cast<const T*>(c)) {
        into.push_back(t);
        return true;
    }
    return false;
}

// The booster model a component type stands for, by its class name; worked out once per type.
const Model* OfferModel(const engine::Component& c) {
    static std::unordered_map<std::type_index, std::optional<Model>> known;
    const std::type_index type(typeid(c));
    auto it = known.find(type);
    if (it == known.end()) {
        int status = 0;
        char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string name = status == 0 && plain ? plain : type.name();
        std::free(plain);
        // The class's own name, whatever namespace holds it.
        if (const std::size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
        std::optional<Model> model;
        if (name == "Mascot") model = Model::Mascot;
        if (name == "ParkingAssistant") model = Model::ParkingAssistant;
        if (name == "MoneyBag") model = Model::MoneyBag;
        it = known.emplace(type, model).first;
    }
    return it->second ? &*it->second : nullptr;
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
        if (Take(c, index.colliders) || Take(c, index.items) || Take(c, index.actors) ||
            Take(c, index.stations) || Take(c, index.fields) || Take(c, index.lines) || Take(c, index.bars) ||
            Take(c, index.truckAreas) || Take(c, index.floaters))
            continue;
        if (const Model* offer = OfferModel(*c)) index.offers.push_back({*offer, c->transform()});
    }
    return index;
}

} // namespace frontend
