#include <gtest/gtest.h>

#include "frontend/sdl/letterbox.h"

namespace {

using frontend::FitLetterbox;
using frontend::ScreenMapping;
using frontend::Viewport;

TEST(Letterbox, KeepsThePortraitShapeCentredInAnyWindow) {
    struct Case {
        int w, h;
        Viewport expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // the design size
        {1920, 1080, {656, 0, 608, 1080}}, // landscape: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // taller: bars above and below
        {1080, 1920, {0, 0, 1080, 1920}},  // high density: twice the pixels
    };
    for (const Case& c : cases) {
        const Viewport v = FitLetterbox(c.w, c.h, 540, 960);
        EXPECT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
    }
    const Viewport none = FitLetterbox(0, 0, 540, 960);
    EXPECT_EQ(none.width, 0);
}

TEST(Letterbox, WindowPointsBecomeScreenPointsWithYUpInsideTheView) {
    // A high-density window: 960x960 points, 1920x1920 pixels, the view 1080 pixels wide in the middle.
    const Viewport vp = FitLetterbox(1920, 1920, 540, 960);
    const ScreenMapping mapping({960.0f, 960.0f}, {1920.0f, 1920.0f}, vp);
    const glm::vec2 bottomLeft = mapping.WindowToScreen({vp.x / 2.0f, 960.0f});
    EXPECT_FLOAT_EQ(bottomLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(bottomLeft.y, 0.0f);
    const glm::vec2 middle = mapping.WindowToScreen({480.0f, 480.0f});
    EXPECT_FLOAT_EQ(middle.x, vp.width / 2.0f);
    EXPECT_FLOAT_EQ(middle.y, vp.height / 2.0f);
    // Drawing lands where the pointer was.
    const glm::vec2 back = mapping.ScreenToOutput(mapping.WindowToScreen({300.0f, 100.0f}));
    EXPECT_FLOAT_EQ(back.x, 600.0f);
    EXPECT_FLOAT_EQ(back.y, 200.0f);
}

} // namespace
