#pragma once
#include "engine/core/ref.h"
#include "game/ui/offers/offer_popup.h"

namespace engine {
class Image;
} // namespace engine
class Mascot;
class ProductDefinitionQZ;

// Opens on a tapped mascot: the product it boosts, claimed free the first time and after that through
// the rewarded video "mascot_playfield"; a refusal sends the mascot away.
class MovableBoosterPopup : public OfferPopup {
public:
    static constexpr const char* TemplateName = "MovableBoosterPopup";

    engine::Image* productIconImage = nullptr;
    engine::Ref<Mascot> mascot; // empty once the mascot is gone: a claim then does nothing
    const ProductDefinitionQZ* product = nullptr;

    void Bind();
    void ShowPopup(Mascot* shown, const ProductDefinitionQZ* boosted);
    // The claim's look from the mascot's state; the mascot then waits in its popup state.
    void RefreshUI();
    void ClaimRewardedButtonClicked() override;
    void ClaimNothanksClicked() override;
};
