/*
 * Switches the HUD's boost button between its offer and a running countdown. Update compares the
 * boost's end time with the one last seen and, on a difference, calls RefreshButton, which shows
 * the booster's title and description or starts TimerRoutine. That routine then updates the fill
 * and the time every frame until the end has passed.
 */
#include "game/ui/hud/income_boost_button.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/time/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/level_shop/level_shop.h"
#include "game/ui/text/string_extensions.h"
#include "game/ui/widgets/ui_find.h"

namespace {
// Null both when the level has no global price booster and when it has one that is not running.
BoosterDataPtr RunningGlobalBoost() {
    ILevelShop& shop = LevelShop::Get();
    auto booster = shop.GlobalPriceBooster();
    return booster ? shop.GetActiveBoosterData(booster->Id()) : nullptr;
}
engine::DateTime BoostClockNow() {
    return engine::Engine::Current().clock().UtcNow();
}
} // namespace

void IncomeBoostButton::Bind() {
    engine::GameObject* root = gameObject();
    _fill = ui_find::Get<engine::Image>(root, "Fill");
    _mainText = ui_find::Get<engine::Text>(root, "MainText");
    _subText = ui_find::Get<engine::Text>(root, "SubText");
    if (engine::GameObject* timer = ui_find::Optional(root, "Timer"))
        _timerText = timer->GetComponent<engine::Text>();
}

void IncomeBoostButton::OnLevelLoaded() {
    gameObject()->SetActive(HudGame::LevelNo() != 0);
    // An end time of 0 means no boost, so -1 makes the next Update differ even then and forces a
    // refresh. If a boost is running at a level load, its fill therefore starts from empty again
    // over the time left.
    _seenEnd = -1; // shown afresh at the next frame
}

void IncomeBoostButton::Update() {
    const std::optional<std::int64_t> running = LevelShop::Get().GlobalBoostEnd();
    const std::int64_t end = running.value_or(0);
    if (end == _seenEnd) return;
    // A start or an extension: the fill starts again over the longer total.
    if (running) _startTime = BoostClockNow();
    _seenEnd = end;
    RefreshButton();
}

void IncomeBoostButton::RefreshButton() {
    // The old countdown stops first; otherwise two routines would write the same fill and text
    // after an extension, each with its own total.
    if (_timerRoutine) StopRoutine(_timerRoutine);
    _timerRoutine = {};
    if (RunningGlobalBoost()) {
        if (_timerText) _timerText->gameObject()->SetActive(true);
        if (_subText) _subText->gameObject()->SetActive(false);
        _timerRoutine = StartRoutine(TimerRoutine());
        return;
    }
    if (auto booster = LevelShop::Get().GlobalPriceBooster()) {
        if (_mainText) _mainText->text = booster->Title();
        if (_subText) _subText->text = booster->Description();
    }
    if (_subText) _subText->gameObject()->SetActive(true);
    if (_fill) _fill->fillAmount = 0.0f;
    if (_timerText) _timerText->gameObject()->SetActive(false);
}

engine::Routine IncomeBoostButton::TimerRoutine() {
    BoosterDataPtr data = RunningGlobalBoost();
    if (!data) co_return;
    // Fixed for the life of the routine, while the remaining time shrinks. With a total of 120
    // seconds and 30 left, the fill is 1 - 30 / 120 = 0.75.
    const double total = data->EndTime().SecondsSince(_startTime);
    engine::Engine::Current().log().Info("[BOOST] Remaining global boost: {0}",
                                         data->EndTime().SecondsSince(BoostClockNow()));
    for (;;) {
        const double remaining = data->EndTime().SecondsSince(BoostClockNow());
        // Leaving the loop does not bring the offer back; that happens in Update, once
        // GlobalBoostEnd gives a different value.
        if (remaining < 0.0) break;
        if (_fill && total > 0.0) _fill->fillAmount = static_cast<float>(1.0 - remaining / total);
        if (_timerText) _timerText->text = StringExtensions::ToDottedTimerStringForSeconds(remaining, true);
        co_await engine::NextFrame();
    }
}
