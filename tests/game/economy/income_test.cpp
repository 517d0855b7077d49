/*
 * Drives an income manager through a money event and a virtual clock, and checks the sum it keeps
 * over a sliding sixty second window. SetMoney raises (previous, new), the manager stores the
 * rises against the clock, and CalculateSum adds up what is stored. Old entries leave when a new
 * income arrives, so the order of skips, money changes and reads decides the results.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/clock.h"
#include "game/economy/income/income_manager.h"

namespace {

class IncomeTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the engine exists before the manager's game
    // object is created, and the sources exist before Init subscribes.
    IncomeTest() : income(engine::GameObject::Create("playfield")->AddComponent<IncomeManager>()) {
        income->Init(moneyChanged);
    }
    engine::VirtualClock& clock() { return static_cast<engine::VirtualClock&>(engine.clock()); }
    // Money moves as the game manager moves it: (previous, new).
    void SetMoney(double value) {
        const double previous = money;
        money = value;
        moneyChanged.Invoke(previous, value);
    }

    // The sources outlive the engine, as the game's money holder does.
    engine::Event<double, double> moneyChanged;
    engine::Event<double, double> otherSource;
    engine::Engine engine;
    IncomeManager* income;
    double money = 0.0;
};

TEST_F(IncomeTest, SumCoversTheLastMinuteAtEachIncome) {
    engine::LogCapture log(engine.log());
    SetMoney(10); // t = 0
    clock().Skip(30);
    SetMoney(30); // t = 30: +20
    EXPECT_TRUE(log.Contains("Total income in the last 60 seconds: 30"));
    clock().Skip(31);
    SetMoney(35); // t = 61: the first income is older than a minute
    EXPECT_TRUE(log.Contains("Total income in the last 60 seconds: 25"));
    EXPECT_DOUBLE_EQ(income->CalculateSum(), 25.0);
    EXPECT_EQ(income->incomes.size(), 2u);
}

TEST_F(IncomeTest, AnIncomeExactlyAMinuteOldStillCounts) {
    SetMoney(10);
    // At 60 s the first income still counts: 10 + 1 = 11. Another 0.001 s puts it outside, leaving
    // 1 + 1 = 2.
    clock().Skip(60);
    SetMoney(11);
    EXPECT_DOUBLE_EQ(income->CalculateSum(), 11.0);
    clock().Skip(0.001);
    SetMoney(12);
    EXPECT_DOUBLE_EQ(income->CalculateSum(), 2.0);
}

TEST_F(IncomeTest, EntriesArePrunedOnlyWhenIncomeArrives) {
    SetMoney(10);
    clock().Skip(300);
    EXPECT_DOUBLE_EQ(income->CalculateSum(), 10.0);
    SetMoney(4); // spending adds nothing and prunes nothing
    EXPECT_DOUBLE_EQ(income->CalculateSum(), 10.0);
    // The rise from 4 to 5 is what finally drops the 10.
    SetMoney(5);
    EXPECT_DOUBLE_EQ(income->CalculateSum(), 1.0);
}

TEST_F(IncomeTest, IncomesAtTheSameClockReadingBothCount) {
    SetMoney(10);
    SetMoney(25);
    EXPECT_DOUBLE_EQ(income->CalculateSum(), 25.0);
    // One entry holds both rises, so the second is added to the first, 10 + 15, and does not
    // replace it.
    EXPECT_EQ(income->incomes.size(), 1u);
}

TEST_F(IncomeTest, InitStartsAfreshAndADestroyedManagerStopsListening) {
    SetMoney(10);
    income->Init(otherSource);
    EXPECT_DOUBLE_EQ(income->CalculateSum(), 0.0);
    SetMoney(20); // the old source is no longer heard
    EXPECT_DOUBLE_EQ(income->CalculateSum(), 0.0);
    otherSource.Invoke(0, 5);
    EXPECT_DOUBLE_EQ(income->CalculateSum(), 5.0);

    engine.Destroy(income->gameObject());
    engine.Step();
    EXPECT_TRUE(otherSource.empty());
}

TEST_F(IncomeTest, FrameTimeMovesTheWindow) {
    SetMoney(10);
    // 3660 frames of 1/60 s make 61 s, a full second past the window, so rounding in the frame
    // times cannot decide the result.
    for (int i = 0; i < 61 * 60; ++i)
        engine.Step(1.0 / 60.0);
    SetMoney(11);
    EXPECT_DOUBLE_EQ(income->CalculateSum(), 1.0);
}

} // namespace
