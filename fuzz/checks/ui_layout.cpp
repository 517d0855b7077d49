// A widget layout (UI/<name>): building lets no exception but the project's JsonError out; a refused layout
// names the file and builds nothing; a built one has one object per node, with the node's name and active
// flag, in the authored order, each with a finite rectangle.
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "fuzz/fuzz_support.h"
#include "game/ui/widgets/ui_layout.h"

namespace fuzz {

namespace {

using engine::json::Json;

constexpr std::string_view kLayoutFile = "UI/fuzz";

// Treats a missing key and an explicit null alike, as nullptr. The result points into the node, so
// it's valid only while that node lives unchanged.
const Json* Member(const Json& node, const char* key) {
    auto it = node.find(key);
    return it == node.end() || it->is_null() ? nullptr : &*it;
}

// Walks the authored nodes and the built widgets side by side, calling itself for each matching
// pair of children, so a mismatch at any depth is found.
void RequireMirrors(const Json& node, engine::GameObject& widget, std::string_view input) {
    Require(widget.name() == node.at("name").get<std::string>(), "every widget keeps its node's name", input);
    // A node without the flag, or with null, is expected to be active.
    const Json* active = Member(node, "active");
    Require(widget.activeSelf() == (!active || active->get<bool>()), "every widget keeps its active flag",
            input);
    const auto* rect = widget.GetComponent<engine::RectTransform>();
    // Checked before the loop below reads through the pointer.
    Require(rect != nullptr, "every widget has its rectangle", input);
    for (const glm::vec2& v :
         {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta})
        Require(std::isfinite(v.x) && std::isfinite(v.y), "a widget's rectangle is finite", input);
    Require(std::isfinite(widget.transform()->localScale.x), "a widget's scale is finite", input);
    const Json* children = Member(node, "children");
    const std::size_t count = children ? children->size() : 0;
    // A popup may put a dimmer of its own under its panel, before the authored children.
    const std::size_t added =
        widget.transform()->childCount() - std::min(widget.transform()->childCount(), count);
    // The std::min above keeps the unsigned subtraction from wrapping: 2 widgets for 3 nodes give
    // 0 added, and the first condition then fails. For 3 nodes, 4 widgets give 1 added, which
    // passes only if the node has a popup.
    Require(widget.transform()->childCount() >= count && added <= (Member(node, "popup") ? 1u : 0u),
            "one widget per child node", input);
    // Authored children start after the added one: with a dimmer at index 0, node child 0 is
    // compared with widget child 1.
    for (std::size_t i = 0; i < count; ++i)
        RequireMirrors((*children)[i], *widget.transform()->GetChild(added + i)->gameObject(), input);
}

// The file name must open the message; finding it further on isn't enough.
void RequireNamesFile(const std::exception& error, std::string_view input) {
    Require(std::string_view(error.what()).starts_with(kLayoutFile), "a refusal names the file", input);
}

} // namespace

int CheckUiLayout(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = FuzzEngine();
    // A canvas made for this input starts empty, which lets the child counts below show whether a
    // refusal or a destroyed layout left something behind.
    const ScopedObject canvas(engine::GameObject::Create("FuzzCanvas"));
    const std::string_view input = Text(data, size);
    Json node;
    try {
        node = engine::json::ParseFile(input, std::string(kLayoutFile));
    } catch (const engine::json::JsonError& error) {
        // Text that isn't readable JSON is refused before the builder is reached, and the message
        // must still name the file.
        RequireNamesFile(error, input);
        return 0;
    }
    engine::GameObject* root = nullptr;
    try {
        root = UiLayout::Build(node, canvas->transform(), std::string(kLayoutFile));
    } catch (const engine::json::JsonError& error) {
        // This handler comes before the one for std::exception, so the project's own error counts
        // as an orderly refusal and other standard exceptions fail the check.
        RequireNamesFile(error, input);
        Require(canvas->transform()->childCount() == 0, "a refused layout builds nothing", input);
        return 0;
    } catch (const std::exception& error) {
        Require(false, std::string("only the project's JsonError leaves the builder, not: ") + error.what(),
                input);
    }
    // The null test comes first, so that root is only followed when the builder returned
    // something.
    Require(root && root->transform()->parent() == canvas->transform(), "the layout hangs under its parent",
            input);
    // Has to run before the layout is destroyed, as it reads the live widgets.
    RequireMirrors(node, *root, input);
    engine.DestroyImmediate(root);
    Require(canvas->transform()->childCount() == 0, "destroying a layout removes all of it", input);
    return 0;
}

} // namespace fuzz
