#pragma once

// Fills the game manager's hooks at start-up: the item pool's set-up, the ad pacing gate (also behind the
// HUD's reward buttons), and named stand-ins for the floating texts (the HUD's) and the focus highlights
// (the tutorial's) until those land. A slot already filled is kept, so the HUD or the tutorial may install
// theirs first or later. It lives on top because it reaches both the items and the HUD.
void InstallGameHookProviders();
