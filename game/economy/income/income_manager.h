#pragma once
#include <map>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/time/date_time.h"

// Remembers every increase of the player's money with its local time, so the game can ask what was
// earned in the last minute. Old entries are pruned only when a new income arrives.
class IncomeManager : public engine::Component {
public:
    static constexpr double WindowSeconds = 60.0;

    // Local time of an income -> amount. Two incomes at the same clock reading are added together.
    std::map<engine::DateTime, double> incomes;

    // Starts afresh and listens to the money-changed event (previous, new) it is handed: the level hands
    // it the player's money.
    void Init(engine::Event<double, double>& currencyChanged);
    void OnCurrencyChanged(double prevMoney, double endMoney);
    void AddIncome(double income);
    void CleanOldIncomes();
    double CalculateSum() const;

    void OnDestroy() override;

private:
    void StopListening();

    engine::Event<double, double>* _currencyChanged = nullptr;
    engine::Event<double, double>::Token _currencyToken = 0;
};
