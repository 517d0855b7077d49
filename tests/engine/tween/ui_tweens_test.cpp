/*
 * Drives the widget tweens for fades, fills, colours and anchored positions on one small panel,
 * first to their end values and then through a kill and a destroyed widget.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_test_support.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using engine::Ease;
using engine::Engine;
using engine::GameObject;
using tween_test::StepFrames;

// Fades, colours, fills and slides land on their values, and each widget is its tweens' target.
TEST(UiTweens, WidgetTweensReachTheirValuesAndDieWithTheirWidget) {
    Engine engine;
    auto* go = GameObject::Create("panel");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* rect = go->AddComponent<engine::RectTransform>();
    auto* image = GameObject::Create("fill", go->transform())->AddComponent<engine::Image>();
    auto* text = GameObject::Create("label", go->transform())->AddComponent<engine::Text>();
    engine::DOFade(group, 0.0f, 0.3f);
    engine::DOFillAmount(image, 0.0f, 0.3f);
    engine::DOColor(image, {1, 0, 0, 1}, 0.3f).SetEase(Ease::Linear);
    engine::DOFade(text, 0.25f, 0.3f);
    engine::DOAnchorPos(rect, {0, 50}, 0.3f).SetRelative();
    // Both slides write the same anchored position. Ending on (20, 50) needs this one to leave y
    // alone and to have the last word on x.
    engine::DOAnchorPosX(rect, 20.0f, 0.3f);
    StepFrames(engine, 3, 0.1);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->fillAmount, 0.0f);
    EXPECT_EQ(image->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(text->color.a, 0.25f);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(20, 50));

    engine::DOFillAmount(image, 1.0f, 1.0f);
    engine::DOFade(text, 1.0f, 1.0f);
    // The first fill and the colour tween have already finished, so only the new fill is counted.
    EXPECT_EQ(engine::Tweens::Kill(image), 1);
    engine.Destroy(text->gameObject());
    // Runs past the 1 s of the new tweens, so a fill that survived the kill would show as 1.
    StepFrames(engine, 12, 0.1);
    EXPECT_EQ(image->fillAmount, 0.0f);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}
