/*
 * Routes the level's offer requests to the HUD's matching popup, each held through a Ref and
 * tested at the call, so a request without its popup is dropped.
 */
#include "game/ui/offers/hud_offer_popups.h"

#include "game/ui/offers/money_bag_popup.h"
#include "game/ui/offers/movable_booster_popup.h"
#include "game/ui/offers/parking_assistant_popup.h"

HudOfferPopups::HudOfferPopups(MovableBoosterPopup* mascot, ParkingAssistantPopup* assistant,
                               MoneyBagPopup* bag)
    : _mascot(mascot), _assistant(assistant), _bag(bag) {}

void HudOfferPopups::ShowMascotPopup(Mascot* mascot, const ProductDefinitionQZ* product) {
    // The product goes along with the mascot because the popup shows the icon of what is boosted.
    if (_mascot) _mascot->ShowPopup(mascot, product);
}

void HudOfferPopups::ShowParkingAssistantPopup(ParkingAssistant* assistant) {
    if (_assistant) _assistant->ShowPopup(assistant);
}

void HudOfferPopups::ShowMoneyBagPopup(MoneyBag* bag) {
    if (_bag) _bag->ShowPopup(bag);
}
