#pragma once
#include <string>

// "BoosterActivated" (playerLevel, boosterId) and "BoosterActivvated_{levelNo}_{boosterId}", sent at every
// start or extension of a booster.
void LogBoosterActivated(int levelNo, const std::string& boosterId);
