#pragma once
#include "engine/routines/routine.h"
#include "game/economy/boosters/booster_data.h"
#include "game/ui/upgrades/upgrade_item.h"

class BoosterUpgrade;

// One booster row: idle (its price shown, buys the booster) or counting down on real time while the
// booster runs (button off); it turns back into a buy row when the booster ends.
class BoosterItem : public UpgradeItem {
public:
    engine::Image* _fillImage = nullptr; // optional
    engine::Image* _priceIcon = nullptr;
    std::string _rewardedSprite = "UI/RewardedIcon";
    std::string _moneySprite = "UI/CoinIcon";

    void Bind() override;
    void OnEnable() override;
    void Init(const std::shared_ptr<ShopUpgrade>& config, const std::string& icon,
              UpgradePopup* popup) override;
    void ButtonClicked() override;
    void CheckUpgradeButtonInteractibility() override {} // a booster row doesn't follow the money
    void ActivateBooster();
    bool CountingDown() const { return _timerRoutine.running(); }

private:
    void RestartCountdown();
    engine::Routine StartTime();

    std::shared_ptr<BoosterUpgrade> _boosterConfig;
    BoosterDataPtr _activeData;
    engine::RoutineHandle _timerRoutine;
};
