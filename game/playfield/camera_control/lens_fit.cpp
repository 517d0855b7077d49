/*
 * Converts the half width that must be visible into an orthographic half height, and never returns
 * less than the authored size.
 */
#include "game/playfield/camera_control/lens_fit.h"

#include <algorithm>

float LensSizeShowingWidth(float authoredSize, float gridWorldWidth, float aspect) {
    if (!(aspect > 0.0f) || !(gridWorldWidth > 0.0f)) return authoredSize;
    constexpr float sideMargin = 0.5f; // world units on each side
    const float halfWidth = gridWorldWidth / 2.0f + sideMargin;
    // A grid 9 wide at aspect 0.5 needs (4.5 + 0.5) / 0.5 = 10.
    return std::max(authoredSize, halfWidth / aspect);
}
