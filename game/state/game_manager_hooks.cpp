#include "game/state/game_manager_hooks.h"

#include "engine/core/static_resets.h"

namespace {
const bool hooksResetRegistered = (engine::RegisterStaticReset([] { GameManagerHooks::Reset(); }), true);
} // namespace

void GameManagerHooks::Reset() {
    (void)hooksResetRegistered;
    adPacingRules = nullptr;
    gameTutorial = nullptr;
    itemPool = nullptr;
    focusHighlights = nullptr;
    floatingTexts = nullptr;
    userProperties = nullptr;
}
