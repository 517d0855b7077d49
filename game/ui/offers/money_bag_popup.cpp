/*
 * Offers a tapped money bag's money in return for a video. ShowPopup remembers the bag, refreshes
 * the text and opens the panel; a claim pays, updates the offer tally and destroys the bag, while
 * a refusal only destroys it.
 */
#include "game/ui/offers/money_bag_popup.h"

#include <glm/vec3.hpp>

#include "engine/ui/text.h"
#include "game/level/offers/money_bag.h"
#include "game/level/offers/offer_tally.h"
#include "game/level/playfield_sounds.h"
#include "game/level/sound_clips.h"
#include "game/state/game_manager.h"
#include "game/state/lazy.h"
#include "game/ui/hud/hud_sounds.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/widgets/ui_find.h"

void MoneyBagPopup::Bind() {
    OfferPopup::Bind();
    moneyText = ui_find::Get<engine::Text>(gameObject(), "Inside/Money");
}

void MoneyBagPopup::ShowPopup(MoneyBag* bag) {
    moneyBag = bag;
    RefreshUI();
    ShowOffer();
}

void MoneyBagPopup::RefreshUI() {
    ShowClaimLook(true); // the bag is always paid through a video
    // With the bag already gone, the text keeps its former amount.
    if (MoneyBag* shown = moneyBag.get())
        if (moneyText) moneyText->text = MainHud::ShortMoney(shown->money);
}

void MoneyBagPopup::ClaimRewardedButtonClicked() {
    if (!Answerable()) return;
    HudSounds::Play(HudSounds::Click);
    // The callback holds its own Ref, so showing the popup for another bag in the meantime does
    // not change which one is paid.
    engine::Ref<MoneyBag> claimed = moneyBag;
    if (!claimed) {
        HidePopup();
        return;
    }
    // Capturing this is enough here: ClaimAfterVideo runs the callback only while the popup still
    // exists.
    ClaimAfterVideo("moneybag_reward", [this, claimed] {
        if (MoneyBag* bag = claimed.get()) { // paid whatever the video reported
            if (GameManager* manager = Lazy::gameManager.get())
                manager->EarnCurrency(bag->money, glm::vec3(0.0f), false, true);
            OfferCounts& counts = OfferTally::Current();
            ++counts.moneyBagsCollected;
            counts.moneyBagMoney += bag->money;
            PlayfieldSounds::PlayOneShot(SoundClips::CoinsPaid);
            // Destroyed last, since the payment and the tally both read its money.
            bag->Destroy();
        }
        HidePopup();
    });
}

void MoneyBagPopup::ClaimNothanksClicked() {
    if (!Answerable()) return;
    if (MoneyBag* refused = moneyBag.get()) refused->Destroy();
    HidePopup();
}
