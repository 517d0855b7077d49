/*
 * Keeps the one popup handler that tapped offers call. Until another is installed, a built-in one
 * answers by writing a log line.
 */
#include "game/level/offers/offer_popups.h"

#include "engine/core/engine.h"

namespace {

class NoOfferPopups final : public IOfferPopups {
public:
    void ShowMascotPopup(Mascot*, const ProductDefinitionQZ*) override { Say("mascot"); }
    void ShowParkingAssistantPopup(ParkingAssistant*) override { Say("parking assistant"); }
    void ShowMoneyBagPopup(MoneyBag*) override { Say("money bag"); }

private:
    static void Say(const char* what) {
        engine::Engine::Current().log().Info("[BOOSTER] no offer popups in this build; the {0} opens nothing",
                                             what);
    }
};

NoOfferPopups gNoOfferPopups;
IOfferPopups* gOfferPopups = &gNoOfferPopups;

} // namespace

void OfferPopups::Install(IOfferPopups* popups) {
    // The pointer is never null, so Get needs no check. The handler is not owned: it must outlive
    // its use or be replaced by Install(nullptr) first.
    gOfferPopups = popups ? popups : &gNoOfferPopups;
}

IOfferPopups& OfferPopups::Get() {
    return *gOfferPopups;
}

bool OfferPopups::Installed() {
    return gOfferPopups != &gNoOfferPopups;
}
