// The bots and the playfield's offers in a headless run: the HUD player claims what is free and, only when
// it watches ads, what asks for a video; the truck bot takes every claimed mascot to a dock; the counts
// reach the level's tally.
#include <gtest/gtest.h>

#include "game/level/offers/offer_tally.h"
#include "game/sim/simulation.h"

namespace {

OfferCounts RunLevel(int level, double minutes, bool ads) {
    SimulationConfig config;
    config.level = level;
    config.seed = 3;
    config.frames = static_cast<std::int64_t>(minutes * 60.0 * 60.0);
    config.ads = ads;
    Simulation sim(std::move(config));
    EXPECT_TRUE(sim.Start()) << sim.error();
    sim.Run();
    const auto& byLevel = OfferTally::ByLevel();
    const auto it = byLevel.find(level - 1);
    return it == byLevel.end() ? OfferCounts{} : it->second;
}

TEST(SimOffers, WithoutAdsOnlyTheFreeClaimsAreTakenAndEveryClaimedMascotBoostsADock) {
    const OfferCounts c = RunLevel(3, 12.0, false);
    EXPECT_GE(c.mascotsShown, 3);
    EXPECT_EQ(c.mascotsClaimed, 1) << "only the first mascot is free";
    EXPECT_EQ(c.mascotsBoosted, c.mascotsClaimed) << "a claimed mascot was left standing";
    EXPECT_EQ(c.assistantHires, 1) << "only the first hire is free";
    EXPECT_GT(c.trucksParked, 0);
    EXPECT_GT(c.moneyBagsDropped, 0);
    EXPECT_EQ(c.moneyBagsCollected, 0) << "a bag is only paid for a video";
    EXPECT_EQ(c.moneyBagMoney, 0.0);
}

TEST(SimOffers, WatchingAdsEveryOfferIsTakenAndBagsPay) {
    const OfferCounts c = RunLevel(3, 12.0, true);
    EXPECT_GE(c.mascotsClaimed, 3);
    // The newest mascot may still be on its way when the run ends.
    EXPECT_GE(c.mascotsBoosted, c.mascotsClaimed - 1);
    EXPECT_GT(c.assistantHires, 1);
    EXPECT_GT(c.moneyBagsCollected, 0);
    EXPECT_GT(c.moneyBagMoney, 0.0);
    // Every bag was collected or went away, but one that may still wait at the end.
    const std::int64_t waiting = c.moneyBagsDropped - c.moneyBagsCollected - c.moneyBagsExpired;
    EXPECT_GE(waiting, 0);
    EXPECT_LE(waiting, 1);
}

TEST(SimOffers, TheFirstCitiesShowNoMascot) {
    for (const int level : {1, 2}) {
        const OfferCounts c = RunLevel(level, 6.0, true);
        EXPECT_EQ(c.mascotsShown, 0) << "level " << level;
        EXPECT_GT(c.assistantHires, 0) << "level " << level << ": the assistant was not hired";
    }
}

TEST(SimOffers, IdlingTheAssistantAloneKeepsTheFirstCityEarning) {
    SimulationConfig config;
    config.level = 1;
    config.seed = 1;
    config.frames = 16 * 60 * 60;
    config.ads = true; // after the free hire the assistant asks for a video
    config.idleFromSeconds = 8.0 * 60.0;
    Simulation sim(std::move(config));
    ASSERT_TRUE(sim.Start()) << sim.error();
    while (!sim.idleSince() && !sim.done())
        sim.StepFrame();
    ASSERT_TRUE(sim.idleSince()) << "the bots never stopped";
    const std::int64_t drags = sim.bot().dragsStarted();
    sim.Run();
    EXPECT_EQ(sim.bot().dragsStarted(), drags) << "a truck was dragged while idling";
    EXPECT_GT(sim.idleIncomePerMinute(), 50.0);
}

} // namespace
