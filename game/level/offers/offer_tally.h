#pragma once
#include <cstdint>
#include <map>

// What the playfield's offers did, level by level (the level number as the game counts it, 0 for the
// first city), for the simulator's summary and report. Counted where each thing happens; a new engine
// starts from zero.
struct OfferCounts {
    std::int64_t mascotsShown = 0;
    std::int64_t mascotsClaimed = 0;
    std::int64_t mascotsBoosted = 0; // reached a dock and started their boost
    std::int64_t assistantHires = 0;
    std::int64_t trucksParked = 0; // sent to a dock by the hired assistant
    std::int64_t moneyBagsDropped = 0;
    std::int64_t moneyBagsCollected = 0;
    std::int64_t moneyBagsExpired = 0; // gone untapped
    double moneyBagMoney = 0.0;        // what collected bags paid
};

struct OfferTally {
    // The counts of the level in play.
    static OfferCounts& Current();
    static const std::map<int, OfferCounts>& ByLevel();
};
