/*
 * Checks how the player's money and vibrate setting move between memory, the stored preferences
 * and those who listen for changes. Money is set in memory, written as text by SaveMoney and read
 * back by LoadMoney, which also raises the change event and replaces unusable text with a usable
 * amount. Tests that touch the preferences create an engine first, as the values are stored
 * through it. The amount belongs to no object, so tests set a telltale value before a load to
 * prove that the load replaced it.
 */
#include <gtest/gtest.h>

#include <locale>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/invariant_text.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/presentation/haptics.h"
#include "game/state/current_game.h"
#include "game/state/lazy.h"
#include "game/state/money_display.h"

namespace {

// A process locale that writes numbers with a decimal comma, as many device languages do.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Installs the comma locale for the whole process and puts the former one back on leaving the
// scope, even when a check returns early; later tests would otherwise inherit it.
class CommaLocaleScope {
public:
    // The new locale owns the facet and deletes it, so the bare new needs no matching delete.
    // std::locale::global returns the locale it replaces, which is the one to restore.
    CommaLocaleScope()
        : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {}
    ~CommaLocaleScope() { std::locale::global(previous_); }

private:
    std::locale previous_;
};

TEST(CurrentGameMoney, StoredTextUsesADecimalPointWhateverTheLocale) {
    engine::Engine engine;
    CommaLocaleScope comma;
    // The text has just the digits needed to read back the same double: 0.1 stays "0.1", but 0.1 +
    // 0.2 needs 17 digits. 2.5e15 is still written out, while 1e17 gets an exponent.
    struct Case {
        double money;
        const char* text;
    } cases[] = {{300.0, "300"},
                 {12.5, "12.5"},
                 {0.1, "0.1"},
                 {1234567.25, "1234567.25"},
                 {0.0, "0"},
                 {1e6, "1000000"},
                 {2.5e15, "2500000000000000"},
                 {1e17, "1e+17"},
                 {0.00025, "0.00025"},
                 {1e-7, "1e-07"},
                 {0.1 + 0.2, "0.30000000000000004"}};
    for (const Case& c : cases) {
        CurrentGame::SetMoney(c.money);
        CurrentGame::SaveMoney();
        EXPECT_EQ(engine.prefs().GetString(CurrentGame::MoneyKey), c.text);
        // A value no case uses, so a load that did nothing would show.
        CurrentGame::SetMoney(-1.0);
        CurrentGame::LoadMoney();
        EXPECT_EQ(CurrentGame::money(), c.money) << c.text;
    }
}

TEST(CurrentGameMoney, LoadingRaisesTheChangeWithBothAmounts) {
    engine::Engine engine;
    engine.prefs().SetString(CurrentGame::MoneyKey, "1e+20");
    CurrentGame::SetMoney(5.0);
    std::vector<std::pair<double, double>> changes;
    // Subscribed after the amount is set to 5, so only the change made by the load is recorded.
    CurrentGame::CurrencyChanged.Subscribe(
        [&](double previous, double now) { changes.emplace_back(previous, now); });
    CurrentGame::LoadMoney();
    EXPECT_EQ(changes, (std::vector<std::pair<double, double>>{{5.0, 1e20}}));
}

class RecordingHud : public engine::Component, public IMoneyDisplay {
public:
    std::vector<double> shown;
    void ShowMoney(double amount) override { shown.push_back(amount); }
};

TEST(CurrentGameMoney, TheMainHudShowsEveryChangeOnceItExists) {
    engine::Engine engine;
    CurrentGame::SetMoney(1.0); // no HUD yet: nothing to show it on
    auto* hud = engine::GameObject::Create("MainHud")->AddComponent<RecordingHud>();
    Lazy::mainHud.Set(hud);
    CurrentGame::SetMoney(2.5);
    EXPECT_EQ(hud->shown, (std::vector<double>{2.5}));
    // Destroys at once instead of at the end of a frame, so the next change already finds no HUD.
    engine.DestroyImmediate(hud->gameObject());
    CurrentGame::SetMoney(3.0); // the HUD is gone: the entry reads empty
    EXPECT_FALSE(Lazy::mainHud);
}

TEST(CurrentGameMoney, MissingOrBrokenStoredTextGivesTheDefault) {
    engine::Engine engine;
    engine::LogCapture log(engine.log());
    CurrentGame::LoadMoney();
    EXPECT_EQ(CurrentGame::money(), 300.0);

    // A decimal comma is refused and not read as 12, and "nan" and "inf" are refused although they
    // name floating-point values.
    for (const char* broken : {"12,5", "lots", "", "nan", "inf"}) {
        engine.prefs().SetString(CurrentGame::MoneyKey, broken);
        CurrentGame::SetMoney(7.0);
        CurrentGame::LoadMoney();
        EXPECT_EQ(CurrentGame::money(), 300.0) << '"' << broken << '"';
    }
    EXPECT_TRUE(log.Contains("MoneyDouble", engine::LogLevel::Error));
}

// Money never goes below zero in play, so a stored amount below it was edited or damaged; played on, every
// earning would be refused for leaving the money below zero.
TEST(CurrentGameMoney, AStoredAmountBelowZeroIsReportedAndReadAsZero) {
    engine::Engine engine;
    CurrentGame::SetMoney(-1e6);
    CurrentGame::SaveMoney();
    EXPECT_EQ(engine.prefs().GetString(CurrentGame::MoneyKey), "-1000000") << "written as it is";
    for (const char* negative : {"-1000000", "-50", "-0.01", "-1e308"}) {
        engine::LogCapture log(engine.log());
        engine.prefs().SetString(CurrentGame::MoneyKey, negative);
        CurrentGame::SetMoney(7.0);
        CurrentGame::LoadMoney();
        EXPECT_EQ(CurrentGame::money(), 0.0) << negative;
        EXPECT_TRUE(log.Contains(std::string("\"MoneyDouble\""), engine::LogLevel::Error)) << negative;
        EXPECT_TRUE(log.Contains(std::string("\"") + negative + "\"", engine::LogLevel::Error)) << negative;
    }
    // Minus zero is not below zero and compares equal to 0.0.
    engine.prefs().SetString(CurrentGame::MoneyKey, "-0");
    CurrentGame::LoadMoney();
    EXPECT_EQ(CurrentGame::money(), 0.0);
}

TEST(InvariantNumbers, ParseAcceptsBlanksAndSignsOnly) {
    EXPECT_EQ(engine::ParseInvariantDouble(" 42.5\n"), 42.5);
    EXPECT_EQ(engine::ParseInvariantDouble("+3"), 3.0);
    EXPECT_EQ(engine::ParseInvariantDouble("-0.25"), -0.25);
    EXPECT_EQ(engine::ParseInvariantDouble("2E+3"), 2000.0);
    EXPECT_FALSE(engine::ParseInvariantDouble("3 4"));
    EXPECT_FALSE(engine::ParseInvariantDouble("0x10"));
    // A float is written with the digits a float needs; widened to double first, it would read
    // 0.10000000149011612.
    EXPECT_EQ(engine::FormatInvariant(0.1f), "0.1");
}

TEST(CurrentGameVibrate, SettingDrivesTheStoredFlagAndTheHaptics) {
    engine::Engine engine;
    EXPECT_TRUE(CurrentGame::vibrate()) << "on when never set";
    CurrentGame::SetVibrate(false);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine.prefs().GetInt(CurrentGame::VibrateKey, -1), 0);
    EXPECT_FALSE(CurrentGame::vibrate());
    EXPECT_FALSE(engine::GetHaptics().enabled());
    // Written past SetVibrate to show that vibrate() reads the stored flag itself.
    engine.prefs().SetInt(CurrentGame::VibrateKey, 2);
    EXPECT_FALSE(CurrentGame::vibrate()) << "only 1 means on";
    CurrentGame::SetVibrate(true);
    EXPECT_TRUE(engine::GetHaptics().enabled());
}

} // namespace
