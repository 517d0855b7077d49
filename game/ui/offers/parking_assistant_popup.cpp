/*
 * Offers a tapped parking assistant, free or through a video. ShowPopup stores the assistant, sets
 * the claim's look from its state and opens the panel. The free hire is tracked by a saved flag,
 * which the claim both tests and sets.
 */
#include "game/ui/offers/parking_assistant_popup.h"

#include "game/level/offers/offer_keys.h"
#include "game/level/offers/parking_assistant.h"
#include "game/ui/hud/hud_sounds.h"
#include "game/ui/hud/hud_tutorial.h"

void ParkingAssistantPopup::ShowPopup(ParkingAssistant* assistant) {
    parkingAssistant = assistant;
    RefreshUI();
    ShowOffer();
}

void ParkingAssistantPopup::RefreshUI() {
    if (ParkingAssistant* shown = parkingAssistant.get())
        ShowClaimLook(shown->state() == ParkingAssistantState::Rewarded);
}

void ParkingAssistantPopup::ClaimRewardedButtonClicked() {
    if (!Answerable()) return;
    HudSounds::Play(HudSounds::Click);
    // A separate Ref for the callback, so the assistant hired is the one on show when the button
    // was pressed.
    engine::Ref<ParkingAssistant> hired = parkingAssistant;
    if (!hired) {
        HidePopup();
        return;
    }
    if (!HudTutorial::Evaluate(OfferKeys::ParkingFreeGiven)) {
        // Written before Activate, so the next claim already takes the video path.
        HudTutorial::SetData(OfferKeys::ParkingFreeGiven, true); // the free hire is used now
        hired->Activate();
        HidePopup();
        return;
    }
    ClaimAfterVideo("parking_assistant_playfield", [this, hired] {
        // The assistant may be gone when the video ends; nothing is hired then, but the popup
        // still closes.
        if (hired) hired->Activate(); // whatever the video reported
        HidePopup();
    });
}

void ParkingAssistantPopup::ClaimNothanksClicked() {
    if (!Answerable()) return;
    if (ParkingAssistant* declined = parkingAssistant.get()) declined->NothanksClicked();
    HidePopup();
}
