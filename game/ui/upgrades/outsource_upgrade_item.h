#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class Button;
class Text;
} // namespace engine
namespace Kiln::Idle::Milestones {
class MilestoneEntry;
} // namespace Kiln::Idle::Milestones

// The offer under the upgrades list (from the second level on): ten deliveries for money, 10% dearer
// after every purchase while the scene lasts, until the deliveries reach the last level milestone.
class OutsourceUpgradeItem : public engine::Component {
public:
    static constexpr std::int32_t DeliveriesPerPurchase = 10;

    double initialPrice = 0.0;
    float priceMultiplier = 1.0f;
    engine::Button* buyButton = nullptr;
    engine::Text* priceText = nullptr;

    // Finds its parts; called by its popup when it is added.
    void Bind();
    void OnDestroy() override;

    void Init();
    void Show();
    void Hide();
    void Refresh();
    void OnClicked();
    double Price() const { return initialPrice * static_cast<double>(priceMultiplier); }
    bool Buyable() const;

private:
    int _lastMilestoneLevel = 0;
    std::uint64_t _moneyToken = 0;
};
