#pragma once
#include "engine/core/ref.h"
#include "game/level/offers/offer_popups.h"

class MovableBoosterPopup;
class MoneyBagPopup;
class ParkingAssistantPopup;

// The HUD's popups for the playfield's offers, as the level reaches them through OfferPopups. A popup
// left out of the HUD's layout opens nothing.
class HudOfferPopups final : public IOfferPopups {
public:
    HudOfferPopups(MovableBoosterPopup* mascot, ParkingAssistantPopup* assistant, MoneyBagPopup* bag);

    void ShowMascotPopup(Mascot* mascot, const ProductDefinitionQZ* product) override;
    void ShowParkingAssistantPopup(ParkingAssistant* assistant) override;
    void ShowMoneyBagPopup(MoneyBag* bag) override;

private:
    engine::Ref<MovableBoosterPopup> _mascot;
    engine::Ref<ParkingAssistantPopup> _assistant;
    engine::Ref<MoneyBagPopup> _bag;
};
