#include <gtest/gtest.h>

#include "web/core/finger_ids.h"
#include "web/core/view_layout.h"

// Each touch keeps its finger while it lasts; a new touch takes the lowest finger no touch holds, and
// never the mouse's.
TEST(FingerIds, EveryTouchIsAFingerOfItsOwn) {
    web::FingerIds fingers;
    EXPECT_EQ(fingers.ForTouch(7, false), -1) << "a touch never started";
    EXPECT_EQ(fingers.ForTouch(7, true), 1);
    EXPECT_EQ(fingers.ForTouch(3, true), 2);
    EXPECT_EQ(fingers.ForTouch(7, false), 1);
    fingers.Release(7);
    EXPECT_EQ(fingers.ForTouch(9, true), 1) << "the freed finger";
    EXPECT_EQ(fingers.ForTouch(11, true), 3);
    fingers.Release(3), fingers.Release(9), fingers.Release(11);
    EXPECT_TRUE(fingers.empty());
}

// The canvas fills the page at the device's pixel ratio; the game keeps its portrait shape with bars,
// takes the safe area only where it reaches into the view, and a CSS point maps to the engine's screen.
TEST(ViewLayout, FillsThePageAtThePixelRatioKeepsTheShapeAndTheSafeArea) {
    struct Case {
        const char* what;
        glm::vec2 css;
        float ratio;
        web::CssInsets safe;
        int canvasW, canvasH;
        frontend::Viewport view;
        float insetTop, insetBottom, insetLeft;
    };
    const Case cases[] = {
        {"phone 390x844 at 3", {390, 844}, 3.0f, {}, 1170, 2532, {0, 226, 1170, 2080}, 0, 0, 0},
        // A notch of 47 CSS px stays within the bar above the view (75 CSS px): nothing to keep clear.
        {"notch inside the bar", {390, 844}, 3.0f, {0, 0, 47, 34}, 1170, 2532, {0, 226, 1170, 2080}, 0, 0, 0},
        {"taller notch reaches in",
         {390, 844},
         3.0f,
         {0, 0, 100, 0},
         1170,
         2532,
         {0, 226, 1170, 2080},
         74,
         0,
         0},
        {"landscape keeps the shape",
         {1000, 500},
         1.0f,
         {44, 44, 0, 21},
         1000,
         500,
         {359, 0, 281, 500},
         0,
         21,
         0},
        {"exact design size", {540, 960}, 1.0f, {}, 540, 960, {0, 0, 540, 960}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const web::ViewLayout layout = web::LayOut(c.css, c.ratio, c.safe, 540, 960);
        EXPECT_EQ(layout.canvasWidth, c.canvasW) << c.what;
        EXPECT_EQ(layout.canvasHeight, c.canvasH) << c.what;
        EXPECT_EQ(layout.view.x, c.view.x) << c.what;
        EXPECT_EQ(layout.view.y, c.view.y) << c.what;
        EXPECT_EQ(layout.view.width, c.view.width) << c.what;
        EXPECT_EQ(layout.view.height, c.view.height) << c.what;
        EXPECT_FLOAT_EQ(layout.insetTop, c.insetTop) << c.what;
        EXPECT_FLOAT_EQ(layout.insetBottom, c.insetBottom) << c.what;
        EXPECT_FLOAT_EQ(layout.insetLeft, c.insetLeft) << c.what;
        EXPECT_FLOAT_EQ(layout.dpi, 160.0f * c.ratio) << c.what;
    }
}

TEST(ViewLayout, MapsPagePointsToTheEngineScreenBottomUp) {
    const web::ViewLayout layout = web::LayOut({390, 844}, 3.0f, {}, 540, 960);
    const glm::vec4 css = layout.ViewInCss(3.0f);
    EXPECT_NEAR(css.y, 226.0f / 3.0f, 1e-4);
    // The view's top-left corner is the screen's top (y = height), its bottom-left is 0.
    const glm::vec2 topLeft = layout.mapping.WindowToScreen({css.x, css.y});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3);
    EXPECT_NEAR(topLeft.y, 2080.0f, 1e-2);
    const glm::vec2 bottomRight = layout.mapping.WindowToScreen({css.x + css.z, css.y + css.w});
    EXPECT_NEAR(bottomRight.x, 1170.0f, 1e-2);
    EXPECT_NEAR(bottomRight.y, 0.0f, 1e-2);
    // Degenerate sizes and ratios give a usable canvas, not a zero or a NaN.
    const web::ViewLayout odd = web::LayOut({0, 0}, 0.0f, {}, 540, 960);
    EXPECT_GE(odd.canvasWidth, 1);
    EXPECT_GE(odd.view.width, 1);
}
