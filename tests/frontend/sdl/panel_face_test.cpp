// Plain panels and buttons drawn with some body: rounded corners on a panel, a lip under a button, and the
// shapes that must stay plain rectangles (see-through, small, or as wide as the screen).
#include "frontend/sdl/panel_face.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/sdl_painter.h"

namespace {

// Draws single boxes through DrawPanelFace into an in-memory surface and reads pixels back to see
// which shape came out. Each Draw wipes the surface to alpha 0 first, so a later At that finds
// alpha 0 means nothing was painted there. At reads whatever the last Draw left, so a test must
// call Draw before it.
constexpr int kFaceWidth = 200;
constexpr int kFaceHeight = 200;

class PanelFaceTest : public ::testing::Test {
protected:
    PanelFaceTest()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, kFaceWidth, kFaceHeight, 32, SDL_PIXELFORMAT_RGBA32),
                   &SDL_FreeSurface),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get()), &SDL_DestroyRenderer) {
        engine_.screen().width = kFaceWidth;
        engine_.screen().height = kFaceHeight;
    }
    // Draws on a clear surface; the alpha at a screen point (bottom-left origin) afterwards.
    void Draw(const engine::Rect& box, glm::vec4 color, bool button) {
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
        SDL_RenderClear(renderer_.get());
        const glm::vec2 size{kFaceWidth, kFaceHeight};
        frontend::SdlPainter painter(renderer_.get());
        frontend::DrawContext dc(painter,
                                 frontend::ScreenMapping(size, size, {0, 0, kFaceWidth, kFaceHeight}));
        frontend::DrawPanelFace(dc, box, color, button);
        // SDL may queue draw calls; without the flush, At could read the surface before they reach
        // it.
        SDL_RenderFlush(renderer_.get());
    }
    SDL_Color At(int x, int y) const {
        // Surface rows run top down while y counts from the bottom, so y = 21 reads row 200 - 1 -
        // 21 = 178. RGBA32 stores bytes in the order r, g, b, a on either endianness.
        const auto* row =
            static_cast<const Uint8*>(surface_->pixels) + (kFaceHeight - 1 - y) * surface_->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }

    engine::Engine engine_;
    // Must stay declared before renderer_, which is built from it and has to be destroyed first.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer_;
};

TEST_F(PanelFaceTest, APanelHasRoundedCornersAndAButtonALipBelowItsFace) {
    const glm::vec4 blue{0.2f, 0.4f, 0.9f, 1.0f};
    Draw({{20, 20}, {120, 80}}, blue, false);
    EXPECT_EQ(At(21, 21).a, 0) << "the corner is cut";
    EXPECT_EQ(At(80, 60).a, 255);
    // 0.9 * 255 = 229.5, which rounds to 230.
    EXPECT_EQ(At(80, 60).b, 230); // its own colour in the middle
    EXPECT_EQ(At(80, 21).b, 230) << "a panel has no lip";

    Draw({{20, 20}, {120, 80}}, blue, true);
    EXPECT_LT(At(80, 21).b, 200) << "the button's lip is darker";
    EXPECT_EQ(At(80, 60).b, 230);
}

TEST_F(PanelFaceTest, SeeThroughSmallAndScreenWideShapesStayPlainRectangles) {
    struct Case {
        engine::Rect box;
        glm::vec4 color;
    };
    // One case per reason to stay plain: alpha 0.5, a 20 x 20 box, and a width of 200 equal to
    // kFaceWidth.
    for (const Case c : {Case{{{20, 20}, {120, 80}}, {0.2f, 0.4f, 0.9f, 0.5f}},
                         Case{{{20, 20}, {20, 20}}, {0.2f, 0.4f, 0.9f, 1.0f}},
                         Case{{{0, 20}, {200, 80}}, {0.2f, 0.4f, 0.9f, 1.0f}}}) {
        // Drawn as a button, so a lip would show up as a corner bluer or darker than the middle.
        Draw(c.box, c.color, true);
        const int x = static_cast<int>(c.box.min.x), y = static_cast<int>(c.box.min.y);
        // Only above 0, since the half see-through case need not reach 255.
        EXPECT_GT(At(x, y).a, 0) << "corner at " << x << "," << y;
        EXPECT_EQ(At(x, y).b,
                  At(x + static_cast<int>(c.box.size.x) / 2, y + static_cast<int>(c.box.size.y) / 2).b);
    }
}

} // namespace
