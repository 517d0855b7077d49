#pragma once
#include "engine/core/ref.h"
#include "game/ui/offers/offer_popup.h"

class ParkingAssistant;

// Opens on a tapped parking assistant: hired free the first time and after that through the rewarded
// video "parking_assistant_playfield"; a refusal lets it sleep.
class ParkingAssistantPopup : public OfferPopup {
public:
    static constexpr const char* TemplateName = "ParkingAssistantPopup";

    engine::Ref<ParkingAssistant> parkingAssistant; // empty once it is gone: a claim then does nothing

    void ShowPopup(ParkingAssistant* assistant);
    void RefreshUI();
    void ClaimRewardedButtonClicked() override;
    void ClaimNothanksClicked() override;
};
