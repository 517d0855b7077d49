#pragma once

class GridObjectTruckSupply;

// Where a dock's money bag comes from: every so many served trucks the dock asks for one worth a share of
// the recent income. The bag itself (its tap, popup and expiry) belongs to the money bag feature, which
// installs its own; until it does, Get() is a stand-in that drops nothing (and logs that it did not).
class IMoneyBagDrop {
public:
    virtual ~IMoneyBagDrop() = default;
    virtual void Drop(GridObjectTruckSupply& dock, double money) = 0;
};

struct MoneyBagDrop {
    static constexpr const char* TruckCountKey = "MoneyBagTruckCount";
    static constexpr int DefaultTruckCount = 15;

    // Served trucks between two bags: the remote value "MoneyBagTruckCount", 15 by default.
    static int TruckCount();
    // False while the stand-in serves (what a start-up check reports as an empty seam).
    static bool Installed();
    // Null restores the stand-in.
    static void Install(IMoneyBagDrop* drop);
    static IMoneyBagDrop& Get();
};
