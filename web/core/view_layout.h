#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "frontend/sdl/letterbox.h"

namespace web {

// The page's edges hidden by notches and rounded corners, CSS pixels.
struct CssInsets {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// Where the game sits on a canvas that fills the page: the canvas in device pixels (CSS size times the
// device's pixel ratio, so the view is as sharp as the screen), the design's portrait shape fitted into
// it with bars, and the safe area as insets of that view in its own pixels.
struct ViewLayout {
    int canvasWidth = 1;
    int canvasHeight = 1;
    frontend::Viewport view;
    float insetLeft = 0.0f, insetRight = 0.0f, insetTop = 0.0f, insetBottom = 0.0f;
    float dpi = 160.0f;
    frontend::ScreenMapping mapping; // CSS points of the page -> the engine's screen points

    // The view's rectangle in CSS pixels: x, y (top-left), width, height.
    glm::vec4 ViewInCss(float pixelRatio) const;
};

ViewLayout LayOut(glm::vec2 cssSize, float pixelRatio, const CssInsets& safe, int designWidth,
                  int designHeight);

} // namespace web
