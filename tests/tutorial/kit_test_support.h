#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"

// Shared scene pieces of the tutorial kit's tests.
namespace kit_test {

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.01f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max().x <= outer.max().x + slack && inner.max().y <= outer.max().y + slack;
}

// A main camera looking straight down from above the origin (screen right = world +x, screen up = world
// +z) on a 1080 x 1920 screen: 10 world units of height show, so one unit is 192 pixels.
inline engine::Camera* TopDownCamera(engine::Engine& engine) {
    engine.screen().width = 1080;
    engine.screen().height = 1920;
    auto* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->localPosition = {0.0f, 30.0f, 0.0f};
    go->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 5.0f;
    return camera;
}

// An overlay canvas like the HUD's, with its scaler.
inline engine::Canvas* HudCanvas(int sortingOrder = 10) {
    auto* go = engine::GameObject::Create("HUD");
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<engine::GraphicRaycaster>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540.0f, 960.0f};
    scaler->matchWidthOrHeight = 1.0f;
    scaler->Apply();
    return canvas;
}

inline engine::RectTransform* Widget(const char* name, engine::Transform* parent, glm::vec2 position,
                                     glm::vec2 size) {
    auto* rect = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

} // namespace kit_test
