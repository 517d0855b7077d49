#pragma once
#include "engine/core/ref.h"
#include "game/ui/offers/offer_popup.h"

namespace engine {
class Text;
} // namespace engine
class MoneyBag;

// Opens on a tapped money bag: its money is paid after the rewarded video "moneybag_reward", also when
// the video fails; a refusal throws the bag away unpaid.
class MoneyBagPopup : public OfferPopup {
public:
    static constexpr const char* TemplateName = "MoneyBagPopup";

    engine::Text* moneyText = nullptr;
    engine::Ref<MoneyBag> moneyBag; // empty once it is gone: a claim then pays nothing

    void Bind();
    void ShowPopup(MoneyBag* bag);
    void RefreshUI();
    void ClaimRewardedButtonClicked() override;
    void ClaimNothanksClicked() override;
};
