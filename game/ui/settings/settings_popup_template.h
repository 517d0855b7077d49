#pragma once

// Registers the "SettingsPopup" template with the current engine: a dimmed backdrop, the inner panel with
// a title, one row per switch (label, ON and OFF images on a button) and a close button.
void RegisterSettingsPopupTemplate();
