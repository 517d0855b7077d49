/*
 * Carries the shared flow of the offer popups. Bind connects the buttons to the two virtual
 * handlers, so each derived popup decides what claiming and refusing do. ClaimAfterVideo locks
 * both buttons, asks for the video and hands control back through a callback, with
 * _waitingForVideo as the shared lock that Answerable reads.
 */
#include "game/ui/offers/offer_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/presentation/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ads/hud_ads.h"
#include "game/ui/hud/hud_sounds.h"
#include "game/ui/widgets/ui_find.h"

void OfferPopup::Bind() {
    openSound = HudSounds::MenuOpen;
    engine::GameObject* root = gameObject();
    insideRect = ui_find::Get<engine::RectTransform>(root, "Inside");
    claimButton = ui_find::Get<engine::Button>(root, "Inside/ClaimButton");
    refuseButton = ui_find::Get<engine::Button>(root, "Inside/RefuseButton");
    claimText = ui_find::Get<engine::Text>(root, "Inside/ClaimButton/Label");
    // Looked up as optional, so a layout may do without the mark; ShowClaimLook tests for it.
    rewardedImage = ui_find::Optional(root, "Inside/ClaimButton/RewardedIcon");
    if (claimButton) claimButton->onClick.Subscribe([this] { ClaimRewardedButtonClicked(); });
    if (refuseButton) refuseButton->onClick.Subscribe([this] { ClaimNothanksClicked(); });
}

void OfferPopup::ShowOffer() {
    engine::GetHaptics().LightImpact();
    // Undoes the greying left by an earlier video claim, unless that video is still pending.
    SetButtonsInteractable(!_waitingForVideo);
    OpenPanel();
}

void OfferPopup::ShowClaimLook(bool rewarded) {
    if (rewardedImage) rewardedImage->SetActive(rewarded);
    if (claimText) claimText->text = rewarded ? "CLAIM" : "FREE";
}

void OfferPopup::ClaimAfterVideo(const std::string& placement, std::function<void()> then) {
    // Set before the request, so a callback that ran at once would still end with the flag
    // cleared.
    _waitingForVideo = true;
    SetButtonsInteractable(false);
    engine::Ref<OfferPopup> self(this);
    HudAds::Get().ShowRewarded(placement, [self, then = std::move(then)](bool) {
        // This test is what lets derived popups capture a plain this in `then`.
        if (!self) return;
        self->_waitingForVideo = false;
        if (then) then();
    });
}

void OfferPopup::SetButtonsInteractable(bool interactable) {
    if (claimButton) claimButton->interactable = interactable;
    if (refuseButton) refuseButton->interactable = interactable;
}

void OfferPopup::HidePopup() {
    ClosePanel();
}
