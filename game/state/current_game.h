#pragma once
#include <string>

#include "engine/core/event.h"

// The player's money and the vibrate setting (process-wide).
class CurrentGame {
public:
    static constexpr const char* MoneyKey = "MoneyDouble";
    static constexpr const char* VibrateKey = "vibrate-state";
    static constexpr double DefaultMoney = 300.0;

    // (previous amount, new amount)
    static inline engine::Event<double, double> CurrencyChanged;

    static double money() { return mMoney; }
    // Stores the amount, raises CurrencyChanged, then has the main HUD (if any) show it.
    static void SetMoney(double amount);

    // Reads "MoneyDouble" (invariant-culture text, default "300") into money. A text that is not a
    // number is logged and reads as the default; an amount below zero is logged and reads as 0.
    static void LoadMoney();
    // Writes money under "MoneyDouble" as invariant-culture text ("300", "12.5").
    static void SaveMoney();

    // "vibrate-state" is 1 (the default): haptics on. Setting it stores 0 or 1 and switches the haptics.
    static bool vibrate();
    static void SetVibrate(bool on);

    static void Reset();

private:
    static void ShowOnHud();
    static inline double mMoney = 0.0;
};
