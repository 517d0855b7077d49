/*
 * Checks how a count is matched against a list of level milestones, what crossing one sets off,
 * and how the list is stored as JSON. Small users wrap a container and the interface's queries
 * read from it. A simulated delivery then feeds the crossed range to the analytics log and the
 * effects system, whose results show up in the stats of registered holders. Holders must be
 * registered before effects are applied to them, and the last test shows that the time of
 * registration changes what they receive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy_fixture.h"
#include "engine/json/json.h"
#include "game/economy/milestones/milestone_analytics.h"
#include "game/economy/milestones/milestone_effects.h"
#include "game/economy/milestones/milestone_user.h"
#include "services/core/kiln_core.h"
#include "services/testing/recording_analytics_manager.h"

using namespace economy_test;
using Kiln::Idle::Milestones::IMilestoneUser;
using Kiln::Idle::Milestones::MilestoneContainer;
using Kiln::Idle::Milestones::MilestoneEntry;
using Kiln::Idle::Milestones::Reward;

namespace {

// Supplies just the container; the tier, neighbour and range queries under test come from the
// interface and read it through GetMilestoneContainer.
struct User : IMilestoneUser {
    MilestoneContainer container;
    const MilestoneContainer& GetMilestoneContainer() const override { return container; }
};

// Keeps the levels in the order given, without sorting, which the out-of-order test depends on.
// The reward is ten times the level, so level 25 gives 250 money.
User UserWithLevels(const std::vector<int>& levels) {
    std::vector<MilestoneEntry> entries;
    for (int level : levels)
        entries.emplace_back(level, std::vector<Reward>{{"money", static_cast<float>(level * 10)}});
    User user;
    user.container = MilestoneContainer(std::move(entries));
    return user;
}

// Reads through pointers into the user's container, so the user must still be alive and the
// entries must not be null.
std::vector<int> LevelsOf(const std::vector<const MilestoneEntry*>& entries) {
    std::vector<int> levels;
    for (const auto* e : entries)
        levels.push_back(e->Level());
    return levels;
}

// Turns a null result into -1, which no milestone in these tables uses as its level, so "none" can
// sit in a table of expected numbers.
int LevelOr(const MilestoneEntry* entry, int none = -1) {
    return entry ? entry->Level() : none;
}

using MilestonesTest = EconomyTest;

// The tier is the number of milestones reached, and a count equal to a level has reached it: 24
// gives tier 1 with 25 still to come, 25 gives tier 2 with 50 next. Below the first level there is
// no previous milestone, and from the last level on there is no next one.
TEST_F(MilestonesTest, TierPreviousAndNextFollowTheCount) {
    const User user = UserWithLevels({10, 25, 50});
    struct Case {
        int count, tier, previous, next;
    };
    const std::vector<Case> cases = {
        {-5, 0, -1, 10}, {0, 0, -1, 10},  {9, 0, -1, 10},  {10, 1, 10, 25},
        {24, 1, 10, 25}, {25, 2, 25, 50}, {50, 3, 50, -1}, {99, 3, 50, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(user.GetMilestoneTier(c.count), c.tier) << c.count;
        EXPECT_EQ(LevelOr(user.PreviousMilestone(c.count)), c.previous) << c.count;
        EXPECT_EQ(LevelOr(user.NextMilestone(c.count)), c.next) << c.count;
    }
    EXPECT_EQ(user.MilestoneCount(), 3);
    // Indices start at zero and a bad index gives null. The lookup by level wants an exact match,
    // so 24 finds nothing although 25 is near.
    EXPECT_EQ(LevelOr(user.GetMilestoneAtIndex(2)), 50);
    EXPECT_EQ(user.GetMilestoneAtIndex(3), nullptr);
    EXPECT_EQ(user.GetMilestoneAtIndex(-1), nullptr);
    EXPECT_EQ(LevelOr(user.GetMilestoneAtLevel(25)), 25);
    EXPECT_EQ(user.GetMilestoneAtLevel(24), nullptr);
}

// The open lower end lets consecutive deliveries share a boundary without hitting it twice: 9 to
// 25 crosses 25, and a following range that starts at 25 does not. An empty range (25, 25) and a
// reversed one (30, 20) both cross nothing.
TEST_F(MilestonesTest, RangesExcludeTheLowerBoundAndIncludeTheUpper) {
    const User user = UserWithLevels({10, 25, 50});
    struct Case {
        int prev, next;
        std::vector<int> crossed;
    };
    const std::vector<Case> cases = {
        {9, 25, {10, 25}}, {10, 25, {25}}, {24, 26, {25}}, {25, 25, {}}, {0, 100, {10, 25, 50}}, {30, 20, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelsOf(user.MilestonesAtRange(c.prev, c.next)), c.crossed) << c.prev << ".." << c.next;
    EXPECT_EQ(LevelsOf(user.MilestonesUntil(25)), (std::vector<int>{10, 25}));
    EXPECT_TRUE(user.MilestonesUntil(9).empty());
}

TEST_F(MilestonesTest, OutOfOrderEntriesStopTheTierButNotTheRanges) {
    const User user = UserWithLevels({10, 5, 20});
    // The tier count stops at the first level not reached. For 7 that is the leading 10, so the
    // tier is 0 even though 5 has been passed; the range queries look at all three entries and
    // keep their stored order.
    EXPECT_EQ(user.GetMilestoneTier(7), 0);
    EXPECT_EQ(LevelsOf(user.MilestonesUntil(7)), (std::vector<int>{5}));
    EXPECT_EQ(LevelsOf(user.MilestonesAtRange(0, 20)), (std::vector<int>{10, 5, 20}));
}

// How the playfield crosses level milestones on a delivery: the range since the old count, the tier once,
// one analytics pair per milestone and its effects attached; the last milestone completes the level.
struct DeliveryRun {
    User& user;
    PlayfieldHolder& playfield;
    int total = 0;
    // Returns true when no milestone is left above the new total.
    bool Deliver(int increment, int levelNo) {
        const int old = total;
        total += increment;
        const auto crossed = user.MilestonesAtRange(old, total);
        // Taken from the new total, so two milestones crossed by one delivery report the same
        // tier. With levels 25 and 30, a step from 24 to 30 would log tier 2 for both.
        const int tier = user.GetMilestoneTier(total);
        for (const MilestoneEntry* entry : crossed) {
            LogMilestoneHit(levelNo, tier, entry->Level());
            // With no parent holder given, a forceGlobal effect would go to the root; the other
            // effects go to the playfield.
            Kiln::Idle::Milestones::ApplyMilestoneEffects(*entry, &playfield, nullptr);
        }
        return user.NextMilestone(total) == nullptr;
    }
};

TEST_F(MilestonesTest, CrossingAMilestoneSendsItsEventsAndAttachesItsEffectsOnce) {
    // Declared before the scope that refers to it, so it is destroyed after that scope has ended.
    testing_support::RecordingAnalyticsManager analytics;
    Kiln::Core::ScopedAnalyticsManager scope(analytics);
    PlayfieldHolder playfield;
    ASSERT_TRUE(EffectsSystem::RegisterContext(&playfield, nullptr));

    User user;
    user.container = MilestoneContainer({
        MilestoneEntry(25, {{"money", 100}}, {MakeEffect({Add("service_point_count", 1)})}),
        MilestoneEntry(30, {{"money", 200}}, {MakeEffect({Add("forklift_count", 1)})}),
    });
    DeliveryRun run{user, playfield, 24};
    EXPECT_FALSE(run.Deliver(2, 3)); // VIP delivery: 24 -> 26 crosses 25 once
    // One crossing sends a general event with parameters, then a second one that carries the level
    // number and tier in its id and has no parameters.
    ASSERT_EQ(analytics.events.size(), 2u);
    const auto& hit = analytics.events[0];
    EXPECT_EQ(hit.EventId, "MilestoneHit");
    ASSERT_TRUE(hit.Parameters);
    // "index" holds the tier after the delivery and "xp" the milestone's own level; both are sent
    // as text.
    const Kiln::Analytics::KilnAnalyticsEvent::ParameterList expected = {
        {"levelNo", "3"}, {"index", "1"}, {"xp", "25"}};
    EXPECT_EQ(*hit.Parameters, expected);
    EXPECT_EQ(analytics.events[1].EventId, "MilestoneHit_3_1");
    EXPECT_FALSE(analytics.events[1].Parameters);
    EXPECT_DOUBLE_EQ(playfield.servicePointCount.Value(), 1.0);

    EXPECT_FALSE(run.Deliver(1, 3)); // 27: nothing crossed
    EXPECT_EQ(analytics.events.size(), 2u);
    // 27 + 5 = 32 passes 30, which is tier 2 and has nothing above it. The service point count
    // must stay at 1, since the effect of milestone 25 is not attached again.
    EXPECT_TRUE(run.Deliver(5, 3)) << "the last milestone completes the level";
    EXPECT_EQ(analytics.events.back().EventId, "MilestoneHit_3_2");
    EXPECT_DOUBLE_EQ(playfield.forkliftEmployeeCount.Value(), 1.0);
    EXPECT_DOUBLE_EQ(playfield.servicePointCount.Value(), 1.0);
}

TEST_F(MilestonesTest, ContainerRoundTripsThroughJsonWithRewardsAndEffects) {
    MilestoneContainer container({
        MilestoneEntry(10, {{"money", 150.5f}, {"gem", 2}},
                       {MakeEffect({Mul("glb_price_mult", 1.1)}, "apple")}),
        MilestoneEntry(20, {}),
    });
    container.Milestones()[0].Effects()[0]->forceGlobal = true;
    engine::json::Json out = engine::json::Json::object();
    container.ToJson(out);
    // Comparing the whole text also fixes the member order and the form of numbers: the reward 2
    // is written as 2.0, a multiplier as type 1, and empty lists are written out, not left out.
    // 150.5 has an exact float value, so it prints without extra digits.
    EXPECT_EQ(out.dump(),
              R"({"_milestones":[{"_level":10,"_rewards":[{"_rewardType":"money","_amount":150.5},)"
              R"({"_rewardType":"gem","_amount":2.0}],"_effects":[{"name":"test effect","condition":"apple",)"
              R"("modifiers":[{"statId":"glb_price_mult","amount":1.1,"type":1}],"forceGlobal":true}]},)"
              R"({"_level":20,"_rewards":[],"_effects":[]}]})");

    MilestoneContainer read;
    read.FromJson(engine::json::Json::parse(out.dump()), "Levels/level1: gameData._milestoneContainer");
    engine::json::Json again = engine::json::Json::object();
    read.ToJson(again);
    // Writing the read container again compares all stored fields at once, without needing
    // equality on entries or effects.
    EXPECT_EQ(again, out);
    ASSERT_EQ(read.Milestones().size(), 2u);
    EXPECT_FLOAT_EQ(read.Milestones()[0].Rewards()[0].Amount(), 150.5f);
    EXPECT_TRUE(read.Milestones()[0].Effects()[0]->forceGlobal);
}

TEST_F(MilestonesTest, NullConditionStaysAbsentAndBadEntriesNameTheirField) {
    MilestoneEntry entry;
    // "_rewards" is absent here, which reads as an empty list.
    entry.FromJson(
        engine::json::Json::parse(R"({"_level": 5, "_effects": [{"name": "e", "condition": null}]})"),
        "Levels/level2");
    ASSERT_EQ(entry.Effects().size(), 1u);
    EXPECT_FALSE(entry.Effects()[0]->condition.has_value());
    EXPECT_TRUE(entry.Rewards().empty());

    MilestoneContainer container;
    try {
        container.FromJson(
            engine::json::Json::parse(R"({"_milestones": [{"_level": 5}, {"_level": "six"}]})"),
            "Levels/level2");
        ADD_FAILURE() << "no error";
    } catch (const engine::json::JsonError& error) {
        // The message joins the caller's context with the path inside the JSON, down to the index
        // of the bad entry. The valid entry before it must not be the one named.
        EXPECT_NE(std::string(error.what()).find("Levels/level2: _milestones[1]._level"), std::string::npos)
            << error.what();
    }
}

TEST_F(MilestonesTest, ForceGlobalEffectsGoOneStepUpTheTree) {
    // Dock milestones: own effects on the dock, forceGlobal ones on the playfield (so other docks get them).
    PlayfieldHolder playfield;
    DockHolder dock, otherDock;
    ASSERT_TRUE(EffectsSystem::RegisterContext(&playfield, nullptr));
    ASSERT_TRUE(EffectsSystem::RegisterContext(&dock, &playfield));
    ASSERT_TRUE(EffectsSystem::RegisterContext(&otherDock, &playfield));
    auto own = MakeEffect({Add("packaging_capacity", 1)});
    auto global = MakeEffect({Add("packaging_worker", 1)});
    global->forceGlobal = true;
    const MilestoneEntry entry(2, {}, {own, global});

    // Docks start with capacity 4 and one worker. The own effect lifts just this dock to 4 + 1 =
    // 5, while the global one sits on the playfield and gives both docks 1 + 1 = 2 workers.
    Kiln::Idle::Milestones::ApplyMilestoneEffects(entry, &dock, &playfield);
    EXPECT_DOUBLE_EQ(dock.capacity.Value(), 5.0);
    EXPECT_DOUBLE_EQ(otherDock.capacity.Value(), 4.0);
    EXPECT_DOUBLE_EQ(dock.workerCount.Value(), 2.0);
    EXPECT_DOUBLE_EQ(otherDock.workerCount.Value(), 2.0);

    // Level milestones: forceGlobal goes to the root, which reaches only holders registered afterwards.
    Kiln::Idle::Milestones::ApplyMilestoneEffects(entry, &playfield, nullptr);
    EXPECT_DOUBLE_EQ(dock.workerCount.Value(), 2.0);
    DockHolder lateDock;
    ASSERT_TRUE(EffectsSystem::RegisterContext(&lateDock, &playfield));
    // 1 base + 1 from the playfield by the first call + 1 from the root by the second = 3. Its
    // capacity is 4 + 1, from the own effect that the second call put on the playfield; the first
    // dock's own effect does not reach it.
    EXPECT_DOUBLE_EQ(lateDock.workerCount.Value(), 3.0) << "root effect plus the playfield's";
    EXPECT_DOUBLE_EQ(lateDock.capacity.Value(), 5.0);
}

} // namespace
