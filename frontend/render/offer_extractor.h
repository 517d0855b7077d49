#pragma once

namespace frontend {

class DrawList;
struct SceneIndex;

// The playfield's offers as models: the mascot in the colour of the product it boosts (a breathing gold ring
// under it while it waits to be claimed or dragged, one in its product's colour while it boosts, a waddle
// while it walks its drawn path), the parking assistant (a gold ring while it can be hired, its marshalling
// sticks waving while it parks) and money bags (their jump out of the dock, then a pulse and a ring until
// tapped). Each stands at its object's place and scale, so the game's shrink and jump tweens show as they
// run; the pulses run on the unscaled clock, so an offer keeps calling while a popup pauses the game.
// Offers are drawn larger than the objects that stand for them: seen from the tilted camera a figure
// of the game's size was a speck beside the trucks.
inline constexpr float kOfferFigureScale = 1.6f;

void ExtractOffers(const SceneIndex& scene, DrawList& list);

} // namespace frontend
