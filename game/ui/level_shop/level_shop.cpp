/*
 * Answers the HUD's shop requests through a replaceable ILevelShop. LevelShop::Get() gives the
 * installed shop or else the default one, which looks up the packaging playfield on each call,
 * forwards to it and keeps no level state of its own. Without a playfield, requests that change
 * something are logged and dropped, while queries just come back empty.
 */
#include "game/ui/level_shop/level_shop.h"

#include "engine/core/engine.h"
#include "engine/core/static_resets.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/level/packaging_playfield.h"
#include "game/state/lazy.h"

namespace {

// The running level's packaging playfield answers; with no level in place every purchase is refused
// (logged), so nothing is paid for that does not happen.
class PlayfieldLevelShop final : public ILevelShop {
public:
    void ClaimShopUpgrade(const ShopUpgrade& upgrade) override {
        if (auto* playfield = Playfield("upgrade claim")) playfield->ClaimShopUpgrade(upgrade);
    }
    BoosterDataPtr StartBooster(const std::shared_ptr<BoosterUpgrade>& booster, std::int32_t index) override {
        auto* playfield = Playfield("booster start");
        return playfield && booster ? playfield->StartBooster(booster, index) : nullptr;
    }
    // Looks the playfield up directly and not through Playfield(), so asking between levels logs
    // no warning.
    BoosterDataPtr GetActiveBoosterData(const std::string& id) const override {
        auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
        return playfield ? playfield->GetActiveBoosterData(id) : nullptr;
    }
    std::shared_ptr<BoosterUpgrade> GlobalPriceBooster() const override {
        auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
        return playfield ? playfield->GlobalPriceBooster() : nullptr;
    }
    // Gives the same answer as the base version with one playfield lookup instead of two.
    std::optional<std::int64_t> GlobalBoostEnd() const override {
        auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
        const BoosterUpgrade* booster = playfield ? playfield->GlobalPriceBooster().get() : nullptr;
        const BoosterDataPtr data = booster ? playfield->GetActiveBoosterData(booster->Id()) : nullptr;
        return data ? std::optional(data->endTimestamp) : std::nullopt;
    }
    bool IncrementDeliveryCount(std::int32_t count) override {
        auto* playfield = Playfield("delivery purchase");
        return playfield && playfield->IncrementDeliveryCount(count);
    }

private:
    // `what` is the phrase that names the dropped request in the warning.
    static PackagingPlayfield* Playfield(const char* what) {
        auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
        if (!playfield)
            engine::Engine::Current().log().Warning("[LEVEL] No level is running; the {0} is dropped.", what);
        return playfield;
    }
};

PlayfieldLevelShop playfieldLevelShop;
// Not owned: whoever installs a shop must keep it alive until it is replaced or reset.
ILevelShop* installedShop = nullptr;
const bool shopResetRegistered = (engine::RegisterStaticReset([] { installedShop = nullptr; }), true);

} // namespace

// The default for other shops, built from their own two queries; no booster or no running data
// gives an empty result.
std::optional<std::int64_t> ILevelShop::GlobalBoostEnd() const {
    const auto booster = GlobalPriceBooster();
    const BoosterDataPtr data = booster ? GetActiveBoosterData(booster->Id()) : nullptr;
    return data ? std::optional(data->endTimestamp) : std::nullopt;
}

void LevelShop::Install(ILevelShop* shop) {
    installedShop = shop;
}
// The choice is made at each call, so a reference kept from earlier doesn't follow a later
// Install().
ILevelShop& LevelShop::Get() {
    return installedShop ? *installedShop : playfieldLevelShop;
}
