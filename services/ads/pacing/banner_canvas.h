#pragma once

// Registers the "BannerCanvas" template with the current engine when no other is registered: an overlay
// canvas holding "SafeArea/BannerBG", a white strip along the bottom edge that sits under an ad banner.
void RegisterBannerCanvasTemplate();
