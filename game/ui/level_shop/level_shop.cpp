#include "game/ui/level_shop/level_shop.h"

#include "engine/core/engine.h"
#include "engine/core/static_resets.h"

namespace {

class NoLevelShop final : public ILevelShop {
public:
    void ClaimShopUpgrade(const ShopUpgrade&) override { Refuse("upgrade claim"); }
    BoosterDataPtr StartBooster(const std::shared_ptr<BoosterUpgrade>&, std::int32_t) override {
        Refuse("booster start");
        return nullptr;
    }
    BoosterDataPtr GetActiveBoosterData(const std::string&) const override { return nullptr; }
    std::shared_ptr<BoosterUpgrade> GlobalPriceBooster() const override { return nullptr; }
    bool IncrementDeliveryCount(std::int32_t) override {
        Refuse("delivery purchase");
        return false;
    }
    BoosterEvent* BoosterApplied() override { return nullptr; }
    BoosterEvent* BoosterFinished() override { return nullptr; }

private:
    static void Refuse(const char* what) {
        engine::Engine::Current().log().Warning("[LEVEL] No level is running; the {0} is dropped.", what);
    }
};

NoLevelShop standBy;
ILevelShop* installed = nullptr;
const bool levelShopResetRegistered = (engine::RegisterStaticReset([] { installed = nullptr; }), true);

} // namespace

void LevelShop::Install(ILevelShop* shop) {
    installed = shop;
}
ILevelShop& LevelShop::Get() {
    return installed ? *installed : standBy;
}
