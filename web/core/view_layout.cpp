/*
 * Turns the page's CSS size and pixel ratio into canvas size, letterboxed view, insets and touch
 * mapping, all from one ratio so they agree.
 */
#include "web/core/view_layout.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace web {

ViewLayout LayOut(glm::vec2 cssSize, float pixelRatio, const CssInsets& safe, int designWidth,
                  int designHeight) {
    ViewLayout layout;
    // A zero, negative, infinite or NaN ratio counts as 1.
    const float ratio = pixelRatio > 0.0f && std::isfinite(pixelRatio) ? pixelRatio : 1.0f;
    const glm::vec2 css = glm::max(cssSize, glm::vec2(1.0f));
    layout.canvasWidth = std::max(1, static_cast<int>(std::lround(css.x * ratio)));
    layout.canvasHeight = std::max(1, static_cast<int>(std::lround(css.y * ratio)));
    layout.view = frontend::FitLetterbox(layout.canvasWidth, layout.canvasHeight, designWidth, designHeight);
    const frontend::Viewport& v = layout.view;
    // How far each unsafe edge reaches into the view (the bars may already keep it clear).
    const auto reach = [](float edgePixels, int gap) {
        // At ratio 2 a 44 px notch is 88 device pixels: a 60 px bar leaves an inset of 28, a 100
        // px bar leaves 0.
        return std::max(0.0f, edgePixels - static_cast<float>(gap));
    };
    layout.insetLeft = reach(safe.left * ratio, v.x);
    layout.insetTop = reach(safe.top * ratio, v.y);
    layout.insetRight = reach(safe.right * ratio, layout.canvasWidth - v.x - v.width);
    layout.insetBottom = reach(safe.bottom * ratio, layout.canvasHeight - v.y - v.height);
    layout.dpi = 160.0f * ratio;
    layout.mapping = frontend::ScreenMapping(
        css, {static_cast<float>(layout.canvasWidth), static_cast<float>(layout.canvasHeight)}, v);
    return layout;
}

glm::vec4 ViewLayout::ViewInCss(float pixelRatio) const {
    // Pass the ratio given to LayOut, or the rectangle will not match the canvas.
    const float ratio = pixelRatio > 0.0f ? pixelRatio : 1.0f;
    return {view.x / ratio, view.y / ratio, view.width / ratio, view.height / ratio};
}

} // namespace web
