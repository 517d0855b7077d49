#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class ShopUpgrade;
class UpgradePopup;

// One row of the upgrades popup: buys its global upgrade for money or, for a quarter of the price (the
// remote "RewardedPriceDivider"), with a rewarded advertisement. Its buttons follow the money.
class UpgradeItem : public engine::Component {
public:
    // Authored parts (found by name in the row layout at Awake).
    engine::Text* descriptionText = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Text* upgradeText = nullptr;
    engine::Text* upgradePrice = nullptr;
    engine::Text* rewardPrice = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Button* rewardedUpgradeButton = nullptr;
    std::string id;

    // Finds its parts in the row layout; the popup calls it before Init, as the row may be built under a
    // popup not shown yet.
    virtual void Bind();
    bool IsBound() const { return _bound; }
    void OnDestroy() override;

    virtual void Init(const std::shared_ptr<ShopUpgrade>& config, const std::string& icon,
                      UpgradePopup* popup);
    virtual void ButtonClicked();
    void RewardedButtonClicked();
    virtual void CheckUpgradeButtonInteractibility();
    // Stops following the money.
    void Unsubscribe();
    // Taken off the list: what was asked of it before (a rewarded purchase under way) buys nothing.
    void Retire() { ++_shownTimes; }

protected:
    double RewardedPrice() const;
    void Claim(double price);

    std::shared_ptr<ShopUpgrade> _config;
    UpgradePopup* _popup = nullptr;
    std::uint64_t _moneyToken = 0;
    bool _bound = false;
    std::uint64_t _shownTimes = 0; // one more at each Init and Retire
};
