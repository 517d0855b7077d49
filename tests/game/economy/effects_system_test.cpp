/*
 * Tests the tree of stat holders through which effects spread their modifiers. Holders are
 * registered under a parent or the root, an effect is attached to one context, and its modifiers
 * then reach the matching stats of that context and of those below it. Stat values are read
 * afterwards to show what arrived, and again after removal, clearing or destruction to show what
 * was taken off. The tree is shared static state, so tests that loop over cases clear it at the
 * start of each round.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "economy_fixture.h"
#include "game/economy/stats/holders/actor_stats.h"

using namespace economy_test;

namespace {

using EffectsSystemTest = EconomyTest;

// A level load's shape: playfield at the top, dock data and products under it.
struct Level {
    PlayfieldHolder playfield;
    DockHolder dock;
    ProductHolder apple{"apple"};
    // The playfield goes first because a holder whose parent is not registered is refused. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void Register() {
        ASSERT_TRUE(EffectsSystem::RegisterContext(&playfield, nullptr));
        ASSERT_TRUE(EffectsSystem::RegisterContext(&apple, &playfield));
        ASSERT_TRUE(EffectsSystem::RegisterContext(&dock, &playfield));
    }
};

TEST_F(EffectsSystemTest, EffectOnThePlayfieldReachesEveryHolderWithTheKey) {
    Level level;
    level.Register();
    // Three kinds of key in one effect: the duration goes from 8 to 8 * 0.5 = 4, the workers from
    // 1 to 2, and the key no holder lists is passed over.
    auto upgrade =
        MakeEffect({Mul("packaging_duration", 0.5), Add("packaging_worker", 1), Add("unknown_key", 3)});
    // Assigned after registration, into the same stat object, so the registered entry still refers
    // to it. The lookup and the later value of 4 confirm that.
    level.dock.cratePackingDuration = Kiln::EffectsSystem::LevelStat(5, {{1, 8.0}});
    ASSERT_TRUE(EffectsSystem::GetContext(&level.dock)->FindStat("packaging_duration"));
    // Must follow registration, since a level change on an unregistered holder moves nothing.
    level.dock.SetLevel(1);

    EffectsSystem::AddEffect(upgrade, &level.playfield);
    EXPECT_DOUBLE_EQ(level.dock.cratePackingDuration.Value(), 4.0);
    EXPECT_DOUBLE_EQ(level.dock.workerCount.Value(), 2.0);
    EXPECT_EQ(EffectsSystem::GetContext(&level.playfield)->GetSelfEffects().size(), 1u);
    EXPECT_TRUE(EffectsSystem::GetContext(&level.dock)->GetSelfEffects().empty())
        << "descendants carry the modifiers, not the effect";

    EffectsSystem::RemoveEffect(upgrade, &level.playfield);
    EXPECT_DOUBLE_EQ(level.dock.cratePackingDuration.Value(), 8.0);
    EXPECT_DOUBLE_EQ(level.dock.workerCount.Value(), 1.0);
}

// Attachments count per context, not per effect. Capacity starts at 4, becomes 6 through the
// playfield, ignores the repeat, and reaches 8 through the dock's own attachment. Each removal
// then takes off only its own 2.
TEST_F(EffectsSystemTest, SameEffectOnOneContextTwiceAppliesOnceButOnTwoContextsTwice) {
    Level level;
    level.Register();
    auto boost = MakeEffect({Add("packaging_capacity", 2)});

    EffectsSystem::AddEffect(boost, &level.playfield);
    EffectsSystem::AddEffect(boost, &level.playfield);
    EXPECT_DOUBLE_EQ(level.dock.capacity.Value(), 6.0);

    EffectsSystem::AddEffect(boost, &level.dock);
    EXPECT_DOUBLE_EQ(level.dock.capacity.Value(), 8.0);

    EffectsSystem::RemoveEffect(boost, &level.playfield);
    EXPECT_DOUBLE_EQ(level.dock.capacity.Value(), 6.0) << "the dock's own attachment stays";
    EffectsSystem::RemoveEffect(boost, &level.playfield); // not attached any more: nothing happens
    EXPECT_DOUBLE_EQ(level.dock.capacity.Value(), 6.0);
    EffectsSystem::RemoveEffect(boost, &level.dock);
    EXPECT_DOUBLE_EQ(level.dock.capacity.Value(), 4.0);
}

// The two modifiers are equal in key and amount, so removing by value could take both. Going from
// 6 to 5 with one modifier left shows that removal follows the effect they came from.
TEST_F(EffectsSystemTest, RemovingAnEffectLeavesAnIdenticalModifierOfAnotherEffect) {
    Level level;
    level.Register();
    auto first = MakeEffect({Add("packaging_capacity", 1)});
    auto second = MakeEffect({Add("packaging_capacity", 1)});
    EffectsSystem::AddEffect(first, &level.playfield);
    EffectsSystem::AddEffect(second, &level.playfield);
    EXPECT_DOUBLE_EQ(level.dock.capacity.Value(), 6.0);
    EffectsSystem::RemoveEffect(first, &level.playfield);
    EXPECT_DOUBLE_EQ(level.dock.capacity.Value(), 5.0);
    EXPECT_EQ(level.dock.capacity.modifiers.size(), 1u);
}

TEST_F(EffectsSystemTest, LateRegisteredHolderPicksUpEffectsAttachedBefore) {
    PlayfieldHolder playfield;
    ASSERT_TRUE(EffectsSystem::RegisterContext(&playfield, nullptr));
    // Attached to the root after the playfield was registered, so its service point never arrives
    // there. The dock registers later and collects from all its ancestors.
    auto rootEffect = MakeEffect({Add("packaging_capacity", 10), Add("service_point_count", 1)});
    auto playfieldEffect = MakeEffect({Mul("packaging_capacity", 2)});
    EffectsSystem::AddEffect(rootEffect, nullptr);
    EffectsSystem::AddEffect(playfieldEffect, &playfield);
    EXPECT_DOUBLE_EQ(playfield.servicePointCount.Value(), 0.0)
        << "a root effect reaches no holder that is already registered";

    DockHolder dock;
    ASSERT_TRUE(EffectsSystem::RegisterContext(&dock, &playfield));
    // Fixed amounts are added before multipliers apply, giving 28. The other order would give 4 *
    // 2 + 10 = 18.
    EXPECT_DOUBLE_EQ(dock.capacity.Value(), (4.0 + 10.0) * 2.0);

    const auto all = EffectsSystem::GetContext(&dock)->GetAllEffects();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], rootEffect) << "root-most ancestor first";
    EXPECT_EQ(all[1], playfieldEffect);
    // Room for one effect while two apply: the call fills what fits, from the root end, and
    // returns the number written, not the number available.
    std::array<EffectPtr, 1> one;
    EXPECT_EQ(EffectsSystem::GetContext(&dock)->GetAllEffectsNonAlloc(one), 1);
    EXPECT_EQ(one[0], rootEffect);
}

TEST_F(EffectsSystemTest, ProductHoldersTakeOnlyEffectsForTheirProduct) {
    struct Case {
        std::optional<std::string> condition;
        std::optional<std::string> productId;
        bool applies;
    };
    // The comparison is exact, including case. No condition matches only a product without an id,
    // so an empty id counts as an id and is refused.
    const std::vector<Case> cases = {
        {"apple", "apple", true},           {"apple", "pear", false},  {"apple", std::nullopt, false},
        {std::nullopt, std::nullopt, true}, {std::nullopt, "", false}, {"", "", true},
        {"Apple", "apple", false},
    };
    for (const auto& c : cases) {
        EffectsSystem::Clear(false);
        PlayfieldHolder playfield;
        ProductHolder product(c.productId, 10.0);
        ASSERT_TRUE(EffectsSystem::RegisterContext(&playfield, nullptr));
        ASSERT_TRUE(EffectsSystem::RegisterContext(&product, &playfield));
        EffectsSystem::AddEffect(
            MakeEffect({Mul("product_profit", 3), Mul("glb_price_mult", 2)}, c.condition), &playfield);
        // A match gives 10 * 3 = 30, not 60: the global price multiplier stays on the playfield
        // and is not folded into the product's own price.
        EXPECT_DOUBLE_EQ(product._productPrice.Value(), c.applies ? 30.0 : 10.0)
            << c.condition.value_or("<none>") << " vs " << c.productId.value_or("<none>");
        EXPECT_DOUBLE_EQ(playfield.priceMultiplier.Value(), 2.0) << "the condition only binds products";
    }
}

TEST_F(EffectsSystemTest, IncompatibleHolderShieldsItsDescendants) {
    PlayfieldHolder playfield;
    ProductHolder pear("pear");
    // Does not override Compatible, so it would accept the effect itself. Only the pear holder
    // above it can be what keeps the effect away.
    struct Actor : ActorStats, Kiln::EffectsSystem::IStatsHolder {
        void DescribeStats(StatTable& table) override { AddStatsTo(table); }
    } actor;
    actor.actorSpeed.UpdateBaseValue(2.0);
    ASSERT_TRUE(EffectsSystem::RegisterContext(&playfield, nullptr));
    ASSERT_TRUE(EffectsSystem::RegisterContext(&pear, &playfield));
    ASSERT_TRUE(EffectsSystem::RegisterContext(&actor, &pear));

    auto appleSpeed = MakeEffect({Mul("actorSpeed", 2)}, "apple");
    EffectsSystem::AddEffect(appleSpeed, &playfield);
    // The speed would be 4 if the spread went on past the incompatible holder.
    EXPECT_DOUBLE_EQ(actor.actorSpeed.Value(), 2.0);
    // Removal does not consult compatibility, and finds nothing to take off.
    EffectsSystem::RemoveEffect(appleSpeed, &playfield);
    EXPECT_DOUBLE_EQ(actor.actorSpeed.Value(), 2.0);
}

TEST_F(EffectsSystemTest, SetLevelMovesOnlyLevelStatsWhoseMaximumAllowsIt) {
    DockHolder dock;
    // Values exist for levels 1 and 10 only. Level 5 lies between them and gives 1 + 4 * (10 - 1)
    // / (10 - 1) = 5, a straight line between the two points.
    dock.cratePackingDuration = Kiln::EffectsSystem::LevelStat(10, {{1, 1.0}, {10, 10.0}});
    dock.upgradeCost = Kiln::EffectsSystem::LevelStat(3, {{1, 100.0}, {3, 300.0}});
    ASSERT_TRUE(EffectsSystem::RegisterContext(&dock, nullptr));

    dock.SetLevel(3);
    EXPECT_EQ(dock.upgradeCost.Level(), 3);
    // Level 5 is above the cost's maximum of 3 but within the duration's 10, so one call moves one
    // stat and leaves the other where it was.
    dock.SetLevel(5);
    EXPECT_EQ(dock.cratePackingDuration.Level(), 5);
    EXPECT_DOUBLE_EQ(dock.cratePackingDuration.Value(), 5.0);
    EXPECT_EQ(dock.upgradeCost.Level(), 3) << "maximum 3 keeps its level";
    EXPECT_DOUBLE_EQ(dock.upgradeCost.Value(), 300.0);

    DockHolder unregistered;
    unregistered.cratePackingDuration = Kiln::EffectsSystem::LevelStat(10, {{1, 1.0}});
    // Without a context there is no list of stats to go through, so the level stays at 0.
    unregistered.SetLevel(4);
    EXPECT_EQ(unregistered.cratePackingDuration.Level(), 0);
}

TEST_F(EffectsSystemTest, ClearDetachesEffectsAndOptionallyUnlinksListeners) {
    // Both rounds must remove the modifiers and empty the tree. They differ only in whether the
    // StatChanged listeners survive.
    for (const bool unlink : {true, false}) {
        EffectsSystem::Clear(false);
        Level level;
        level.Register();
        int changes = 0;
        level.dock.capacity.StatChanged.Subscribe([&](double, double) { ++changes; });
        auto playfieldEffect = MakeEffect({Add("packaging_capacity", 2)});
        // A second dock makes sure that clearing reaches every child of the playfield and not just
        // the first.
        DockHolder lateDock; // registered after the first dock
        ASSERT_TRUE(EffectsSystem::RegisterContext(&lateDock, &level.playfield));
        EffectsSystem::AddEffect(playfieldEffect, &level.playfield);
        lateDock.capacity.StatChanged.Subscribe([&](double, double) { ++changes; });

        EffectsSystem::Clear(unlink);
        EXPECT_DOUBLE_EQ(level.dock.capacity.Value(), 4.0) << "unlink " << unlink;
        EXPECT_DOUBLE_EQ(lateDock.capacity.Value(), 4.0);
        EXPECT_FALSE(EffectsSystem::IsRegistered(&level.playfield));
        EXPECT_TRUE(EffectsSystem::RootContext().subContexts.empty());
        EXPECT_TRUE(EffectsSystem::RootContext().GetSelfEffects().empty());

        // Attaching and clearing may have raised changes already, so counting starts afresh.
        // Moving both bases from 4 to 5 then gives two calls if the listeners are still linked and
        // none otherwise.
        changes = 0;
        level.dock.capacity.UpdateBaseValue(5.0);
        lateDock.capacity.UpdateBaseValue(5.0);
        EXPECT_EQ(changes, unlink ? 0 : 2) << "unlink " << unlink;

        // Effects now change nothing until the holders register again.
        EffectsSystem::AddEffect(playfieldEffect, &level.playfield);
        EXPECT_DOUBLE_EQ(level.dock.capacity.Value(), 5.0);
    }
}

TEST_F(EffectsSystemTest, RootEffectModifiersSurviveClear) {
    // Discarding stops at the root, so what a root effect put on a holder stays on that stat object.
    PlayfieldHolder playfield;
    // The root effect comes before the registration here, because a holder picks up root effects
    // only while registering.
    EffectsSystem::AddEffect(MakeEffect({Add("forklift_count", 1)}), nullptr);
    ASSERT_TRUE(EffectsSystem::RegisterContext(&playfield, nullptr));
    EXPECT_DOUBLE_EQ(playfield.forkliftEmployeeCount.Value(), 1.0);
    EffectsSystem::Clear(true);
    EXPECT_DOUBLE_EQ(playfield.forkliftEmployeeCount.Value(), 1.0);
}

TEST_F(EffectsSystemTest, RegistrationRefusalsChangeNothing) {
    engine::LogCapture log(engine.log());
    PlayfieldHolder playfield;
    DockHolder dock;
    EXPECT_FALSE(EffectsSystem::RegisterContext(&dock, &playfield)) << "parent not registered";
    EXPECT_FALSE(EffectsSystem::IsRegistered(&dock));
    ASSERT_TRUE(EffectsSystem::RegisterContext(&playfield, nullptr));
    EXPECT_FALSE(EffectsSystem::RegisterContext(&playfield, nullptr)) << "registered twice";

    // Lists two different stats under one key, which makes the whole registration fail. The
    // playfield must be left without a half-made child.
    struct DuplicateKeys : Kiln::EffectsSystem::IStatsHolder {
        Kiln::EffectsSystem::FixedStat a, b;
        void DescribeStats(StatTable& table) override {
            table.Add("same", a);
            table.Add("same", b);
        }
    } duplicate;
    EXPECT_FALSE(EffectsSystem::RegisterContext(&duplicate, &playfield));
    EXPECT_FALSE(EffectsSystem::IsRegistered(&duplicate));
    EXPECT_EQ(EffectsSystem::GetContext(&playfield)->subContexts.size(), 0u);
    // One line for each of the three refusals: missing parent, second registration and duplicate
    // key.
    EXPECT_EQ(log.Count("[EFFECT]"), 3u);
}

TEST_F(EffectsSystemTest, UnregisterWithAndWithoutChildren) {
    for (const bool keepChildren : {true, false}) {
        EffectsSystem::Clear(false);
        Level level;
        level.Register();
        // A kept child stays registered but does not move up to the root, whose child list is
        // empty either way. The second call returns false because the playfield is already gone.
        EXPECT_TRUE(EffectsSystem::Unregister(&level.playfield, keepChildren));
        EXPECT_FALSE(EffectsSystem::Unregister(&level.playfield, keepChildren));
        EXPECT_TRUE(EffectsSystem::RootContext().subContexts.empty());
        EXPECT_EQ(EffectsSystem::IsRegistered(&level.dock), keepChildren);

        // A kept child still takes effects attached to it directly.
        EffectsSystem::AddEffect(MakeEffect({Add("packaging_capacity", 1)}), &level.dock);
        EXPECT_DOUBLE_EQ(level.dock.capacity.Value(), keepChildren ? 5.0 : 4.0);
    }
}

TEST_F(EffectsSystemTest, DestroyedHolderLeavesTheTree) {
    PlayfieldHolder playfield;
    ASSERT_TRUE(EffectsSystem::RegisterContext(&playfield, nullptr));
    auto dock = std::make_unique<DockHolder>();
    // Kept only as an address to look up. After the reset there is no object behind it, so nothing
    // may read through it.
    DockHolder* raw = dock.get();
    ASSERT_TRUE(EffectsSystem::RegisterContext(raw, &playfield));
    dock.reset();
    EXPECT_FALSE(EffectsSystem::IsRegistered(raw));
    EXPECT_TRUE(EffectsSystem::GetContext(&playfield)->subContexts.empty());
    // Reaching the dead holder's stats here would be a use after free.
    EffectsSystem::AddEffect(MakeEffect({Add("packaging_capacity", 1)}), &playfield);
    // Goes through the tree once more, now with unlinking, and must not meet the dead dock either.
    EffectsSystem::Clear(true);
}

TEST_F(EffectsSystemTest, CopyOfARegisteredHolderIsNotRegistered) {
    DockHolder dock;
    ASSERT_TRUE(EffectsSystem::RegisterContext(&dock, nullptr));
    {
        // Registration belongs to the object at its address and is not copied with the stats. The
        // copy can therefore register in its own right, and the end of the block removes only the
        // copy from the tree.
        DockHolder copy = dock;
        EXPECT_FALSE(EffectsSystem::IsRegistered(&copy));
        EXPECT_TRUE(EffectsSystem::RegisterContext(&copy, nullptr));
    }
    EXPECT_TRUE(EffectsSystem::IsRegistered(&dock)) << "the copy's end does not unregister the original";
}

} // namespace
