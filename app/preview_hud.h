#pragma once

// Until the main HUD is in this build: the "MainCanvas" with a settings button in its top-right corner,
// and the game's music.
void CreatePreviewHud();
