/*
 * Holds the money in one process-wide variable and copies it to and from the preference store as
 * text. SetMoney changes only the variable, the listeners and the HUD; SaveMoney puts the amount
 * under its key but leaves the store's own Save to others.
 */
#include "game/state/current_game.h"

#include "engine/core/engine.h"
#include "engine/core/invariant_text.h"
#include "engine/core/static_resets.h"
#include "engine/prefs/preference_store.h"
#include "engine/presentation/haptics.h"
#include "game/state/lazy.h"
#include "game/state/money_display.h"

namespace {
// The comma expression runs the registration during static initialization and yields true for the
// constant.
const bool moneyResetRegistered = (engine::RegisterStaticReset([] { CurrentGame::Reset(); }), true);
} // namespace

void CurrentGame::SetMoney(double amount) {
    (void)moneyResetRegistered;
    const double previous = mMoney;
    // Set before the event, so a listener that calls money() already gets the new amount.
    mMoney = amount;
    CurrencyChanged.Invoke(previous, amount);
    ShowOnHud();
}

void CurrentGame::ShowOnHud() {
    if (auto* hud = Lazy::mainHud.As<IMoneyDisplay>()) hud->ShowMoney(mMoney);
}

void CurrentGame::LoadMoney() {
    auto& engine = engine::Engine::Current();
    const std::string text = engine.prefs().GetString(MoneyKey, engine::FormatInvariant(DefaultMoney));
    auto amount = engine::ParseInvariantDouble(text);
    if (!amount) {
        engine.log().Error("Stored money \"{0}\" under \"{1}\" is not a number; using {2}.", text, MoneyKey,
                           engine::FormatInvariant(DefaultMoney));
        amount = DefaultMoney;
    } else if (!(*amount > 0.0)) {
        // Play never takes money below zero; a stored amount below it would refuse every earning, since
        // each would still leave the money negative.
        if (*amount < 0.0)
            engine.log().Error("Stored money \"{0}\" under \"{1}\" is below zero; using 0.", text, MoneyKey);
        // A NaN would also end here, since the test above is a negated comparison.
        amount = 0.0; // also turns "-0" into 0
    }
    SetMoney(*amount);
    ShowOnHud();
}

void CurrentGame::SaveMoney() {
    engine::Engine::Current().prefs().SetString(MoneyKey, engine::FormatInvariant(mMoney));
}

bool CurrentGame::vibrate() {
    // Any stored number other than 1 reads as off.
    return engine::Engine::Current().prefs().GetInt(VibrateKey, 1) == 1;
}

void CurrentGame::SetVibrate(bool on) {
    engine::Engine::Current().prefs().SetInt(VibrateKey, on ? 1 : 0);
    engine::GetHaptics().SetEnabled(on);
}

// Listeners are dropped without a last event, and the stored amount stays as it is.
void CurrentGame::Reset() {
    mMoney = 0.0;
    CurrencyChanged.Clear();
}
