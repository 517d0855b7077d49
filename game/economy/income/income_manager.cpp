/*
 * Turns money-changed events into a running log of what was earned in the last minute. Each rise
 * is added to a map keyed by clock reading, then expired entries are pruned and the new total is
 * logged. Init starts the subscription and OnDestroy ends it.
 */
#include "game/economy/income/income_manager.h"

#include "engine/core/engine.h"
#include "engine/core/invariant_text.h"
#include "engine/time/clock.h"

void IncomeManager::Init(engine::Event<double, double>& currencyChanged) {
    // Must come before the pointer and token are overwritten, or the earlier subscription could no
    // longer be cancelled.
    StopListening();
    incomes.clear();
    _currencyChanged = &currencyChanged;
    _currencyToken = currencyChanged.Subscribe(
        [this](double previous, double current) { OnCurrencyChanged(previous, current); });
}

void IncomeManager::OnCurrencyChanged(double prevMoney, double endMoney) {
    // A rise from 100 to 130 records 30; spending is ignored.
    if (endMoney > prevMoney) AddIncome(endMoney - prevMoney);
}

void IncomeManager::AddIncome(double income) {
    // Two incomes at one clock reading share the key: both amounts count.
    incomes[engine::Engine::Current().clock().Now()] += income;
    CleanOldIncomes();
    engine::Engine::Current().log().Info("Total income in the last 60 seconds: {0}",
                                         engine::FormatInvariant(CalculateSum()));
}

void IncomeManager::CleanOldIncomes() {
    const engine::DateTime now = engine::Engine::Current().clock().Now();
    // An entry exactly 60 seconds old still counts.
    std::erase_if(incomes,
                  [&](const auto& income) { return now.SecondsSince(income.first) > WindowSeconds; });
}

// Sums whatever is stored without pruning first.
double IncomeManager::CalculateSum() const {
    double sum = 0.0;
    for (const auto& [when, amount] : incomes)
        sum += amount;
    return sum;
}

void IncomeManager::OnDestroy() {
    StopListening();
}

// Clearing the pointer makes a second call harmless. The subscribed lambda captures this, so it
// must not outlive the component.
void IncomeManager::StopListening() {
    if (_currencyChanged) _currencyChanged->Unsubscribe(_currencyToken);
    _currencyChanged = nullptr;
}
