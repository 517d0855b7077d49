#pragma once
#include <string>
#include <string_view>

namespace engine {

// The project's layer table (layers 0-31) and masks built from it. A mask has bit n set for layer n.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = ~0;

    // -1 for a name that is not in the table.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    // Unknown names add nothing and are logged, so a misspelt layer is found rather than silently missed.
    template <class... Names>
    static int GetMask(Names... names) {
        return (0 | ... | MaskOf(std::string_view(names)));
    }

private:
    static int MaskOf(std::string_view name);
};

} // namespace engine
