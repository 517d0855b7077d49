#pragma once
#include "engine/routines/routine.h"
#include "game/level/input/playfield_clickable.h"

// A money bag a dock drops beside itself: worth a share of the recent income, it waits 30 s for a tap
// and then disappears unpaid. A tap opens its popup, and from then on the bag stays until the popup
// ends it.
class MoneyBag : public PlayfieldClickable {
public:
    static constexpr const char* Layer = "PlayfieldBooster";
    static constexpr const char* Tag = "MoneyBag";
    static constexpr double kExpirySeconds = 30.0;

    double money = 1000.0; // replaced by Init
    bool tapped = false;   // its popup has opened
    bool expired = false;  // left untapped until it went

    void Init(double money);
    void Clicked() override;
    // Stops the expiry and destroys the bag's object.
    void Destroy();
    bool Waiting() const { return moneyBagRoutine.running(); }
    void OnDestroy() override;

private:
    engine::Routine ExpiryRoutine();
    engine::RoutineHandle moneyBagRoutine;
};
