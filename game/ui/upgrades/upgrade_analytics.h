#pragma once
#include <string>

// "UpgradePurchased" with the player's level and the upgrade, then its flat form.
void LogUpgradePurchased(int levelNo, const std::string& upgradeId);
