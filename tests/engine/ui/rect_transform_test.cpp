#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_fixtures.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 expectedMin, expectedSize; // screen pixels
};

} // namespace

// Screen 1000 x 2000 with scale factor 2: the canvas is 500 x 1000 units centred on (500, 1000).
TEST(RectTransform, ScreenRectFollowsAnchorsPivotAndScaleFactor) {
    const LayoutCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {400, 950}, {200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {20, 40}, {200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -100}, {100, 100}, {800, 1800}},
        {"top-right inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {880, 1880}, {100, 100}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 40}, {0, 10}, {1000, 80}},
    };
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine, 0, 2.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = uitest::MakeRect(canvas->transform(), c.anchoredPosition, c.sizeDelta);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        ExpectRect(rt->screenRect(), c.expectedMin, c.expectedSize);
        EXPECT_NEAR(rt->rect().width(), c.expectedSize.x / 2.0f, 1e-3f); // canvas units
        EXPECT_EQ(rt->size(), rt->rect().size);
    }
    // The root canvas spans the screen, whatever its own anchors and size say.
    EXPECT_EQ(canvas->gameObject()->GetComponent<RectTransform>()->size(), glm::vec2(500, 1000));
}

TEST(RectTransform, NestedRectsComposeParentScaleAndLayout) {
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine, 0, 2.0f);
    RectTransform* parent = uitest::MakeRect(canvas->transform(), {0, 0}, {200, 200}, "parent");
    parent->transform()->localScale = glm::vec3(0.5f);
    RectTransform* child = uitest::MakeRect(parent->transform(), {0, 0}, {20, 20}, "child");
    child->anchorMin = child->anchorMax = {1, 1}; // the parent's top-right corner
    // Parent corner at canvas (50, 50); child spans 10 units scaled by 0.5, times scale factor 2.
    ExpectRect(child->screenRect(), {590, 1090}, {20, 20});
    EXPECT_NEAR(child->screenScale().x, 1.0f, 1e-5f);

    // A stretched widget takes its size from the nearest layout above, through an object without one.
    auto* plain = GameObject::Create("no layout", child->transform());
    RectTransform* fill = uitest::MakeRect(plain->transform(), {0, 0}, {-4, -6}, "fill");
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    EXPECT_EQ(fill->size(), glm::vec2(16, 14));
    EXPECT_EQ(fill->size(), fill->rect().size);

    // A scale of zero collapses the widget (a popup scaled in from 0 is not hit at its first frame).
    parent->transform()->localScale = glm::vec3(0.0f);
    EXPECT_EQ(child->screenRect().size, glm::vec2(0.0f));
}

TEST(RectTransform, CanvasScalerMatchesReferenceResolution) {
    struct Case {
        float match;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 1080.0f / 1000.0f}, {1.0f, 1920.0f / 2000.0f}, {0.5f, std::sqrt(1.08f * 0.96f)}};
    Engine engine;
    engine.screen().width = 1080;
    engine.screen().height = 1920;
    auto* go = GameObject::Create("hud");
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1000, 2000};
    for (const auto& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        scaler->Apply();
        EXPECT_NEAR(canvas->scaleFactor, c.expected, 1e-4f) << "match " << c.match;
        EXPECT_NEAR(go->transform()->localScale.x, c.expected, 1e-4f);
    }
    // Matching height fully, the canvas is always 2000 units tall, whatever the screen.
    scaler->matchWidthOrHeight = 1.0f;
    engine.screen().height = 2400;
    engine.Step();
    auto* full = go->AddComponent<RectTransform>();
    EXPECT_NEAR(full->rect().height(), 2000.0f, 1e-2f);
}

TEST(RectTransform, ScreenPlacementSurvivesReparenting) {
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine, 0, 2.0f);
    RectTransform* panel = uitest::MakeRect(canvas->transform(), {100, -200}, {300, 300}, "panel");
    panel->transform()->localScale = glm::vec3(1.5f);
    RectTransform* item = uitest::MakeRect(panel->transform(), {30, 40}, {10, 10}, "item");
    const glm::vec2 before = item->screenPosition();

    item->SetParent(canvas->transform(), true);
    EXPECT_NEAR(item->screenPosition().x, before.x, 1e-3f);
    EXPECT_NEAR(item->screenPosition().y, before.y, 1e-3f);

    item->SetScreenPosition({10, 20});
    EXPECT_NEAR(item->screenPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(item->screenPosition().y, 20.0f, 1e-3f);
}

TEST(ScrollView, NormalizedPositionMovesTheContentWithinRange) {
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine);
    RectTransform* view = uitest::MakeRect(canvas->transform(), {0, 0}, {100, 100}, "view");
    auto* scroll = view->gameObject()->AddComponent<ScrollView>();
    RectTransform* content = uitest::MakeRect(view->transform(), {0, 0}, {100, 500}, "content");
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.0f}; // hangs from the top
    scroll->content = content;
    std::vector<float> reported;
    scroll->onValueChanged.Subscribe([&](glm::vec2 p) { reported.push_back(p.y); });

    // Top edges aligned: the content shows its top, which is the end of the range.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
    // 400 px of travel: the content's bottom sits 100 px below the viewport's bottom.
    EXPECT_NEAR(content->screenRect().min.y, view->screenRect().min.y - 100.0f, 1e-3f);

    scroll->ScrollBy({0, -1000}); // dragged far down: clamped at the top
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll->ScrollBy({500, 0}); // horizontal drags are off
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NEAR(reported[0], 0.25f, 1e-4f);
    EXPECT_NEAR(reported[1], 1.0f, 1e-4f);
}
