// An item template file: reading never crashes, and a template that reads builds the item it describes,
// piece for piece, with finite placements.
#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "fuzz/fuzz_support.h"
#include "game/items/item_templates.h"

namespace fuzz {

namespace {
// False for NaN and for either infinity in a single component.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

// Parsing and FromJson share one try, so a text refused at either stage ends the run as a pass;
// the checks below see only a template that read completely.
int CheckItemTemplate(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = FuzzEngine();
    const std::string_view input = Text(data, size);
    ItemTemplateDesc desc;
    try {
        desc.FromJson(engine::json::ParseFile(input, "Items/fuzz"), "Items/fuzz");
    } catch (const std::exception&) {
        return 0;
    }
    // A NaN size fails here too, because comparing NaN with zero is false.
    Require(desc.stackingBounds.size.x >= 0 && desc.stackingBounds.size.y >= 0 &&
                desc.stackingBounds.size.z >= 0,
            "box sizes are never negative", input);
    Require(Finite(desc.scale) && Finite(desc.rotation) && Finite(desc.stackingBounds.center),
            "placements are finite", input);
    engine::GameObject* item = BuildItemObject("fuzz", desc, nullptr);
    // The count is compared before the loop, which relies on it to keep GetChild(i) in range.
    Require(item->transform()->childCount() == desc.children.size(), "one piece per child", input);
    for (std::size_t i = 0; i < desc.children.size(); ++i)
        Require(item->transform()->GetChild(i)->gameObject()->name() == desc.children[i].name,
                "pieces keep their names in order", input);
    // Destroyed at once, so that the item doesn't outlive the input it was built from.
    engine.DestroyImmediate(item);
    return 0;
}

} // namespace fuzz
