/*
 * Checks the two kinds of stat: one with a fixed base value, and one whose base comes from a level
 * through a table and an optional formula. Both put modifiers on top of the base and cache the
 * result, which a change either recalculates at once or marks dirty for the next read. Reads and
 * changes can therefore raise events, so the tests take care over when they subscribe and when
 * they first read. The last part covers the JSON form, which holds the settings but not the level
 * or modifiers.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "economy_fixture.h"
#include "engine/json/json.h"
#include "game/economy/stats/fixed_stat.h"
#include "game/economy/stats/level_stat.h"

using namespace economy_test;
using Kiln::EffectsSystem::FixedStat;
using Kiln::EffectsSystem::LevelStat;

namespace {

using StatsTest = EconomyTest;

struct ModifierOrderCase {
    const char* name;
    std::vector<Modifier> modifiers;
    double expected;
};

// The value is (base + sum of fixed amounts) times the product of the multipliers. Interleaved
// case: (10 + 1 + 4) * 2 * 0.5 = 15. Multipliers compound, so 2 and 3 give 60, not 50. A type
// outside the known ones adds nothing: 10 + 2 = 12, with the 100 ignored.
TEST_F(StatsTest, FixedModifiersApplyBeforeMultipliersWhateverTheOrderOfAddition) {
    const std::vector<ModifierOrderCase> cases = {
        {"fixed then multiplier", {Add("x", 2), Mul("x", 1.5)}, 18.0},
        {"multiplier then fixed", {Mul("x", 1.5), Add("x", 2)}, 18.0},
        {"two of each, interleaved", {Mul("x", 2), Add("x", 1), Mul("x", 0.5), Add("x", 4)}, 15.0},
        {"only multipliers", {Mul("x", 2), Mul("x", 3)}, 60.0},
        {"none", {}, 10.0},
        {"unknown type is skipped", {Add("x", 2), Modifier("x", 100, static_cast<Modifier::Type>(7))}, 12.0},
    };
    for (const auto& c : cases) {
        FixedStat stat(10.0);
        for (const auto& m : c.modifiers)
            stat.AddModifier(m);
        EXPECT_DOUBLE_EQ(stat.Value(), c.expected) << c.name;
    }
}

// Modifiers are matched by value, so a newly built equal one is enough. The steps are (10 + 2 + 2)
// * 1.5 = 21, then 12 * 1.5 = 18, then 10 * 1.5 = 15.
TEST_F(StatsTest, RemovingAModifierTakesOffOneEqualModifierOnly) {
    FixedStat stat(10.0);
    stat.AddModifier(Add("x", 2));
    stat.AddModifier(Mul("x", 1.5));
    stat.AddModifier(Add("x", 2));
    EXPECT_DOUBLE_EQ(stat.Value(), 21.0);

    EXPECT_TRUE(stat.RemoveModifier(Add("x", 2)));
    EXPECT_DOUBLE_EQ(stat.Value(), 18.0);
    EXPECT_TRUE(stat.RemoveModifier(Add("x", 2)));
    EXPECT_DOUBLE_EQ(stat.Value(), 15.0);

    int removedEvents = 0;
    // Subscribed after the two successful removals, so the count covers just the failing ones,
    // which must stay silent and leave the value alone.
    stat.ModifierRemoved.Subscribe([&](const Modifier&) { ++removedEvents; });
    EXPECT_FALSE(stat.RemoveModifier(Add("x", 2)));
    EXPECT_FALSE(stat.RemoveModifier(Mul("x", 2))) << "same key and type, other amount";
    EXPECT_EQ(removedEvents, 0);
    EXPECT_DOUBLE_EQ(stat.Value(), 15.0);
}

TEST_F(StatsTest, StatChangedIsRaisedAtEveryRecalculation) {
    FixedStat stat(5.0);
    std::vector<std::pair<double, double>> changes;
    stat.StatChanged.Subscribe(
        [&](double previous, double current) { changes.emplace_back(previous, current); });

    // The first read calculates the value and raises (0, 5), because the cached value starts at
    // zero.
    EXPECT_DOUBLE_EQ(stat.Value(), 5.0);
    EXPECT_DOUBLE_EQ(stat.Value(), 5.0); // cached: no second raise
    stat.UpdateBaseValue(5.0);           // unchanged value still raises
    stat.AddModifier(Add("x", 1));
    const std::vector<std::pair<double, double>> expected = {{0.0, 5.0}, {5.0, 5.0}, {5.0, 6.0}};
    EXPECT_EQ(changes, expected);
}

TEST_F(StatsTest, ChangesWithoutImmediateRecalculationWaitForTheNextRead) {
    FixedStat stat(5.0);
    // This read uses up the first calculation and its raise before the listener is attached.
    EXPECT_DOUBLE_EQ(stat.Value(), 5.0);
    int raised = 0;
    stat.StatChanged.Subscribe([&](double, double) { ++raised; });

    // Passing false puts off the recalculation. Both changes are then covered by one read, 7 + 1 =
    // 8, and by one raise.
    stat.AddModifier(Add("x", 1), false);
    stat.UpdateBaseValue(7.0, false);
    EXPECT_TRUE(stat.dirty());
    EXPECT_EQ(raised, 0);
    EXPECT_DOUBLE_EQ(stat.Value(), 8.0);
    EXPECT_EQ(raised, 1);
}

// Without the unlink, adding and removing the modifier would reach all three listeners.
TEST_F(StatsTest, UnlinkEventsDropsEveryListener) {
    FixedStat stat(1.0);
    int calls = 0;
    stat.StatChanged.Subscribe([&](double, double) { ++calls; });
    stat.ModifierAdded.Subscribe([&](const Modifier&) { ++calls; });
    stat.ModifierRemoved.Subscribe([&](const Modifier&) { ++calls; });
    stat.UnlinkEvents();
    stat.AddModifier(Add("x", 1));
    stat.RemoveModifier(Add("x", 1));
    EXPECT_EQ(calls, 0);
}

// ---- Level stats ----

LevelStat TwoEntryStat(std::string formula = {}, int maxLevel = 10) {
    return LevelStat(maxLevel, {{1, 10.0}, {5, 50.0}}, std::move(formula));
}

// Between entries the base is linear: level 3 gives 10 + 40 * (3 - 1) / 4 = 30. Below the first
// entry it runs from zero at level 0.
TEST_F(StatsTest, LevelStatInterpolatesItsTableAndHoldsTheLastValueAbove) {
    struct Case {
        int level;
        double base;
    };
    const std::vector<Case> cases = {{0, 0.0},  {1, 10.0}, {2, 20.0}, {3, 30.0},
                                     {5, 50.0}, {7, 50.0}, {10, 50.0}};
    for (const auto& c : cases) {
        LevelStat stat = TwoEntryStat();
        ASSERT_TRUE(stat.SetLevel(c.level));
        EXPECT_DOUBLE_EQ(stat.Value(), c.base) << "level " << c.level;
    }
}

TEST_F(StatsTest, LevelStatInterpolationUsesTheUnclampedLevel) {
    // The entry is chosen with the level clamped to 0..max, the fraction with the level as asked.
    const LevelStat stat(10, {{1, 10.0}, {5, 50.0}, {20, 200.0}});
    struct Case {
        int level;
        double base;
    };
    const std::vector<Case> cases = {
        {-2, -20.0}, // clamped to 0, below the first entry: lerp(0, 10, -2 / 1)
        {12, 120.0}, // clamped to 10, between 5 and 20: lerp(50, 200, (12 - 5) / 15)
        {10, 100.0}, // inside the range
        {25, 250.0}, // far above: still extrapolates along the 5..20 segment
    };
    // For 25 the clamped level 10 picks the segment from 5 to 20, and the fraction (25 - 5) / 15
    // is above one: 50 + 150 * 20 / 15 = 250.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(stat.CalculateBaseValueForLevel(c.level), c.base) << "level " << c.level;
}

// Here lastLevel is 5 and lastValue is 50, from the table's final entry. At level 7 the linear
// formula gives 50 + 5 * 2 = 60 and the power one 50 * 1.1 * 1.1 = 60.5.
TEST_F(StatsTest, LevelStatFormulaTakesOverAboveTheTable) {
    struct Case {
        const char* formula;
        int level;
        double base;
    };
    const std::vector<Case> cases = {
        {"lastValue + 5 * (level - lastLevel)", 7, 60.0},
        {"lastValue + 5 * (level - lastLevel)", 5, 50.0}, // on the table: the entry wins
        {"lastValue * 1.1 ^ (level - lastLevel)", 7, 50.0 * 1.21},
        {"level * 100", 6, 600.0},
    };
    for (const auto& c : cases) {
        LevelStat stat = TwoEntryStat(c.formula);
        ASSERT_TRUE(stat.SetLevel(c.level));
        // A tolerance is needed because the power can differ from the product in its last digits.
        EXPECT_NEAR(stat.Value(), c.base, 1e-9) << c.formula << " at " << c.level;
    }
}

TEST_F(StatsTest, LevelStatWithoutEntriesUsesZeroForTheLastEntry) {
    LevelStat empty;
    EXPECT_DOUBLE_EQ(empty.Value(), 0.0);
    LevelStat formulaOnly(10, {}, "lastLevel + lastValue + level * 2");
    ASSERT_TRUE(formulaOnly.SetLevel(3));
    // With no table both lastLevel and lastValue are 0, leaving 3 * 2 = 6.
    EXPECT_DOUBLE_EQ(formulaOnly.Value(), 6.0);
}

TEST_F(StatsTest, LevelAboveTheMaximumIsRefused) {
    LevelStat stat(10, {{0, 0.0}, {10, 100.0}});
    ASSERT_TRUE(stat.SetLevel(9));
    // A refused level is not clamped to the maximum: the stat stays at level 9 with 100 * 9 / 10 =
    // 90. The maximum itself is allowed.
    EXPECT_FALSE(stat.SetLevel(12));
    EXPECT_EQ(stat.Level(), 9);
    EXPECT_DOUBLE_EQ(stat.Value(), 90.0);
    EXPECT_TRUE(stat.SetLevel(10));
    EXPECT_DOUBLE_EQ(stat.Value(), 100.0);
}

TEST_F(StatsTest, ModifiersApplyOnTopOfTheLevelBase) {
    LevelStat stat = TwoEntryStat();
    stat.AddModifier(Mul("x", 2));
    ASSERT_TRUE(stat.SetLevel(3));
    // The modifier was added before the level changed and survives it: base 30 at level 3, times
    // 2.
    EXPECT_DOUBLE_EQ(stat.Value(), 60.0);
}

TEST_F(StatsTest, BrokenFormulaSetInCodeIsLoggedAndFallsBackToTheLastValue) {
    // Capturing starts before the stat is built, so the error is caught whether it is logged on
    // construction or on evaluation.
    engine::LogCapture log(engine.log());
    LevelStat stat = TwoEntryStat("lastValue + (");
    // Level 8 lies above the table, where the formula would be used, so the fallback to 50 is
    // really exercised.
    ASSERT_TRUE(stat.SetLevel(8));
    EXPECT_DOUBLE_EQ(stat.Value(), 50.0);
    EXPECT_TRUE(log.Contains("[EFFECT]", engine::LogLevel::Error));
}

// ---- Stored form ----

TEST_F(StatsTest, StatsRoundTripThroughJsonWithoutTheirRuntimeState) {
    LevelStat level(12, {{1, 2.5}, {4, 10.0}}, "lastValue * 2");
    // The modifier and the level are set so that the text below would show them if runtime state
    // were written.
    level.AddModifier(Add("x", 100));
    level.SetLevel(3);
    engine::json::Json out = engine::json::Json::object();
    level.ToJson(out);
    EXPECT_EQ(out.dump(), R"({"_maxLevel":12,"_levels":[{"level":1,"value":2.5},{"level":4,"value":10.0}],)"
                          R"("_formula":"lastValue * 2"})");

    LevelStat read;
    read.FromJson(out, "level1");
    EXPECT_EQ(read.MaxLevel(), 12);
    EXPECT_EQ(read.Levels(), level.Levels());
    EXPECT_EQ(read.Formula(), "lastValue * 2");
    // A stat read back starts at level 0 without modifiers, although the written one was at level
    // 3.
    EXPECT_EQ(read.Level(), 0);
    EXPECT_TRUE(read.modifiers.empty());

    FixedStat fixed(4.0);
    engine::json::Json fixedOut = engine::json::Json::object();
    fixed.ToJson(fixedOut);
    EXPECT_EQ(fixedOut.dump(), R"({"_baseValue":4.0})");
}

TEST_F(StatsTest, MissingMembersKeepConstructorValues) {
    FixedStat fixed(4.0);
    fixed.FromJson(engine::json::Json::object(), "level1");
    EXPECT_DOUBLE_EQ(fixed.Value(), 4.0);
    LevelStat level = TwoEntryStat("level");
    // Just the maximum is present, so the table and the formula from the constructor must stay.
    level.FromJson(engine::json::Json::parse(R"({"_maxLevel": 20})"), "level1");
    EXPECT_EQ(level.MaxLevel(), 20);
    EXPECT_EQ(level.Levels().size(), 2u);
    EXPECT_EQ(level.Formula(), "level");
}

TEST_F(StatsTest, BadStoredStatsNameTheFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // A formula that does not parse is an error when it comes from stored data, unlike one set in
    // code, which is logged and falls back.
    const std::vector<Case> cases = {
        {R"({"_formula": "level +"})", "_formula"},
        {R"({"_maxLevel": "ten"})", "_maxLevel"},
        {R"({"_levels": [{"level": 1, "value": "x"}]})", "_levels[0].value"},
    };
    for (const auto& c : cases) {
        LevelStat stat;
        try {
            stat.FromJson(engine::json::Json::parse(c.json), "Levels/level3: gridObjects[1].upgradeCost");
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const engine::json::JsonError& error) {
            // The message needs both parts: the context passed in by the caller and the path of
            // the field within the stat.
            const std::string message = error.what();
            EXPECT_NE(message.find("Levels/level3"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
}

} // namespace
