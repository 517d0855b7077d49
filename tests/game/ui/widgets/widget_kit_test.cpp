// The small widgets behind a newcomer's screen: the safe-area arithmetic, price tags, the answer to a tap
// on a button that cannot be used, the text sizer and the layout members that wire them.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "engine/presentation/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/state/current_game.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/docks/item_level_popup.h"
#include "game/ui/hud_fixture.h"
#include "game/ui/hud_loop.h"
#include "game/ui/widgets/modal_popup.h"
#include "game/ui/widgets/price_tag.h"
#include "game/ui/widgets/refused_tap_feedback.h"
#include "game/ui/widgets/safe_area.h"
#include "game/ui/widgets/text_sizer.h"
#include "game/ui/widgets/ui_layout.h"

namespace {

// Each box is tried against a 500 by 400 area with a margin of 10, so x may run from 10 to 490 and
// y from 10 to 390. FitScale is asked first and MoveInside gets the already scaled box, since a
// box larger than the usable space has no position that fits.
TEST(SafeArea, FitsAndMovesABoxByAsLittleAsItTakes) {
    const engine::Rect area{{0.0f, 0.0f}, {500.0f, 400.0f}};
    struct Case {
        const char* name;
        engine::Rect box;
        float scale;
        glm::vec2 min; // where it lands
    };
    // A box over the top ends at 350 + 100 = 450, beyond 390, so it moves down to 390 - 100 = 290.
    // The tall one has 380 usable units for 800 and shrinks to 0.475 of its size before it is
    // moved.
    const Case cases[] = {
        {"inside already", {{50.0f, 60.0f}, {100.0f, 100.0f}}, 1.0f, {50.0f, 60.0f}},
        {"over the top", {{50.0f, 350.0f}, {100.0f, 100.0f}}, 1.0f, {50.0f, 290.0f}},
        {"past the left", {{-30.0f, 60.0f}, {100.0f, 100.0f}}, 1.0f, {10.0f, 60.0f}},
        {"past two sides", {{450.0f, -50.0f}, {100.0f, 100.0f}}, 1.0f, {390.0f, 10.0f}},
        {"taller than the area", {{0.0f, 0.0f}, {100.0f, 800.0f}}, 380.0f / 800.0f, {0.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(safe_area::FitScale(c.box.size, area, 10.0f), c.scale);
        const engine::Rect fitted{c.box.min, c.box.size * c.scale};
        const engine::Rect moved = safe_area::MoveInside(fitted, area, 10.0f);
        // A scaled row compares y alone, because its x of 0 lies outside the margin and is not the
        // place where the box is expected to land.
        if (c.scale < 1.0f) {
            EXPECT_FLOAT_EQ(moved.min.y, c.min.y);
        } else {
            EXPECT_EQ(moved.min, c.min);
        }
        EXPECT_EQ(moved.size, fitted.size);
    }
}

// Label gets the price, the money and whether to name the gap. The gap is added when the money
// falls short, the caller asks for it and both amounts shorten to the same text; otherwise the
// short price stands alone. With 998.7 against 999 the gap of 0.3 rounds up to 1.
TEST(PriceTag, SaysHowMuchIsMissingOnlyWhereTheShortFormsReadAlike) {
    struct Case {
        double price, money;
        bool sayMissing;
        const char* label;
    };
    const Case cases[] = {
        {2040.0, 2000.0, true, "2K (40 more)"}, // "2K" against "2K"
        {2040.0, 1999.6, true, "2K (41 more)"}, // what is missing is rounded up, never "0 more"
        {2040.0, 1500.0, true, "2K"},           // "2K" against "1.5K" reads short already
        {2040.0, 2040.0, true, "2K"},           // covered
        {2040.0, 2000.0, false, "2K"},          // not asked for
        {999.0, 998.7, true, "999 (1 more)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(PriceTag::Label(c.price, c.money, c.sayMissing), c.label);
    }
    // An amount is digits, optionally a point followed by more digits, then at most one suffix
    // letter or an exponent. Words, countdowns, a bare suffix, a currency sign and a point without
    // digits after it must fail, or a tag that reads its text would warn about things that are no
    // price.
    for (const char* amount : {"0", "950", "1.5K", "1000K", "2e48", "12.3M"})
        EXPECT_TRUE(PriceTag::ReadsAsAmount(amount)) << amount;
    for (const char* other : {"", "MAX", "FREE", "04:59", "1.K", "K", "$1", "1 Hr", "2KK"})
        EXPECT_FALSE(PriceTag::ReadsAsAmount(other)) << other;
}

TEST(PriceTag, TurnsToTheWarningColourWhileTheMoneyIsShortAndBackWhenItIsNot) {
    HudRun game;
    auto* text = game.Get<engine::Text>("DockPopup/BuyButton/Price");
    // The colour is taken before the tag is attached, because Show may already turn the text to
    // the warning colour.
    const glm::vec4 own = text->color;
    CurrentGame::SetMoney(100.0);
    PriceTag* tag = PriceTag::Show(text, 150.0);
    EXPECT_EQ(text->text, "150");
    EXPECT_TRUE(tag->Short());
    EXPECT_EQ(text->color, PriceTag::WarningColor);
    // Money equal to the price covers it, so the warning ends at exactly 150. No frame is run in
    // between: the colour follows SetMoney itself.
    CurrentGame::SetMoney(150.0);
    EXPECT_FALSE(tag->Short());
    EXPECT_EQ(text->color, own);
    CurrentGame::SetMoney(10.0);
    EXPECT_EQ(text->color, PriceTag::WarningColor);
    // Clear comes before the new text is written. It gives the text its own colour back and ends
    // the link to the money, so the later drop to 0 neither recolours "MAX" nor writes a price
    // over it.
    PriceTag::Clear(text); // "MAX" is no price
    text->text = "MAX";
    EXPECT_EQ(text->color, own);
    EXPECT_FALSE(tag->Warns(true));
    CurrentGame::SetMoney(0.0);
    EXPECT_EQ(text->text, "MAX") << "no longer follows the money";
}

TEST(PriceTag, APriceItsButtonsOwnerWritesWarnsWhileTheButtonRefuses) {
    HudRun game;
    auto* text = game.Get<engine::Text>("Bottom/UpgradesButton/Label");
    // With FollowButton the tag writes no price of its own but judges whatever text stands there.
    // Warns takes whether the button refuses, and both conditions must hold: the text reads as an
    // amount and the button refuses.
    PriceTag* tag = PriceTag::FollowButton(text);
    text->text = "1.5K";
    EXPECT_TRUE(tag->Warns(true));
    EXPECT_FALSE(tag->Warns(false));
    text->text = "04:59"; // a running booster's countdown
    EXPECT_FALSE(tag->Warns(true));
}

// The count is a running total over the one-shot entries of the HUD's audio source, each match
// adding 1. Callers therefore expect 1 after the first refused tap and 2 after the second, and
// still 2 once a later tap has succeeded.
std::size_t RefusedBuzzes(MainHud& hud) {
    std::size_t count = 0;
    for (const auto& shot : hud.gameObject()->GetComponent<engine::AudioSource>()->oneShots().entries())
        count += shot.clip == RefusedTapFeedback::Sound;
    return count;
}

TEST(RefusedTapFeedback, ATapOnAButtonThatCannotBeUsedBuzzesAndShakesItAndBuysNothing) {
    HudLoop game;
    GridObjectTruckSupply* dock = game.Docks()[0];
    const int level = dock->TSData()->Level();
    // One coin leaves the upgrade out of reach, so the popup opens with its buy button disabled.
    // The assertion below stops the test if that ever changes, as the taps would then buy.
    CurrentGame::SetMoney(1.0);
    game.TapWorld(dock->transform()->position());
    game.RunSeconds(0.5);
    auto* buy = game.Get<engine::Button>("DockPopup/BuyButton");
    ASSERT_FALSE(buy->IsInteractable());
    auto* rect = buy->gameObject()->GetComponent<engine::RectTransform>();
    // The resting position is read before the first tap. Read during a shake it would be an offset
    // position, and the final comparison would no longer prove that the button returns exactly.
    const glm::vec2 rest = rect->anchoredPosition;
    for (int tap = 1; tap <= 2; ++tap) { // every time, a second tap mid-shake too
        game.Tap("DockPopup/BuyButton", 3);
        EXPECT_EQ(RefusedBuzzes(*game.hud), static_cast<std::size_t>(tap));
        EXPECT_NE(rect->anchoredPosition.x, rest.x) << "it shakes";
    }
    game.RunSeconds(0.5);
    EXPECT_EQ(rect->anchoredPosition, rest) << "and settles where it was";
    EXPECT_EQ(dock->TSData()->Level(), level);
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 1.0);

    // The popup is given time to see the new money before the tap, since the button must have
    // become usable by then. The level rising by one shows that the same tap path does buy when it
    // is allowed.
    CurrentGame::SetMoney(1e6);
    game.Run(2);
    game.Tap("DockPopup/BuyButton", 3);
    EXPECT_EQ(dock->TSData()->Level(), level + 1);
    EXPECT_EQ(RefusedBuzzes(*game.hud), 2u) << "a button that works does not buzz";
}

TEST(TextSizer, SizesItsPanelAroundTheTextWithinItsLimits) {
    HudRun game;
    engine::GameObject* panel = engine::GameObject::Create("Panel", game.hudObject->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {50.0f, 40.0f};
    auto* text = panel->AddComponent<engine::Text>();
    text->fontSize = 20.0f;
    // The limits bound the text, and the padding is added afterwards, so the panel can be 210 wide
    // with a maximum of 200. The starting width of 50 lies below every expected result, so a sizer
    // that did nothing would fail each row.
    auto* sizer = panel->AddComponent<TextSizer>();
    sizer->Text = text;
    sizer->ControlAxes = TextSizer::Mode::Horizontal;
    sizer->MinSize = {60.0f, 0.0f};
    sizer->MaxSize = {200.0f, 0.0f};
    sizer->Padding = {10.0f, 0.0f};
    const float advance = 20.0f * engine::Text::kAdvancePerFontSize;
    struct Case {
        const char* text;
        float width;
    };
    // Widths are counted in characters times the advance: "Profit x2" has 9 characters. The long
    // text breaks between words, and its widest line, "a much longer", has 13, so the panel
    // shrinks to that line rather than staying at the maximum.
    const Case cases[] = {
        {"ab", 60.0f + 10.0f},                              // short: the minimum, plus padding
        {"Profit x2", 9 * advance + 10.0f},                 // its own width
        {"a much longer bonus text", 13 * advance + 10.0f}, // wrapped within the maximum: "a much longer"
        {"Supercalifragilistic", 200.0f + 10.0f},           // one word wider than the maximum: capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->text = c.text;
        game.Run(1); // follows the text on the next frame
        EXPECT_FLOAT_EQ(rect->rect().width(), c.width);
        EXPECT_FLOAT_EQ(rect->rect().height(), 40.0f) << "the other axis is left alone";
    }
}

TEST(UiLayout, WiresPopupsSizersAndSortingFromTheirMembers) {
    HudRun game;
    // Objects are built under the HUD's transform, and the last argument names the layout, which
    // comes back in the error text checked further down.
    const auto build = [&](const char* text) {
        return UiLayout::Build(engine::json::Json::parse(text), game.hudObject->transform(), "UI/Test");
    };
    // The popup's close button is its own child while its dimmer is a sibling, so the two names
    // have to resolve from different places in the tree. The sizer names no text and must pick up
    // the one on its own object.
    engine::GameObject* root = build(R"({"name": "Root", "children": [
        {"name": "Dimmer", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "image": {}, "button": {}},
        {"name": "Popup", "popup": {"close": "Close", "dimmer": "Dimmer"},
         "children": [{"name": "Close", "image": {}, "button": {}}]},
        {"name": "Marker", "canvas": {"sortingOrder": 5, "overrideSorting": true}},
        {"name": "Label", "text": {"text": "Hi", "minScale": 0.8, "wrap": false, "price": true},
         "sizer": {"axes": "Vertical", "max": [100, 80]}}]})");
    ASSERT_NE(root, nullptr);
    auto* popup = ui_find::Get<ModalPopup>(root, "Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->closeButton.get(), ui_find::Get<engine::Button>(root, "Popup/Close"));
    EXPECT_EQ(popup->dimmer.get(), ui_find::Object(root, "Dimmer"));
    EXPECT_NE(ui_find::Get<RefusedTapFeedback>(root, "Popup/Close"), nullptr)
        << "every button answers refusals";
    auto* canvas = ui_find::Get<engine::Canvas>(root, "Marker");
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 5);
    auto* label = ui_find::Get<engine::Text>(root, "Label");
    EXPECT_FLOAT_EQ(label->minFontScale, 0.8f);
    EXPECT_FALSE(label->wordWrap);
    EXPECT_NE(PriceTag::Of(label), nullptr);
    auto* sizer = ui_find::Get<TextSizer>(root, "Label");
    EXPECT_EQ(sizer->ControlAxes, TextSizer::Mode::Vertical);
    EXPECT_EQ(sizer->Text.get(), label);
    EXPECT_EQ(sizer->MaxSize, glm::vec2(100.0f, 80.0f));

    // A missing object, an unknown axis name and two numbers out of range must each be refused
    // with the field's name. 1e39 is a valid double but exceeds the largest float, about 3.4e38,
    // so it would turn infinite if it were simply narrowed.
    const struct {
        const char* layout;
        const char* field; // named in the error
    } refused[] = {
        {R"({"name": "Lonely", "popup": {"dimmer": "Nobody"}})", "UI/Test: popup.dimmer"},
        {R"({"name": "Odd", "text": {}, "sizer": {"axes": "Diagonal"}})", "sizer.axes"},
        {R"({"name": "Far", "pos": [1e39, 0]})", "pos"},
        {R"({"name": "Huge", "text": {"fontSize": 1e39}})", "text.fontSize"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.layout);
        // The child count is taken before the attempt so that a half-built tree left under the HUD
        // by a layout that fails late is noticed.
        const std::size_t children = game.hudObject->transform()->childCount();
        try {
            build(c.layout);
            ADD_FAILURE() << "refused";
        } catch (const engine::json::JsonError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
        EXPECT_EQ(game.hudObject->transform()->childCount(), children) << "and nothing is built";
    }
}

} // namespace
