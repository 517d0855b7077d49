// The small world-space canvases: pop in / pop out over engine frames, the progress fill, the count label.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/actors/product_request_canvas.h"
#include "game/actors/progress_canvas.h"

namespace {

constexpr float kEps = 1e-4f;

// The runner is built on the engine, so the engine is declared first and destroyed last.
class CanvasesTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
};

TEST_F(CanvasesTest, ProgressCanvasPopsInAndOutAndFillsOverItsDuration) {
    auto* go = engine::GameObject::Create("Progress");
    // Set before Init, which captures it. With 0.02 the later check can tell the captured scale
    // from a plain 1.
    go->transform()->localScale = glm::vec3(0.02f);
    auto* canvas = go->AddComponent<ProgressCanvas>();
    auto* fill = engine::GameObject::Create("Fill", go->transform())->AddComponent<engine::Image>();
    canvas->progressFillImage = fill;

    canvas->Init();
    canvas->Hide();
    // The canvas must still be active at 0.1 s and off by 0.1 + 0.15 = 0.25 s, which brackets the
    // end of the pop-out without fixing it exactly.
    runner.StepSeconds(0.1);
    EXPECT_TRUE(go->activeSelf()) << "stays visible while it shrinks";
    runner.StepSeconds(0.15);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_NEAR(go->transform()->localScale.x, 0.0f, kEps);

    canvas->Show();
    EXPECT_TRUE(go->activeSelf());
    runner.StepSeconds(0.25);
    EXPECT_NEAR(go->transform()->localScale.x, 0.02f, kEps) << "back to the scale Init captured";

    canvas->StartProgress(2.0f);
    EXPECT_EQ(fill->fillAmount, 0.0f);
    runner.StepSeconds(1.0);
    // Half of the 2 s have passed; the wide range leaves room for an eased fill.
    EXPECT_GT(fill->fillAmount, 0.1f);
    EXPECT_LT(fill->fillAmount, 0.9f);
    // The first fill still has a second to go. Were it left running, it would be at 1.6 of its 2 s
    // at the check below and could pull the amount under 1.
    canvas->StartProgress(0.5f); // a restart is not fought by the first fill
    runner.StepSeconds(0.6);
    EXPECT_EQ(fill->fillAmount, 1.0f);
}

// Show comes 0.1 s into the pop-out. The 0.3 s afterwards run past the moment the hide would have
// switched the object off, so a leftover deactivation would be caught.
TEST_F(CanvasesTest, ShowDuringHideCancelsTheDeactivation) {
    auto* go = engine::GameObject::Create("Progress");
    auto* canvas = go->AddComponent<ProgressCanvas>();
    canvas->Init();
    canvas->Hide();
    runner.StepSeconds(0.1);
    canvas->Show();
    runner.StepSeconds(0.3);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_NEAR(go->transform()->localScale.x, 1.0f, kEps);
}

TEST_F(CanvasesTest, ProductRequestCanvasStartsHiddenAndShowsIconAndCount) {
    auto* go = engine::GameObject::Create("Request");
    auto* canvas = go->AddComponent<ProductRequestCanvas>();
    auto* icon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::Image>();
    auto* label = engine::GameObject::Create("Count", go->transform())->AddComponent<engine::Text>();
    canvas->itemIcon = icon;
    canvas->countText = label;

    // Init alone leads to the hidden state here; no Hide call is needed.
    canvas->Init();
    runner.StepSeconds(0.25);
    EXPECT_FALSE(go->activeSelf());

    canvas->Show("Icons/tomato", 12);
    // Icon and label are checked before a frame runs, so Show must set them at once and not when
    // the pop-in ends.
    EXPECT_EQ(icon->sprite, "Icons/tomato");
    EXPECT_EQ(label->text, "12");
    runner.StepSeconds(0.25);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_NEAR(go->transform()->localScale.y, 1.0f, kEps);

    // Changes the label only; the icon from the last Show stays.
    canvas->SetCount(3);
    EXPECT_EQ(label->text, "3");
    EXPECT_EQ(icon->sprite, "Icons/tomato");
}

} // namespace
