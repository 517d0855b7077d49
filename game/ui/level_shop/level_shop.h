#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "game/economy/boosters/booster_data.h"

class BoosterUpgrade;
class ShopUpgrade;
namespace Kiln::EffectsSystem {
class IStatsHolder;
} // namespace Kiln::EffectsSystem

// What the HUD's popups ask of the running level: claiming global upgrades, the boosters'
// operations and deliveries bought from the outsource offer. The packaging playfield answers through
// PlayfieldLevelShop once a level runs; before that, the stand-by refuses every purchase (logged).
class ILevelShop {
public:
    using BoosterEvent =
        engine::Event<const BoosterDataPtr&, const BoosterUpgrade*, Kiln::EffectsSystem::IStatsHolder*>;

    virtual ~ILevelShop() = default;
    // Pays nothing: the caller has paid.
    virtual void ClaimShopUpgrade(const ShopUpgrade& upgrade) = 0;
    // Starts or extends the booster; null when there is no level to run it on.
    virtual BoosterDataPtr StartBooster(const std::shared_ptr<BoosterUpgrade>& booster,
                                        std::int32_t index) = 0;
    virtual BoosterDataPtr GetActiveBoosterData(const std::string& id) const = 0;
    virtual std::shared_ptr<BoosterUpgrade> GlobalPriceBooster() const = 0;
    // True when no level milestone is left.
    virtual bool IncrementDeliveryCount(std::int32_t count) = 0;
    // Null when no level runs.
    virtual BoosterEvent* BoosterApplied() = 0;
    virtual BoosterEvent* BoosterFinished() = 0;
};

struct LevelShop {
    // Null restores the stand-by.
    static void Install(ILevelShop* shop);
    static ILevelShop& Get();
};
