#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixtures.h"
#include "engine/ui/ui_hit_test.h"

using namespace engine;
using uitest::MakeButton;
using uitest::OnScreen;

TEST(UiHitTest, TopmostButtonWinsByCanvasOrderThenDrawOrder) {
    Engine engine;
    Canvas* low = uitest::MakeCanvas(engine, 0);
    Canvas* high = uitest::MakeCanvas(engine, 5);
    auto first = MakeButton(high->transform(), {0, 0}, {200, 100}, "first");
    auto later = MakeButton(high->transform(), {50, 0}, {200, 100}, "later sibling");
    auto below = MakeButton(low->transform(), {0, 0}, {600, 600}, "on the low canvas");
    // A low canvas made after the high one still draws under it.
    Canvas* lowLate = uitest::MakeCanvas(engine, -1);
    auto underneath = MakeButton(lowLate->transform(), {0, 0}, {600, 600}, "late low canvas");

    EXPECT_EQ(ButtonAt(OnScreen({-90, 0})), first->button);
    EXPECT_EQ(ButtonAt(OnScreen({40, 0})), later->button);
    EXPECT_EQ(ButtonAt(OnScreen({0, 200})), below->button);
    EXPECT_EQ(ButtonAt(OnScreen({2000, 0})), nullptr);

    // Depth-first draw order: the first button, its child, then the later sibling.
    auto child = MakeButton(first->button->transform(), {0, 0}, {20, 20}, "child");
    EXPECT_EQ(ButtonAt(OnScreen({0, 0})), later->button);
    later->button->gameObject()->SetActive(false);
    EXPECT_EQ(ButtonAt(OnScreen({0, 0})), child->button);

    // A nested canvas that overrides sorting lifts its subtree above higher root canvases.
    auto* lift = GameObject::Create("lifted", low->transform());
    auto* nested = lift->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    auto lifted = MakeButton(lift->transform(), {0, 200}, {50, 50}, "lifted");
    auto cover = MakeButton(high->transform(), {0, 200}, {60, 60}, "cover on order 5");
    EXPECT_EQ(ButtonAt(OnScreen({0, 200})), lifted->button);
    nested->overrideSorting = false; // back to its root canvas's order 0
    EXPECT_EQ(ButtonAt(OnScreen({0, 200})), cover->button);
    (void)underneath;
}

TEST(UiHitTest, OnlyLiveRaycastTargetsOnOverlayCanvasesAreHit) {
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine);
    Image* image = uitest::MakeImage(canvas->transform(), {0, 0}, {100, 100});
    const glm::vec2 at = OnScreen({0, 0});
    ASSERT_TRUE(IsScreenPointOverUi(at));

    struct Toggle {
        const char* name;
        std::function<void(bool)> set; // true = the state that hides the image from hits
    };
    const Toggle toggles[] = {
        {"raycast target off", [&](bool off) { image->raycastTarget = !off; }},
        {"image disabled", [&](bool off) { image->SetEnabled(!off); }},
        {"object inactive", [&](bool off) { image->gameObject()->SetActive(!off); }},
        {"canvas disabled", [&](bool off) { canvas->SetEnabled(!off); }},
        {"canvas in world space",
         [&](bool off) {
             canvas->renderMode = off ? RenderMode::WorldSpace : RenderMode::ScreenSpaceOverlay;
         }},
    };
    for (const auto& t : toggles) {
        t.set(true);
        EXPECT_FALSE(IsScreenPointOverUi(at)) << t.name;
        t.set(false);
        EXPECT_TRUE(IsScreenPointOverUi(at)) << t.name;
    }
    // A transparent image still catches the pointer, and so does a text.
    image->color.a = 0.0f;
    EXPECT_TRUE(IsScreenPointOverUi(at));
    uitest::MakeRect(canvas->transform(), {300, 300}, {50, 50}, "label")->gameObject()->AddComponent<Text>();
    EXPECT_TRUE(IsScreenPointOverUi(OnScreen({300, 300})));
    EXPECT_FALSE(IsScreenPointOverUi(OnScreen({300, 400})));
}

TEST(UiHitTest, CanvasGroupsPassHitsThroughOrDisableButtons) {
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine);
    auto back = MakeButton(canvas->transform(), {0, 0}, {400, 400}, "back");
    auto* popup = uitest::MakeRect(canvas->transform(), {0, 0}, {300, 300}, "popup")->gameObject();
    auto* group = popup->AddComponent<CanvasGroup>();
    auto front = MakeButton(popup->transform(), {0, 0}, {200, 200}, "front");
    const glm::vec2 at = OnScreen({0, 0});

    EXPECT_EQ(ButtonAt(at), front->button);
    group->interactable = false;
    EXPECT_EQ(ButtonAt(at), front->button); // still catches the press...
    EXPECT_FALSE(front->button->IsInteractable());
    EXPECT_FALSE(front->button->Click()); // ...but does nothing with it
    EXPECT_EQ(front->clicks, 0);

    group->blocksRaycasts = false; // a fading popup lets touches through to what lies behind
    EXPECT_EQ(ButtonAt(at), back->button);
    group->SetEnabled(false);
    EXPECT_EQ(ButtonAt(at), front->button);
    EXPECT_TRUE(front->button->Click());
    EXPECT_EQ(front->clicks, 1);

    group->SetEnabled(true);
    group->alpha = 0.5f;
    auto* inner = front->button->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*front->button->gameObject()), 0.25f);
}

// A subtree that lets presses through is passed over whole, even a lifted canvas inside it, while what is
// drawn before and after it keeps its order.
TEST(UiHitTest, PassThroughSubtreeLeavesTheOrderOfTheOthers) {
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine);
    auto before = MakeButton(canvas->transform(), {0, 0}, {400, 400}, "before");
    auto* floater = uitest::MakeRect(canvas->transform(), {0, 0}, {600, 600}, "floater")->gameObject();
    floater->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* lifted = floater->AddComponent<Canvas>();
    lifted->overrideSorting = true;
    lifted->sortingOrder = 10;
    auto inside = MakeButton(floater->transform(), {0, 0}, {600, 600}, "inside");
    auto after = MakeButton(canvas->transform(), {0, 0}, {100, 100}, "after");
    const std::vector<Graphic*> hits = RaycastUi(OnScreen({0, 0}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->gameObject(), after->button->gameObject());
    EXPECT_EQ(hits[1]->gameObject(), before->button->gameObject());
    EXPECT_TRUE(IsScreenPointOverUi(OnScreen({150, 0})));
    EXPECT_FALSE(IsScreenPointOverUi(OnScreen({250, 0}))) << "only the floater lies there";
}

TEST(UiHitTest, BackdropWithoutButtonShieldsButtonsBehindIt) {
    Engine engine;
    Canvas* hud = uitest::MakeCanvas(engine, 0);
    Canvas* popups = uitest::MakeCanvas(engine, 1);
    auto hudButton = MakeButton(hud->transform(), {0, 0});
    uitest::MakeImage(popups->transform(), {0, 0}, {1000, 2000}, "backdrop");
    EXPECT_TRUE(IsScreenPointOverUi(OnScreen({0, 0})));
    EXPECT_EQ(ButtonAt(OnScreen({0, 0})), nullptr);
    (void)hudButton;
}

// A scroll view shows its content only inside its viewport, and what it hides takes no press: a row
// scrolled out of a list, even over another panel's button, leaves the press to what is drawn there.
TEST(UiHitTest, ContentOutsideAScrollViewportTakesNoPress) {
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine);
    auto panel = MakeButton(canvas->transform(), {0, 0}, {1000, 2000}, "panel behind the list");
    // The list's own rectangle is its viewport: 400 x 400 around the canvas centre.
    RectTransform* list = uitest::MakeRect(canvas->transform(), {0, 0}, {400, 400}, "list");
    auto* scroll = list->gameObject()->AddComponent<ScrollView>();
    RectTransform* content = uitest::MakeRect(list->transform(), {0, 0}, {400, 1600}, "content");
    scroll->content = content;
    auto shown = MakeButton(content->transform(), {0, 100}, {300, 100}, "row in view");
    auto hidden = MakeButton(content->transform(), {0, 500}, {300, 100}, "row scrolled out");
    // A nested list whose own viewport reaches past the outer one: the outer one still cuts it.
    RectTransform* inner = uitest::MakeRect(content->transform(), {0, -250}, {300, 300}, "inner list");
    inner->gameObject()->AddComponent<ScrollView>();
    auto innerShown = MakeButton(inner->transform(), {0, 100}, {200, 60}, "inner row in both");
    auto innerCut = MakeButton(inner->transform(), {0, -100}, {200, 60}, "inner row below the outer");

    struct Case {
        const char* what;
        glm::vec2 at;
        const uitest::CountedButton& expected;
    };
    const Case cases[] = {
        {"a row inside the viewport", {0, 100}, *shown},
        {"a row scrolled above the viewport", {0, 500}, *panel},
        {"a nested row inside both viewports", {0, -150}, *innerShown},
        {"a nested row outside the outer viewport", {0, -350}, *panel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonAt(OnScreen(c.at)), c.expected.button) << c.what;

    // Scrolled so the hidden row comes into view, it takes the press; the other row leaves.
    content->anchoredPosition.y = -400.0f;
    EXPECT_EQ(ButtonAt(OnScreen({0, 100})), hidden->button);
    EXPECT_EQ(ButtonAt(OnScreen({0, -300})), panel->button) << "the first row now lies below the viewport";
    // A separate viewport object clips as well.
    RectTransform* window = uitest::MakeRect(list->transform(), {0, 150}, {400, 100}, "viewport");
    scroll->viewport = window;
    EXPECT_EQ(ButtonAt(OnScreen({0, 120})), hidden->button);
    content->anchoredPosition.y = 0.0f;
    EXPECT_EQ(ButtonAt(OnScreen({0, 70})), panel->button) << "inside the list but outside its viewport";
    EXPECT_EQ(ButtonAt(OnScreen({0, 130})), shown->button);
}

TEST(Text, PreferredSizeWrapsWithinTheWidth) {
    Engine engine;
    Canvas* canvas = uitest::MakeCanvas(engine);
    auto* text =
        uitest::MakeRect(canvas->transform(), {0, 0}, {100, 100})->gameObject()->AddComponent<Text>();
    text->fontSize = 20.0f;
    text->text = "aaaa bbbb cccc";
    const float advance = 20.0f * Text::kAdvancePerFontSize;
    const float line = 20.0f * Text::kLineHeightPerFontSize;
    EXPECT_FLOAT_EQ(text->preferredWidth(), 14 * advance);
    // Nine characters fit in 100 units: "aaaa bbbb" then "cccc".
    const glm::vec2 wrapped = text->GetPreferredValues(100.0f, 0.0f);
    EXPECT_FLOAT_EQ(wrapped.x, 9 * advance);
    EXPECT_FLOAT_EQ(wrapped.y, 2 * line);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 2 * line);
    EXPECT_FLOAT_EQ(text->GetPreferredValues(100.0f, line).y, line); // capped

    text->text = "Zürich\nab"; // code points, not bytes; explicit line breaks
    EXPECT_FLOAT_EQ(text->preferredWidth(), 6 * advance);
    EXPECT_FLOAT_EQ(text->GetPreferredValues(0.0f, 0.0f).y, 2 * line);
    text->text = "abcdefghijklmnopqrstuvwxyz"; // longer than a line: kept whole on a line of its own
    EXPECT_FLOAT_EQ(text->GetPreferredValues(100.0f, 0.0f).y, line);
    EXPECT_FLOAT_EQ(text->GetPreferredValues(100.0f, 0.0f).x, 26 * advance);
}
