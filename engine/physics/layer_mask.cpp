/*
 * Converts between layer names and numbers through a fixed table in which a name's index is its
 * layer number.
 */
#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/core/engine.h"

namespace engine {

namespace {
// The layers the playfield uses; the first ones are the engine's usual built-ins.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames = {
    "Default",    "TransparentFX",  "Ignore Raycast",   "",          "Water",     "UI",
    "TruckLayer", "MovableBooster", "PlayfieldBooster", "DrawLayer", "PathLayer",
};
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Slots after the last listed name are empty views, so without this check an empty name would
    // match one.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (kLayerNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return std::string(kLayerNames[static_cast<std::size_t>(layer)]);
}

int LayerMask::MaskOf(std::string_view name) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
        if (Engine::HasCurrent())
            Engine::Current().log().Warning("Unknown layer \"{0}\" in a layer mask", name);
        return 0;
    }
    // Shifting an unsigned 1 lets layer 31 use the top bit; "TruckLayer" is layer 6, so its mask
    // is 64.
    return static_cast<int>(1u << static_cast<unsigned>(layer));
}

} // namespace engine
