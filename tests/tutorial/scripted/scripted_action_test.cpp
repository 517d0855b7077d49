/*
 * Checks three lookups that need no manager or store: typed reads of an action's metadata, finding
 * an action by its id, and splitting a comparison into a variable, its value and the number it is
 * compared to.
 */
#include <gtest/gtest.h>

#include "ftue_test_support.h"
#include "tutorial/scripted/kiln_expression_context.h"

using namespace ftue_test;

TEST(ScriptedActionMetadata, TypedReadsWithFallbacks) {
    const ScriptedAction action("a", "t", "", false, ActionType::Custom,
                                {{"speed", "2.5"}, {"flag", "TRUE"}, {"speed", " 3 "}, {"word", "hi"}});
    struct Case {
        const char* key;
        double number;
        bool boolean;
        std::string text;
    };
    // Numbers ignore blanks around them and booleans ignore case, while the text comes back
    // untouched. A value that doesn't fit the type reads like a missing one, as 0 or false.
    const std::vector<Case> cases = {
        {"speed", 3.0, false, " 3 "}, // the later entry of a repeated key wins
        {"flag", 0.0, true, "TRUE"},
        {"word", 0.0, false, "hi"},
        {"missing", 0.0, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(action.GetNumber(c.key), c.number) << c.key;
        EXPECT_EQ(action.GetBool(c.key), c.boolean) << c.key;
        EXPECT_EQ(action.GetString(c.key), c.text) << c.key;
    }
}

TEST(ScriptedActionConfig, LaterActionWinsForARepeatedId) {
    const FTUEConfig config({ScriptedAction("a", "first"), ScriptedAction("a", "second")});
    ASSERT_NE(config.GetAction("a"), nullptr);
    EXPECT_EQ(config.GetAction("a")->Trigger(), "second");
    EXPECT_EQ(config.GetAction("b"), nullptr);
}

TEST(ParsePrerequisite, SplitsComparisonsOnAPlainVariable) {
    engine::Engine engine;
    Kiln::FTUE::KilnExpressionContext context;
    context.SetVariable("coins", 4.0);
    context.SetVariable("flag", true);
    context.SetVariable("shop.level", 2.0);
    struct Case {
        const char* statement;
        bool ok;
        const char* name;
        double value;
        double comparedTo;
    };
    // The left side must be a lone variable, while the right may be an expression: with flag as 1,
    // (1 + 2) * 3 = 9. An unset variable counts as 0. The result tells whether the statement could
    // be split, not whether it holds: "coins == !flag" succeeds with 4 against 0.
    const std::vector<Case> cases = {
        {"coins >= 3", true, "coins", 4.0, 3.0},
        {"flag == 2 * 0.5", true, "flag", 1.0, 1.0},
        {"unset < 10", true, "unset", 0.0, 10.0},
        {"3 <= coins", false, "", 0.0, 0.0},
        {"coins", false, "", 0.0, 0.0},
        {"coins > 3 && flag", false, "", 0.0, 0.0},
        {"coins >", false, "", 0.0, 0.0},
        {"(coins >= 3)", true, "coins", 4.0, 3.0},
        {"coins == !flag", true, "coins", 4.0, 0.0},
        {"shop.level > 1", true, "shop.level", 2.0, 1.0},
        {"coins < (flag + 2) * 3", true, "coins", 4.0, 9.0},
        {"not coins >= 3", false, "", 0.0, 0.0},
    };
    for (const auto& c : cases) {
        // Starts from junk to show that a failed split still resets all three outputs, to an empty
        // name and zeros.
        std::string name = "junk";
        double value = -1, comparedTo = -1;
        EXPECT_EQ(Kiln::FTUE::Utils::ParsePrerequisite(c.statement, context, name, value, comparedTo), c.ok)
            << c.statement;
        EXPECT_EQ(name, c.name) << c.statement;
        EXPECT_DOUBLE_EQ(value, c.value) << c.statement;
        EXPECT_DOUBLE_EQ(comparedTo, c.comparedTo) << c.statement;
    }
}
