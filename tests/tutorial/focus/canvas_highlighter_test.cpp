/*
 * Checks that CanvasHighlighter can raise widgets above a screen cover and later give them back
 * unchanged. A typical test takes a Snapshot, highlights the widget, steps frames through the fade
 * and the pulse, drops it and compares a new Snapshot with the first. Timing decides what may be
 * checked when: the last lifted widget is put back only after the cover has faded out, while one
 * of several is put back at once, and in both cases its scale still needs time to ease back.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_hit_test.h"
#include "tutorial/focus/canvas_highlighter.h"
#include "tutorial/guides/motion/simple_scale.h"
#include "tutorial/kit_test_support.h"

using Kiln::FTUE::CanvasHighlighter;
using Kiln::FTUE::Utils::SimpleScale;

namespace {

// What "as it was" means for a widget: where it sits in its tree, how it sorts and what it carries.
struct Snapshot {
    engine::Transform* parent;
    std::size_t sibling;
    bool hasCanvas, hasRaycaster, hasPulse;
    int sortOrder;
    bool overrideSorting;
    glm::vec3 scale;

    static Snapshot Of(const engine::RectTransform* rt) {
        const engine::GameObject* go = rt->gameObject();
        const auto* canvas = go->GetComponent<engine::Canvas>();
        // The braces fill the fields by position, so this order must follow the declarations. A
        // widget without a canvas gets -1 and false for its sorting.
        return {rt->transform()->parent(),
                rt->transform()->GetSiblingIndex(),
                canvas != nullptr,
                go->GetComponent<engine::GraphicRaycaster>() != nullptr,
                go->GetComponent<SimpleScale>() != nullptr,
                canvas ? canvas->sortingOrder : -1,
                canvas && canvas->overrideSorting,
                rt->transform()->localScale};
    }
    // Scale is compared by distance with a small tolerance, because easing can leave a rounding
    // error; everything else must match exactly.
    friend bool operator==(const Snapshot& a, const Snapshot& b) {
        return a.parent == b.parent && a.sibling == b.sibling && a.hasCanvas == b.hasCanvas &&
               a.hasRaycaster == b.hasRaycaster && a.hasPulse == b.hasPulse && a.sortOrder == b.sortOrder &&
               a.overrideSorting == b.overrideSorting && glm::length(a.scale - b.scale) < 1e-5f;
    }
};

struct Highlighter : ::testing::Test {
    // Declared before runner, which is built on it and so must also be destroyed first.
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    CanvasHighlighter* highlighter = nullptr;
    engine::Canvas* hud = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::RectTransform* upgrades = nullptr; // a button between two siblings
    engine::RectTransform* map = nullptr;
    int upgradeClicks = 0, mapClicks = 0;

    void SetUp() override {
        engine.screen().width = 1080;
        engine.screen().height = 1920;
        hud = kit_test::HudCanvas();
        panel = kit_test::Widget("Panel", hud->transform(), {0.0f, -400.0f}, {500.0f, 120.0f});
        kit_test::Widget("Money", panel->transform(), {-200.0f, 0.0f}, {80.0f, 80.0f});
        // Created between Money and Settings, so that putting it back at either end of the panel
        // would show as a changed sibling index.
        upgrades = Button("Upgrades", {0.0f, 0.0f}, upgradeClicks);
        kit_test::Widget("Settings", panel->transform(), {200.0f, 0.0f}, {80.0f, 80.0f});
        map = Button("Map", {100.0f, 0.0f}, mapClicks);
        highlighter = CanvasHighlighter::Instance();
        runner.Step();
    }
    engine::RectTransform* Button(const char* name, glm::vec2 at, int& clicks) {
        auto* rt = kit_test::Widget(name, panel->transform(), at, {80.0f, 80.0f});
        rt->gameObject()->AddComponent<engine::Image>();
        // The counter is captured by reference and must exist whenever the button can be clicked;
        // both callers pass fixture fields.
        rt->gameObject()->AddComponent<engine::Button>()->onClick.Subscribe([&clicks] { ++clicks; });
        return rt;
    }
    // Steps until the cover's fade is over; the frames it took.
    int FadeFrames() {
        int frames = 0;
        // The limit of 600 frames, ten seconds at 60 a second, ends the loop if a fade never
        // finishes. With no fade running the result is 0.
        while (highlighter->Fading() && frames < 600) {
            runner.Step();
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST_F(Highlighter, LiftsAboveTheCoverAndPutsBackExactlyAsItWas) {
    const Snapshot before = Snapshot::Of(upgrades);
    highlighter->HighlightElement(true, {upgrades});

    const Snapshot lifted = Snapshot::Of(upgrades);
    // Lifting does not move the widget in the tree: parent and index stay, and an added canvas
    // with its own sorting brings it forward.
    EXPECT_EQ(lifted.parent, before.parent);
    EXPECT_EQ(lifted.sibling, before.sibling);
    EXPECT_TRUE(lifted.hasCanvas && lifted.overrideSorting && lifted.hasRaycaster && lifted.hasPulse);
    EXPECT_EQ(lifted.sortOrder, highlighter->DefaultSortOrder + 1);
    ASSERT_EQ(highlighter->LiftedElements().size(), 1u);
    EXPECT_EQ(highlighter->LiftedElements()[0].element, upgrades);
    EXPECT_EQ(highlighter->LiftedElements()[0].sortOrder, highlighter->DefaultSortOrder + 1);
    EXPECT_GT(highlighter->FocusCanvas()->sortingOrder, hud->sortingOrder);
    EXPECT_TRUE(highlighter->LiftedElements()[0].pulsing);

    // The cover fades in on real time, stopped game time or not, over the whole screen.
    engine.time().timeScale = 0.0;
    EXPECT_TRUE(highlighter->CoverShown());
    const int in = FadeFrames();
    EXPECT_NEAR(in, 15, 1); // 0.25 s of 60 frames a second
    EXPECT_NEAR(highlighter->CoverAlpha(), 0.8f, 1e-6f);
    EXPECT_EQ(highlighter->CoverScreenRect(), engine.screen().fullRect());
    engine.time().timeScale = 1.0;

    // Presses go to the lifted button; everything else is under the cover.
    const glm::vec2 onUpgrades = upgrades->screenRect().center(), onMap = map->screenRect().center();
    EXPECT_EQ(engine::ButtonAt(onUpgrades), upgrades->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(engine::ButtonAt(onMap), nullptr);

    runner.Step(20); // it pulses
    EXPECT_NE(upgrades->transform()->localScale, before.scale);

    // Dropping the last one: the cover goes first, and only then is the widget put back.
    EXPECT_TRUE(highlighter->DropHighlight(upgrades));
    EXPECT_FALSE(highlighter->IsHighlighted(upgrades));
    // The fade-out is still under way: the widget has already left the highlighted set but keeps
    // its canvas, so it does not sink beneath a cover that is still visible.
    runner.Step(5);
    EXPECT_TRUE(Snapshot::Of(upgrades).hasCanvas);
    FadeFrames();
    runner.Step();
    EXPECT_FALSE(highlighter->CoverShown());
    EXPECT_EQ(highlighter->CoverAlpha(), 0.0f);
    // The pulse left the scale away from its resting value. The extra 0.05 seconds, three frames,
    // carry the easing safely past its end before the exact comparison.
    runner.StepSeconds(SimpleScale::RestoreSeconds + 0.05);
    EXPECT_EQ(Snapshot::Of(upgrades), before);
    EXPECT_EQ(engine::ButtonAt(onMap), map->gameObject()->GetComponent<engine::Button>());
}

TEST_F(Highlighter, AWidgetWithItsOwnCanvasAndRaycasterKeepsThem) {
    auto* own = upgrades->gameObject()->AddComponent<engine::Canvas>();
    own->overrideSorting = false;
    own->sortingOrder = 3;
    upgrades->gameObject()->AddComponent<engine::GraphicRaycaster>();
    auto* pulse = upgrades->gameObject()->AddComponent<SimpleScale>();
    runner.Step();
    const Snapshot before = Snapshot::Of(upgrades);

    highlighter->HighlightElement(true, {upgrades});
    EXPECT_EQ(Snapshot::Of(upgrades).sortOrder, 3); // not lifted above the cover
    // The order reported is that of the HUD canvas, not the widget's own 3, as the widget's canvas
    // does not override sorting.
    EXPECT_EQ(highlighter->LiftedElements()[0].sortOrder, hud->sortingOrder);
    EXPECT_EQ(upgrades->gameObject()->GetComponents<engine::GraphicRaycaster>().size(), 1u);
    EXPECT_EQ(upgrades->gameObject()->GetComponents<SimpleScale>().size(), 1u);

    own->sortingOrder = 7; // someone changes it meanwhile: it is written back
    // With false as the second argument one step is enough: the order is back at 3 without
    // stepping through a fade.
    highlighter->DropHighlight(upgrades, false);
    runner.Step();
    EXPECT_EQ(own->sortingOrder, 3);
    EXPECT_EQ(upgrades->gameObject()->GetComponent<SimpleScale>(), pulse); // not the highlight's to take
    // Scale is left out of this comparison, since the widget's own SimpleScale stays on it and no
    // settling time is stepped.
    const Snapshot after = Snapshot::Of(upgrades);
    EXPECT_EQ(after.hasCanvas, before.hasCanvas);
    EXPECT_EQ(after.hasRaycaster, before.hasRaycaster);
    EXPECT_EQ(after.overrideSorting, before.overrideSorting);
}

TEST_F(Highlighter, HighlightingTwiceLiftsOnceAndDroppingAStrangerChangesNothing) {
    // The duplicate comes both within one call and in a second one. Another record would save the
    // already lifted state as the one to restore, so one entry and one canvas must result.
    highlighter->HighlightElement(true, {upgrades, upgrades});
    highlighter->HighlightElement(false, {upgrades});
    EXPECT_EQ(highlighter->LiftedElements().size(), 1u);
    EXPECT_EQ(upgrades->gameObject()->GetComponents<engine::Canvas>().size(), 1u);
    FadeFrames();

    const Snapshot mapBefore = Snapshot::Of(map);
    // Neither a widget that was not lifted nor null may start the fade-out: both calls return
    // false and the cover keeps its 0.8.
    EXPECT_FALSE(highlighter->DropHighlight(map));
    EXPECT_FALSE(highlighter->DropHighlight(nullptr));
    EXPECT_FALSE(highlighter->Fading());
    EXPECT_NEAR(highlighter->CoverAlpha(), 0.8f, 1e-6f);
    EXPECT_EQ(Snapshot::Of(map), mapBefore);
}

TEST_F(Highlighter, DroppingOneOfSeveralPutsItBackAtOnceAndKeepsTheCover) {
    const Snapshot before = Snapshot::Of(map);
    highlighter->HighlightElement(true, {upgrades, map});
    FadeFrames();
    runner.Step(7); // mid-pulse
    // Upgrades is still lifted, so Map does not wait for the cover: a step later its canvas,
    // raycaster and pulse are gone, though its scale is still easing back.
    EXPECT_TRUE(highlighter->DropHighlight(map));
    runner.Step();
    const Snapshot dropped = Snapshot::Of(map);
    EXPECT_FALSE(dropped.hasCanvas || dropped.hasRaycaster || dropped.hasPulse);
    EXPECT_FALSE(highlighter->Fading());
    EXPECT_TRUE(highlighter->CoverShown());
    EXPECT_TRUE(highlighter->IsHighlighted(upgrades));

    // Lifted again while it eases back from its pulse: the new pulse starts from its own scale.
    runner.Step(5);
    // Map's scale is still off its resting value here. Were it taken as the base of the new pulse,
    // the last comparison would find Map at the wrong size.
    highlighter->HighlightElement(true, {map});
    runner.Step(11);
    highlighter->DropHighlight(map);
    runner.StepSeconds(SimpleScale::RestoreSeconds + 0.05);
    EXPECT_EQ(Snapshot::Of(map), before);
}

TEST_F(Highlighter, ATargetDestroyedMidHighlightLeavesTheOthersRestorable) {
    const Snapshot upgradesBefore = Snapshot::Of(upgrades);
    highlighter->HighlightElement(true, {map, upgrades});
    FadeFrames();
    engine.Destroy(map->gameObject());
    // Gives the destruction time to happen and the highlighter time to forget Map, leaving only
    // the entry for Upgrades.
    runner.Step(2);
    ASSERT_EQ(highlighter->LiftedElements().size(), 1u);
    EXPECT_TRUE(highlighter->CoverShown()); // one is still lifted

    highlighter->DropAllHightlights();
    FadeFrames(); // the cover fades, then each widget is dropped (the last one fades once more)
    FadeFrames();
    runner.StepSeconds(SimpleScale::RestoreSeconds + 0.05);
    EXPECT_TRUE(highlighter->LiftedElements().empty());
    EXPECT_FALSE(highlighter->CoverShown());
    EXPECT_EQ(Snapshot::Of(upgrades), upgradesBefore);
}

TEST_F(Highlighter, TheCoverLiftsByItselfWhenEveryLiftedWidgetIsGone) {
    highlighter->HighlightElement(true, {map});
    FadeFrames();
    engine.Destroy(map->gameObject());
    runner.Step(2);
    // Nothing was dropped by hand: losing its only lifted widget makes the highlighter start the
    // fade-out, so the cover is not left blocking presses.
    EXPECT_TRUE(highlighter->Fading());
    FadeFrames();
    EXPECT_FALSE(highlighter->CoverShown());
    EXPECT_EQ(engine::ButtonAt(upgrades->screenRect().center()),
              upgrades->gameObject()->GetComponent<engine::Button>());
}

TEST_F(Highlighter, ANewHighlightDuringTheFadeOutPutsTheDroppedWidgetBackFirst) {
    const Snapshot before = Snapshot::Of(upgrades);
    highlighter->HighlightElement(true, {upgrades});
    FadeFrames();
    // Dropped last, so it waits for the cover; the next step lifts it again before the fade is over.
    highlighter->DropHighlight(upgrades);
    runner.Step(3);
    highlighter->HighlightElement(true, {upgrades});
    runner.Step();
    // A single canvas shows that the first highlight was undone before the second began. Had the
    // second lift taken the leftover canvas for the widget's own, the final comparison would find
    // it still there.
    EXPECT_EQ(upgrades->gameObject()->GetComponents<engine::Canvas>().size(), 1u);
    EXPECT_EQ(Snapshot::Of(upgrades).sortOrder, highlighter->DefaultSortOrder + 1);

    highlighter->DropHighlight(upgrades);
    FadeFrames();
    // The widget is put back only once the fade has ended, so one more frame and then the easing
    // time pass before comparing.
    runner.Step();
    runner.StepSeconds(SimpleScale::RestoreSeconds + 0.05);
    EXPECT_EQ(Snapshot::Of(upgrades), before);
}
