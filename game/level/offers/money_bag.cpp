/*
 * Gives a dropped bag a limited life: Init sets its worth and starts the expiry, and a tap or
 * Destroy stops it. Once tapped, the bag has no timer left, so whoever answers the popup must end
 * it through Destroy.
 */
#include "game/level/offers/money_bag.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/level/offers/offer_popups.h"
#include "game/level/offers/offer_tally.h"

void MoneyBag::Init(double money_) {
    money = money_;
    if (moneyBagRoutine.running()) StopRoutine(moneyBagRoutine);
    moneyBagRoutine = StartRoutine(ExpiryRoutine());
}

engine::Routine MoneyBag::ExpiryRoutine() {
    co_await engine::WaitForSeconds(kExpirySeconds);
    // Cleared first, so the Destroy below finds no running handle and does not stop the routine it
    // is called from.
    moneyBagRoutine = {};
    expired = true;
    ++OfferTally::Current().moneyBagsExpired;
    Destroy();
}

void MoneyBag::Clicked() {
    // From the tap on, the bag waits for its popup's answer, however long that takes.
    if (moneyBagRoutine.running()) StopRoutine(moneyBagRoutine);
    moneyBagRoutine = {};
    tapped = true;
    OfferPopups::Get().ShowMoneyBagPopup(this);
}

void MoneyBag::Destroy() {
    if (moneyBagRoutine.running()) StopRoutine(moneyBagRoutine);
    moneyBagRoutine = {};
    if (gameObject() && !gameObject()->destroyPending()) engine::Engine::Current().Destroy(gameObject());
}

void MoneyBag::OnDestroy() {
    engine::Tweens::Kill(transform());
}
