#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

// An overlay canvas on a 1000 x 2000 screen; with scale factor 1, canvas units are pixels and the canvas
// origin is the screen centre (500, 1000).
inline engine::Canvas* MakeCanvas(engine::Engine& engine, int sortingOrder = 0, float scaleFactor = 1.0f) {
    engine.screen().width = 1000;
    engine.screen().height = 2000;
    auto* go = engine::GameObject::Create("canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->scaleFactor = scaleFactor;
    go->AddComponent<engine::RectTransform>();
    return canvas;
}

inline engine::RectTransform* MakeRect(engine::Transform* parent, glm::vec2 anchoredPosition, glm::vec2 size,
                                       const char* name = "rect") {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchoredPosition = anchoredPosition;
    rt->sizeDelta = size;
    return rt;
}

inline engine::Image* MakeImage(engine::Transform* parent, glm::vec2 anchoredPosition, glm::vec2 size,
                                const char* name = "image") {
    return MakeRect(parent, anchoredPosition, size, name)->gameObject()->AddComponent<engine::Image>();
}

struct CountedButton {
    engine::Button* button;
    int clicks = 0;
};

// A button with an image, counting its clicks. Keep the returned object alive while the button is used.
inline std::unique_ptr<CountedButton> MakeButton(engine::Transform* parent, glm::vec2 anchoredPosition,
                                                 glm::vec2 size = {200, 100}, const char* name = "button") {
    auto* image = MakeImage(parent, anchoredPosition, size, name);
    auto counted = std::make_unique<CountedButton>();
    counted->button = image->gameObject()->AddComponent<engine::Button>();
    counted->button->onClick.Subscribe([c = counted.get()] { ++c->clicks; });
    return counted;
}

// The screen point of a canvas point on a MakeCanvas canvas with scale factor 1.
inline glm::vec2 OnScreen(glm::vec2 canvasPoint) {
    return canvasPoint + glm::vec2(500.0f, 1000.0f);
}

} // namespace uitest
