/*
 * Changes the player's money and shows gains on screen. Earning and spending pass through
 * ChangeCurrency, which refuses any result below zero before it reaches CurrentGame. Effects and
 * texts come after the money has moved, so a missing template or empty hook costs only the
 * display.
 */
#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/presentation/haptics.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/game_manager_hooks.h"

namespace {

// The whole-number part shown in floating texts, kept inside 32 bits.
std::int32_t WholeAmount(double amount) {
    constexpr double largest = std::numeric_limits<std::int32_t>::max();
    // Clamped before the cast, because converting a double outside the target range is undefined
    // in C++. So 12.9 gives 12 and 3000000000 gives 2147483647.
    if (amount >= largest) return std::numeric_limits<std::int32_t>::max();
    if (amount <= -largest) return -std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(amount);
}

} // namespace

void GameManager::EarnCurrency(double amount, glm::vec3 worldPosition, bool useAnim,
                               bool /*addMinuteIncome*/) {
    // Written as a negation so that NaN, which fails every comparison, is turned away too.
    if (!(amount > 0.0)) return;
    ChangeCurrency(amount);
    if (useAnim) {
        auto& engine = engine::Engine::Current();
        if (engine.templates().Has(_settings.moneyEarnFXPrefab)) {
            engine::GameObject* fx = engine::GameObject::Instantiate(_settings.moneyEarnFXPrefab);
            if (fx) fx->transform()->SetPosition(worldPosition + glm::vec3(0.0f, 1.0f, 0.0f));
        }
        if (auto* texts = GameManagerHooks::floatingTexts) {
            FloatingTextRequest request;
            request.templateName = _settings.floatingTextPrefab;
            request.prefix = "+$";
            request.amount = WholeAmount(amount);
            request.worldPosition = worldPosition;
            request.offset = 50.0f;
            request.offsetX = 0.0f;
            request.duration = 0.6f;
            texts->ShowFloatingText(request);
        }
    }
    engine::GetHaptics().LightImpact();
}

bool GameManager::ChangeCurrency(double delta) {
    const double result = CurrentGame::money() + delta;
    // Spending 300 out of 300 leaves 0 and is allowed; spending 301 is refused. The negated test
    // also keeps NaN out of the balance.
    if (!(result >= 0.0)) return false;
    CurrentGame::SetMoney(result);
    return true;
}

bool GameManager::HasCurrency(double amount) const {
    // An amount equal to the balance is enough, in line with what ChangeCurrency accepts.
    return amount <= CurrentGame::money();
}

void GameManager::PlayXpParticles(double amount, glm::vec3 worldPosition, bool useAnim) {
    // Display only: no balance changes here, so without animation there is nothing to do.
    if (!useAnim) return;
    auto* texts = GameManagerHooks::floatingTexts;
    if (!texts) return;
    FloatingTextRequest request;
    request.templateName = _settings.floatingTextPrefab;
    request.prefix = '+';
    request.amount = WholeAmount(amount);
    request.showIcon = false;
    request.worldPosition = worldPosition;
    request.offset = 50.0f;
    request.offsetX = 20.0f;
    request.duration = 0.6f;
    texts->ShowFloatingText(request);
}
