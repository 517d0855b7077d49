/*
 * Offers a tapped mascot's product boost, free or through a video. ShowPopup stores the mascot and
 * product, RefreshUI picks the claim's look and moves the mascot to its Popup state, and ShowOffer
 * opens the panel. A claim activates the mascot and a refusal declines it; either way the popup
 * closes.
 */
#include "game/ui/offers/movable_booster_popup.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/level/offers/mascot.h"
#include "game/level/offers/offer_keys.h"
#include "game/products/product_definition_qz.h"
#include "game/ui/hud/hud_sounds.h"
#include "game/ui/hud/hud_tutorial.h"
#include "game/ui/widgets/ui_find.h"

namespace {

// Used for the log line only; a value outside the enumerators falls through the switch and gives
// "?".
const char* StateName(MascotState state) {
    switch (state) {
    case MascotState::Free:
        return "Free";
    case MascotState::Rewarded:
        return "Rewarded";
    case MascotState::Popup:
        return "Popup";
    case MascotState::ReadyToRun:
        return "ReadyToRun";
    case MascotState::Running:
        return "Running";
    case MascotState::Boosting:
        return "Boosting";
    }
    return "?";
}

} // namespace

void MovableBoosterPopup::Bind() {
    OfferPopup::Bind();
    productIconImage = ui_find::Get<engine::Image>(gameObject(), "Inside/ProductIcon");
}

void MovableBoosterPopup::ShowPopup(Mascot* shown, const ProductDefinitionQZ* boosted) {
    mascot = shown;
    product = boosted;
    RefreshUI();
    ShowOffer();
}

void MovableBoosterPopup::RefreshUI() {
    // Without a product the sprite name is cleared, so the icon of an earlier offer does not
    // linger.
    if (productIconImage) productIconImage->sprite = product ? product->icon : std::string();
    Mascot* shown = mascot.get();
    if (!shown) return;
    engine::Engine::Current().log().Info("MascotState {0}", StateName(shown->state()));
    // Must come before SetState: once the mascot is in Popup, its Rewarded state can no longer be
    // read from it.
    ShowClaimLook(shown->state() == MascotState::Rewarded);
    shown->SetState(MascotState::Popup);
}

void MovableBoosterPopup::ClaimRewardedButtonClicked() {
    if (!Answerable()) return;
    HudSounds::Play(HudSounds::Click);
    engine::Ref<Mascot> claimed = mascot;
    if (!claimed) {
        HidePopup(); // the mascot went away meanwhile: nothing left to claim
        return;
    }
    // The saved flag decides between free and video here, not the mascot's state, which is Popup
    // by now.
    if (!HudTutorial::Evaluate(OfferKeys::MovableFreeGiven)) {
        claimed->Activate(); // records the free claim
        HidePopup();
        return;
    }
    // The callback keeps its own Ref to the mascot, which may disappear while the video plays; the
    // popup then still closes.
    ClaimAfterVideo("mascot_playfield", [this, claimed] {
        if (claimed) claimed->Activate(); // whatever the video reported
        HidePopup();
    });
}

void MovableBoosterPopup::ClaimNothanksClicked() {
    if (!Answerable()) return;
    if (Mascot* refused = mascot.get()) refused->Decline();
    HidePopup();
}
