#pragma once
#include "engine/core/event.h"
#include "game/stations/money_bag_drop.h"

class MoneyBag;

// The docks' money bags in a level: the bag template is made at the dock's start point, jumps to its
// resting point in 0.5 s and waits there with its share of the recent income.
class LevelMoneyBags final : public IMoneyBagDrop {
public:
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kJumpPower = 1.0f;

    // Raised for each bag dropped, after its Init (counters and the front end listen).
    engine::Event<MoneyBag&> Dropped;

    void Drop(GridObjectTruckSupply& dock, double money) override;
    static LevelMoneyBags& Instance();
};
