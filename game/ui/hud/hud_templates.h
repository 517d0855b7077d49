#pragma once

// Registers the HUD's templates with the engine: "MainHud" (the overlay canvas "MainCanvas" with the
// money, the buttons, the milestone bar and every popup of play) and "MapPopup". Layouts come from
// content/Resources/UI/.
void RegisterHudTemplates();
