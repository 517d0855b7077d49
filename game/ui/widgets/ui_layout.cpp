/*
 * Turns JSON widget descriptions into object trees. Instantiate loads a layout by name, keeps the
 * parsed JSON and hands it to Build, which wraps the construction in an engine batch.
 * BuildLayoutNode and FillLayoutNode then recurse: a node gets its own widgets, then its children,
 * then the parts that refer to others by path. Wrong input throws JsonError with the position
 * carried in `where`; each level destroys its object on the way out, and Instantiate turns the
 * error into a log line and null.
 */
#include "game/ui/widgets/ui_layout.h"

#include <cmath>
#include <map>
#include <type_traits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/json/json_read.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/ui/widgets/modal_popup.h"
#include "game/ui/widgets/price_tag.h"
#include "game/ui/widgets/refused_tap_feedback.h"
#include "game/ui/widgets/text_sizer.h"
#include "game/ui/widgets/ui_find.h"

namespace {

using engine::json::Json;
using engine::json::JsonError;

// Parsed layouts by resource path. The static reset below empties the map, so an engine started
// later reads its files afresh.
std::map<std::string, Json> parsedLayouts;
// The comma expression makes the registration run during static initialisation; the bool exists
// only to hold its result. It stays below the map so that the map is constructed first.
const bool layoutCacheResetRegistered = (engine::RegisterStaticReset([] { parsedLayouts.clear(); }), true);

// An explicit null counts as a missing key, so callers need only one test for "not given".
const Json* LayoutMember(const Json& node, const char* key) {
    auto it = node.find(key);
    return it == node.end() || it->is_null() ? nullptr : &*it;
}

// A missing key leaves `out` as it was, so the component's own default stands. A present one must
// have exactly N numbers; an error partway may leave `out` half written, which does no harm as the
// whole node is then destroyed.
template <glm::length_t N>
void ReadLayoutVector(const Json& node, const char* key, glm::vec<N, float>& out, const std::string& where) {
    const Json* value = LayoutMember(node, key);
    if (!value) return;
    const std::string field = engine::json::Field(where, key);
    if (!value->is_array() || value->size() != N)
        throw JsonError(field + ": expected an array of " + std::to_string(N) + " numbers");
    for (glm::length_t i = 0; i < N; ++i) {
        const Json& element = (*value)[static_cast<std::size_t>(i)];
        if (!element.is_number())
            engine::json::ThrowKindMismatch(engine::json::Element(field, i), "number", element);
        out[i] = element.get<float>();
        // A number such as 1e39 is valid JSON but beyond the range of a float and becomes
        // infinity, which would spoil every position computed from it.
        if (!std::isfinite(out[i]))
            throw JsonError(engine::json::Element(field, i) + ": a number beyond what a layout can place");
    }
}

// Adds the finite check to the engine's reader for floating-point fields only; bools, integers and
// strings pass through unchanged.
template <class T>
void ReadLayoutScalar(const Json& node, const char* key, T& out, const std::string& where) {
    engine::json::Read(node, key, out, where);
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(out))
            throw JsonError(engine::json::Field(where, key) + ": a number beyond what a layout can place");
}

// A missing "align" means Center, while an unknown name throws, so a typing error is reported
// rather than drawn centred.
engine::TextAlignment ReadLayoutAlignment(const Json& node, const std::string& where) {
    static const std::map<std::string, engine::TextAlignment> names = {
        {"TopLeft", engine::TextAlignment::TopLeft},        {"Top", engine::TextAlignment::Top},
        {"TopRight", engine::TextAlignment::TopRight},      {"Left", engine::TextAlignment::Left},
        {"Center", engine::TextAlignment::Center},          {"Right", engine::TextAlignment::Right},
        {"BottomLeft", engine::TextAlignment::BottomLeft},  {"Bottom", engine::TextAlignment::Bottom},
        {"BottomRight", engine::TextAlignment::BottomRight}};
    std::string name = "Center";
    ReadLayoutScalar(node, "align", name, where);
    auto it = names.find(name);
    if (it == names.end())
        throw JsonError(engine::json::Field(where, "align") + ": unknown alignment \"" + name + "\"");
    return it->second;
}

// The fields images and texts share. Both keep the value the caller set beforehand when the file
// does not give one.
void ReadLayoutGraphic(const Json& node, engine::Graphic& graphic, const std::string& where) {
    ReadLayoutVector(node, "color", graphic.color, where);
    ReadLayoutScalar(node, "raycast", graphic.raycastTarget, where);
}

// Adds the components that need nothing beyond this object. The RectTransform comes first and is
// added to every node; the others appear only when their key is present. An empty object under a
// key is enough to add the component with its defaults, while null adds nothing.
void AddLayoutWidgets(const Json& node, engine::GameObject& go, const std::string& where) {
    auto* rect = go.AddComponent<engine::RectTransform>();
    ReadLayoutVector(node, "anchorMin", rect->anchorMin, where);
    ReadLayoutVector(node, "anchorMax", rect->anchorMax, where);
    ReadLayoutVector(node, "pivot", rect->pivot, where);
    ReadLayoutVector(node, "pos", rect->anchoredPosition, where);
    ReadLayoutVector(node, "size", rect->sizeDelta, where);
    // One number for all three axes; without the key the node keeps scale 1.
    float scale = 1.0f;
    ReadLayoutScalar(node, "scale", scale, where);
    go.transform()->localScale = glm::vec3(scale);

    if (const Json* canvasNode = LayoutMember(node, "canvas")) {
        const std::string field = engine::json::Field(where, "canvas");
        auto* canvas = go.AddComponent<engine::Canvas>();
        ReadLayoutScalar(*canvasNode, "sortingOrder", canvas->sortingOrder, field);
        ReadLayoutScalar(*canvasNode, "overrideSorting", canvas->overrideSorting, field);
        go.AddComponent<engine::GraphicRaycaster>();
    }
    if (const Json* scalerNode = LayoutMember(node, "scaler")) {
        const std::string field = engine::json::Field(where, "scaler");
        auto* scaler = go.AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        ReadLayoutVector(*scalerNode, "referenceResolution", scaler->referenceResolution, field);
        ReadLayoutScalar(*scalerNode, "match", scaler->matchWidthOrHeight, field);
    }
    if (const Json* imageNode = LayoutMember(node, "image")) {
        const std::string field = engine::json::Field(where, "image");
        auto* image = go.AddComponent<engine::Image>();
        ReadLayoutGraphic(*imageNode, *image, field);
        ReadLayoutScalar(*imageNode, "sprite", image->sprite, field);
        bool filled = false;
        ReadLayoutScalar(*imageNode, "filled", filled, field);
        // The type changes only when asked for, but "fill" is read either way, so a fill amount
        // without "filled" leaves the image's type at its default.
        if (filled) image->type = engine::ImageType::Filled;
        ReadLayoutScalar(*imageNode, "fill", image->fillAmount, field);
    }
    if (const Json* textNode = LayoutMember(node, "text")) {
        const std::string field = engine::json::Field(where, "text");
        auto* text = go.AddComponent<engine::Text>();
        // Set before ReadLayoutGraphic, so a "raycast" entry in the file can still turn it on.
        text->raycastTarget = false; // labels let presses through to the button under them
        ReadLayoutGraphic(*textNode, *text, field);
        ReadLayoutScalar(*textNode, "text", text->text, field);
        ReadLayoutScalar(*textNode, "fontSize", text->fontSize, field);
        ReadLayoutScalar(*textNode, "minScale", text->minFontScale, field);
        ReadLayoutScalar(*textNode, "wrap", text->wordWrap, field);
        bool price = false;
        ReadLayoutScalar(*textNode, "price", price, field);
        // Only marks the text; its wording stays with whoever writes it, and the tag stays
        // inactive until PriceTag::Show is called on it.
        if (price) PriceTag::FollowButton(text);
        text->alignment = ReadLayoutAlignment(*textNode, field);
    }
    if (const Json* groupNode = LayoutMember(node, "group")) {
        const std::string field = engine::json::Field(where, "group");
        auto* group = go.AddComponent<engine::CanvasGroup>();
        ReadLayoutScalar(*groupNode, "alpha", group->alpha, field);
        ReadLayoutScalar(*groupNode, "interactable", group->interactable, field);
        ReadLayoutScalar(*groupNode, "blocksRaycasts", group->blocksRaycasts, field);
    }
    if (const Json* buttonNode = LayoutMember(node, "button")) {
        auto* button = go.AddComponent<engine::Button>();
        ReadLayoutScalar(*buttonNode, "interactable", button->interactable,
                         engine::json::Field(where, "button"));
        // Bind looks up the Button and the RectTransform on this same object, so it has to follow
        // both being added.
        go.AddComponent<RefusedTapFeedback>()->Bind();
    }
}

// Both axes when "axes" is missing; as with the alignment, an unknown name throws.
TextSizer::Mode ReadSizerAxes(const Json& node, const std::string& where) {
    static const std::map<std::string, TextSizer::Mode> names = {{"None", TextSizer::Mode::None},
                                                                 {"Horizontal", TextSizer::Mode::Horizontal},
                                                                 {"Vertical", TextSizer::Mode::Vertical},
                                                                 {"Both", TextSizer::Mode::Both}};
    std::string name = "Both";
    ReadLayoutScalar(node, "axes", name, where);
    auto it = names.find(name);
    if (it == names.end())
        throw JsonError(engine::json::Field(where, "axes") + ": unknown axes \"" + name + "\"");
    return it->second;
}

// Parts named by path exist only once the children are built.
void AddLayoutPartsByPath(const Json& node, engine::GameObject& go, const std::string& where) {
    if (const Json* sizerNode = LayoutMember(node, "sizer")) {
        const std::string field = engine::json::Field(where, "sizer");
        auto* sizer = go.AddComponent<TextSizer>();
        std::string textPath;
        ReadLayoutScalar(*sizerNode, "text", textPath, field);
        // Without a path the text is expected on the panel's own object. A path that leads nowhere
        // is logged and leaves the reference empty, and the sizer then does nothing.
        sizer->Text =
            textPath.empty() ? go.GetComponent<engine::Text>() : ui_find::Get<engine::Text>(&go, textPath);
        sizer->ControlAxes = ReadSizerAxes(*sizerNode, field);
        ReadLayoutVector(*sizerNode, "min", sizer->MinSize, field);
        ReadLayoutVector(*sizerNode, "max", sizer->MaxSize, field);
        ReadLayoutVector(*sizerNode, "padding", sizer->Padding, field);
        ReadLayoutScalar(*sizerNode, "resizeText", sizer->ResizeTextObject, field);
    }
    if (const Json* popupNode = LayoutMember(node, "popup")) {
        const std::string field = engine::json::Field(where, "popup");
        std::string close, panel, dimmer;
        ReadLayoutScalar(*popupNode, "close", close, field);
        ReadLayoutScalar(*popupNode, "panel", panel, field);
        ReadLayoutScalar(*popupNode, "dimmer", dimmer, field); // a sibling's name
        engine::GameObject* dimmerObject = nullptr;
        if (!dimmer.empty()) {
            // The dimmer sits beside the popup, so it is looked up from the parent. Siblings are
            // built in array order, which means it has to be listed earlier than the popup to be
            // found here.
            engine::Transform* parent = go.transform()->parent();
            engine::Transform* found = parent ? parent->Find(dimmer) : nullptr;
            if (!found)
                throw JsonError(engine::json::Field(field, "dimmer") + ": no sibling named \"" + dimmer +
                                "\" before the popup");
            dimmerObject = found->gameObject();
        }
        // A bad close or panel path is only logged and passed on as null, unlike a missing dimmer,
        // which throws. Init reads the popup's anchors to tell whether it covers the screen, so
        // the RectTransform must be filled in by now.
        go.AddComponent<ModalPopup>()->Init(
            close.empty() ? nullptr : ui_find::Get<engine::Button>(&go, close),
            panel.empty() ? nullptr : ui_find::Get<engine::RectTransform>(&go, panel), dimmerObject);
    }
}

// Declared ahead because it and BuildLayoutNode call each other down the tree.
void FillLayoutNode(const Json& node, engine::GameObject& go, const std::string& where);

// Builds one node with everything below it, or throws and leaves nothing behind. An error deep in
// the tree passes through every enclosing call, and each destroys its own object before passing it
// on.
engine::GameObject* BuildLayoutNode(const Json& node, engine::Transform* parent, const std::string& where) {
    if (!node.is_object()) engine::json::ThrowKindMismatch(where, "object", node);
    std::string name;
    ReadLayoutScalar(node, "name", name, where);
    // Checked before the object is created, so this failure has nothing to clean up. Names are
    // also what the path lookups go by.
    if (name.empty()) throw JsonError(engine::json::Field(where, "name") + ": every widget needs a name");
    auto* go = engine::GameObject::Create(name, parent);
    try {
        FillLayoutNode(node, *go, where);
    } catch (...) {
        engine::Engine::Current().DestroyImmediate(go); // a bad file builds nothing
        throw;
    }
    return go;
}

// The order matters: own widgets, then children, then whatever names a child by path. Moving the
// path step ahead of the children would make each such lookup fail.
void FillLayoutNode(const Json& node, engine::GameObject& target, const std::string& where) {
    engine::GameObject* go = &target;
    AddLayoutWidgets(node, *go, where);
    if (const Json* children = LayoutMember(node, "children")) {
        const std::string field = engine::json::Field(where, "children");
        if (!children->is_array()) engine::json::ThrowKindMismatch(field, "array", *children);
        for (std::size_t i = 0; i < children->size(); ++i)
            BuildLayoutNode((*children)[i], go->transform(), engine::json::Element(field, i));
    }
    AddLayoutPartsByPath(node, *go, where);
    // Scroll views name their content by path, so they are wired once the children exist.
    if (const Json* scrollNode = LayoutMember(node, "scroll")) {
        const std::string field = engine::json::Field(where, "scroll");
        auto* scroll = go->AddComponent<engine::ScrollView>();
        ReadLayoutScalar(*scrollNode, "vertical", scroll->vertical, field);
        ReadLayoutScalar(*scrollNode, "horizontal", scroll->horizontal, field);
        std::string content;
        ReadLayoutScalar(*scrollNode, "content", content, field);
        if (!content.empty()) scroll->content = ui_find::Get<engine::RectTransform>(go, content);
    }
    // Applied last, once the node and its children are wired. Only false has an effect; a missing
    // key leaves the object active.
    bool active = true;
    ReadLayoutScalar(node, "active", active, where);
    if (!active) go->SetActive(false);
}

} // namespace

// Lets the JsonError of a bad layout through to the caller, after closing the batch.
engine::GameObject* UiLayout::Build(const Json& node, engine::Transform* parent, const std::string& where) {
    auto& engine = engine::Engine::Current();
    // The tree is built as one batch, so no component wakes up before the whole tree exists.
    engine.BeginBatch();
    engine::GameObject* root = nullptr;
    try {
        root = BuildLayoutNode(node, parent, where);
    } catch (...) {
        // The batch must be closed on this path too. BuildLayoutNode has already destroyed the
        // partial tree, so there is no root to hand over.
        engine.EndBatch(nullptr);
        throw;
    }
    engine.EndBatch(root);
    return root;
}

// Returns null both for a layout that does not exist and for one that fails to build, with an
// error logged in either case, so callers have to check the result.
engine::GameObject* UiLayout::Instantiate(const std::string& name, engine::Transform* parent) {
    auto& engine = engine::Engine::Current();
    const std::string path = std::string(Folder) + name;
    // Layouts are read once per engine: floating texts and rows are built many times a minute.
    auto cached = parsedLayouts.find(path);
    // Only a layout that was found is stored. A missing one is looked for again on the next call,
    // while one that parses but does not build stays stored and logs its error each time.
    if (cached == parsedLayouts.end()) {
        std::optional<Json> node = engine.resources().LoadJson(path);
        if (!node) {
            engine.log().Error("[UI] {0}: no such widget layout; add {0}.json under the resource folder.",
                               path);
            return nullptr;
        }
        cached = parsedLayouts.emplace(path, std::move(*node)).first;
    }
    try {
        // Build works on a reference into the map. std::map keeps such references valid when other
        // entries are inserted, so another layout may be added while this one is being built.
        return Build(cached->second, parent, path);
    } catch (const std::exception& error) {
        engine.log().Error("[UI] {0}", error.what());
        return nullptr;
    }
}
