#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/economy/boosters/booster_data.h"

class BoosterUpgrade;
class ShopUpgrade;

// What the HUD's popups ask of the running level: claiming global upgrades, the boosters'
// operations and deliveries bought from the outsource offer. The running level's packaging playfield
// answers unless another shop is installed; with no level in place every purchase is refused (logged).
class ILevelShop {
public:
    virtual ~ILevelShop() = default;
    // Pays nothing: the caller has paid.
    virtual void ClaimShopUpgrade(const ShopUpgrade& upgrade) = 0;
    // Starts or extends the booster; null when there is no level to run it on.
    virtual BoosterDataPtr StartBooster(const std::shared_ptr<BoosterUpgrade>& booster,
                                        std::int32_t index) = 0;
    virtual BoosterDataPtr GetActiveBoosterData(const std::string& id) const = 0;
    virtual std::shared_ptr<BoosterUpgrade> GlobalPriceBooster() const = 0;
    // The running income boost's end (its endTimestamp), empty when none runs: what the HUD watches at
    // every frame, so a shop may answer it in one look.
    virtual std::optional<std::int64_t> GlobalBoostEnd() const;
    // True when no level milestone is left.
    virtual bool IncrementDeliveryCount(std::int32_t count) = 0;
};

struct LevelShop {
    // Null restores the packaging playfield's shop.
    static void Install(ILevelShop* shop);
    static ILevelShop& Get();
};
