#pragma once
#include "game/state/game_manager_hooks.h"

// The game manager's hooks whose subsystems are not in this build yet. Each says so once in the log when
// it is asked to work, then does nothing; the subsystem replaces it by filling the slot with its own.

// No ad pacing: no interstitial is ever shown, so there is nothing to pace.
class StandbyAdPacingRules final : public IAdPacingRules {
public:
    void Initialize() override;
};

// No analytics service takes user properties yet: they are logged and dropped.
class StandbyUserProperties final : public IUserProperties {
public:
    void SetUserProperty(const std::string& name, const std::string& value) override;
};

// Fills every empty slot above with its stand-by; a slot already filled is kept.
void InstallStandbyHooks();
