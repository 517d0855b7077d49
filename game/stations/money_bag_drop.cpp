/*
 * Keeps the single drop object that docks reach through Get(), starting with a fallback that only
 * writes a log line, so a caller needs no null test.
 */
#include "game/stations/money_bag_drop.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/stations/grid_object_truck_supply.h"
#include "services/core/kiln_core.h"

namespace {

class NoMoneyBags final : public IMoneyBagDrop {
public:
    void Drop(GridObjectTruckSupply& dock, double money) override {
        engine::Engine::Current().log().Info(
            "Money bag of {0} at {1} not dropped: no money bags in this build", money,
            dock.gameObject()->name());
    }
};

NoMoneyBags gNoMoneyBags;
IMoneyBagDrop* gMoneyBagDrop = &gNoMoneyBags;

} // namespace

int MoneyBagDrop::TruckCount() {
    return Kiln::Core::KilnCore::RemoteConfigManager().GetInt(TruckCountKey, DefaultTruckCount);
}

void MoneyBagDrop::Install(IMoneyBagDrop* drop) {
    // The pointer is stored without taking ownership, so an installed object must stay alive until
    // Install is called with another one or with null.
    gMoneyBagDrop = drop ? drop : &gNoMoneyBags;
}

IMoneyBagDrop& MoneyBagDrop::Get() {
    return *gMoneyBagDrop;
}

bool MoneyBagDrop::Installed() {
    return gMoneyBagDrop != &gNoMoneyBags;
}
