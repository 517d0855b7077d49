#pragma once

// What the money holder needs of the main HUD: show an amount. The HUD implements it and registers
// itself as Lazy::mainHud.
class IMoneyDisplay {
public:
    virtual ~IMoneyDisplay() = default;
    virtual void ShowMoney(double amount) = 0;
};
