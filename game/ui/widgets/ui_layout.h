#pragma once
#include <string>

#include "engine/json/json.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// Widget trees authored as JSON under "UI/" in the resource folder, laid out for the 540 x 960 reference
// screen. A node:
//   {"name", "active", "anchorMin", "anchorMax", "pivot", "pos", "size" ([x, y] each), "scale",
//    "canvas": {"sortingOrder", "overrideSorting"}, "scaler": {"referenceResolution": [w, h], "match"},
//    "image": {"sprite", "color": [r, g, b, a], "raycast", "filled", "fill"},
//    "text": {"text", "fontSize", "minScale", "wrap", "align": "Center" | "Left" | ..., "color", "raycast",
//             "price": the price on a button, shown in the warning colour while the button refuses},
//    "button": {"interactable"}, "group": {"alpha", "interactable", "blocksRaycasts"},
//    "scroll": {"content": child path, "vertical", "horizontal"},
//    "sizer": {"text": child path (the node's own text when empty), "axes": "Both" | "Horizontal" | ...,
//              "min", "max", "padding": [x, y], "resizeText"},
//    "popup": {"close": child path of its close button, "panel": child path kept on screen,
//              "dimmer": name of an earlier sibling that catches taps around it},
//    "children": [nodes]}
// Missing members keep the engine's defaults (a 100 x 100 rectangle anchored at the parent's centre).
// Every button answers a tap while it cannot be used (RefusedTapFeedback).
struct UiLayout {
    static constexpr const char* Folder = "UI/";

    // Builds the tree of UI/<name> under `parent`. A missing or bad file is logged naming the file and
    // the field, and gives null with nothing built.
    static engine::GameObject* Instantiate(const std::string& name, engine::Transform* parent);
    // Builds a tree from a parsed node; throws engine::json::JsonError naming `where` and the field.
    static engine::GameObject* Build(const engine::json::Json& node, engine::Transform* parent,
                                     const std::string& where);
};
