/*
 * Builds widget trees from small JSON texts and checks what comes out: either components that can
 * be looked up by a slash-separated path, or an error naming the layout and the faulty field. The
 * error cases also count the engine's RectTransforms before and after, so a half-built tree would
 * show. Lookups and layouts that fail without an exception return null and leave a message in the
 * engine's log.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/widgets/ui_find.h"
#include "game/ui/widgets/ui_layout.h"

namespace {

using engine::json::Json;

TEST(UiLayout, BuildsNamedWidgetsAndFindsThemByPath) {
    engine::Engine engine;
    const Json node = Json::parse(R"({"name": "Panel", "size": [200, 100], "image": {"color": [0, 0, 0, 1]},
        "children": [{"name": "Ok", "button": {"interactable": false}, "children": [
            {"name": "Label", "text": {"text": "OK", "fontSize": 20, "align": "Left"}}]}]})");
    engine::GameObject* root = UiLayout::Build(node, nullptr, "UI/Test");
    ASSERT_NE(root, nullptr);
    auto* label = ui_find::Get<engine::Text>(root, "Ok/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "OK");
    EXPECT_EQ(label->alignment, engine::TextAlignment::Left);
    EXPECT_FALSE(label->raycastTarget) << "labels let presses through to their button";
    EXPECT_FALSE(ui_find::Get<engine::Button>(root, "Ok")->interactable);

    engine::LogCapture log(engine.log());
    EXPECT_EQ(ui_find::Object(root, "Ok/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Panel has no part \"Ok/Missing\""));
}

TEST(UiLayout, ABadFileIsNamedWithItsFieldAndBuildsNothing) {
    engine::Engine engine;
    // Each faulty text is paired with what the error must contain: the name passed to Build, then
    // the path to the field, with children counted from zero.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": "P", "children": [{"name": "C", "size": [1]}]})", "UI/Test: children[0].size"},
        {R"({"name": "P", "children": [{"size": [1, 2]}]})", "UI/Test: children[0].name"},
        {R"({"name": "P", "text": {"align": "Middle"}})", "UI/Test: text.align"},
        {R"({"name": "P", "button": {"interactable": "yes"}})", "UI/Test: button.interactable"},
    };
    for (const auto& [text, field] : cases) {
        const std::size_t before = engine.FindObjectsOfType<engine::RectTransform>(true).size();
        try {
            UiLayout::Build(Json::parse(text), nullptr, "UI/Test");
            // Reached only when Build did not throw; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const engine::json::JsonError& error) {
            EXPECT_NE(std::string(error.what()).find(field), std::string::npos) << error.what();
        }
        // The count is taken after a step, so objects whose removal takes effect within that frame
        // are not counted.
        engine.Step();
        EXPECT_EQ(engine.FindObjectsOfType<engine::RectTransform>(true).size(), before) << text;
    }
    // Unlike Build with a faulty text, Instantiate answers an unknown name with null and a log
    // entry.
    engine::LogCapture log(engine.log());
    EXPECT_EQ(UiLayout::Instantiate("NoSuchLayout", nullptr), nullptr);
    EXPECT_TRUE(log.Contains("UI/NoSuchLayout"));
}

} // namespace
