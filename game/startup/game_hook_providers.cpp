/*
 * Gives three hook slots a provider where they are still empty, then installs the ad pacing.
 */
#include "game/startup/game_hook_providers.h"

#include "game/items/item_pool_setup.h"
#include "game/startup/hook_standins.h"
#include "game/state/game_manager_hooks.h"
#include "game/ui/ads/pacing_hud_ads.h"
#include "game/ui/tutorial/game_tutorial.h"

void InstallGameHookProviders() {
    if (!GameManagerHooks::itemPool) ItemPoolSetup::Install();
    if (!GameManagerHooks::floatingTexts) GameManagerHooks::floatingTexts = &NoHudFloatingTexts::Instance();
    if (!GameManagerHooks::focusHighlights) InstallTutorialFocusHighlights();
    // Runs on every call, with no check here for an earlier provider.
    PacingHudAds::Install();
}
