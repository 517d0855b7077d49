/*
 * Supplies hook objects that only write a log line, for slots that would otherwise be null.
 */
#include "game/startup/standby_hooks.h"

#include "engine/core/engine.h"

void StandbyAdPacingRules::Initialize() {
    engine::Engine::Current().log().Info("[ADRULE] No ad pacing in this build: no interstitials are shown.");
}

void StandbyUserProperties::SetUserProperty(const std::string& name, const std::string& value) {
    engine::Engine::Current().log().Info("[KILN][CORE] No analytics service for the user property {0} = {1}.",
                                         name, value);
}

void InstallStandbyHooks() {
    // Static, because the slots keep plain pointers to these objects after the function returns. A
    // repeated call leaves filled slots alone.
    static StandbyAdPacingRules adPacing;
    static StandbyUserProperties userProperties;
    if (!GameManagerHooks::adPacingRules) GameManagerHooks::adPacingRules = &adPacing;
    if (!GameManagerHooks::userProperties) GameManagerHooks::userProperties = &userProperties;
}
