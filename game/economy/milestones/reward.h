#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace Kiln::Idle::Milestones {

// Something a milestone hands out. For level milestones the first reward's amount is money.
class Reward {
public:
    Reward() = default;
    Reward(std::string rewardType, float amount) : _rewardType(std::move(rewardType)), _amount(amount) {}

    const std::string& RewardType() const { return _rewardType; }
    float Amount() const { return _amount; }

    // {"_rewardType", "_amount"}
    void ToJson(nlohmann::ordered_json& out) const;
    void FromJson(const nlohmann::ordered_json& in, const std::string& where);

private:
    std::string _rewardType;
    float _amount = 0.0f;
};

} // namespace Kiln::Idle::Milestones
