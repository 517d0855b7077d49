#pragma once

// Fills the game manager's hooks at start-up: the item pool's set-up, the ad pacing gate (also behind the
// HUD's reward buttons), the tutorial's focus highlights, and a named stand-in for the floating texts
// until the HUD puts its own. A slot already filled is kept, so the HUD may install its own first or
// later. It lives on top because it reaches the items, the HUD and the tutorial. The tutorial's steps
// themselves are started by the game's start-up (GameSession), as they change what a fresh game does.
void InstallGameHookProviders();
