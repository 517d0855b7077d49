#pragma once

class Mascot;
class ParkingAssistant;
class MoneyBag;
class ProductDefinitionQZ;

// What a tapped offer opens. The HUD installs its popups; until then a stand-in opens nothing (the
// start-up's seam check reports it by name when left empty in the running game).
class IOfferPopups {
public:
    virtual ~IOfferPopups() = default;
    virtual void ShowMascotPopup(Mascot* mascot, const ProductDefinitionQZ* product) = 0;
    virtual void ShowParkingAssistantPopup(ParkingAssistant* assistant) = 0;
    virtual void ShowMoneyBagPopup(MoneyBag* bag) = 0;
};

struct OfferPopups {
    // Null restores the stand-in.
    static void Install(IOfferPopups* popups);
    static IOfferPopups& Get();
    static bool Installed();
};
