// Texts drawn with the real glyphs fit their boxes: lines break between words only, and a text too large
// is drawn smaller rather than wrapped mid-word or cut at the screen's sides.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/sdl_line_font.h"
#include "frontend/sdl/sdl_painter.h"
#include "frontend/sdl/sdl_session.h"
#include "frontend/sdl/text_renderer.h"

namespace {

// Every line is made of whole words of the text.
bool WholeWords(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    std::vector<std::string> laid;
    for (const std::string& line : lines) {
        std::istringstream parts(line);
        for (std::string word; parts >> word;)
            laid.push_back(word);
    }
    return laid == words;
}

TEST(TextFit, TheUpgradesLabelStaysOneWordOnOneLineInTheSmallerWindow) {
    frontend::TextRenderer text(frontend::OpenSdlFont());
    ASSERT_TRUE(text.ok()) << text.error();
    // The 120 x 90 button and its 24-unit label in a 1000 x 700 window: the view is 394 x 700 pixels,
    // 0.729 pixels per unit.
    const float scale = 700.0f / 960.0f;
    const engine::TextLayout& layout =
        text.Layout("Upgrades", 24.0f * scale, 12.0f * scale, glm::vec2(120.0f, 90.0f) * scale, true);
    EXPECT_EQ(layout.lines, std::vector<std::string>{"Upgrades"});
    EXPECT_TRUE(layout.fits);
    EXPECT_LE(layout.size.x, 120.0f * scale);
    // Narrower still, it shrinks; it is never cut into "Upgrade" and "s".
    const engine::TextLayout& narrow = text.Layout("Upgrades", 24.0f, 12.0f, {70.0f, 90.0f}, true);
    EXPECT_EQ(narrow.lines, std::vector<std::string>{"Upgrades"});
    EXPECT_LT(narrow.fontSize, 24.0f);
    const engine::TextLayout& sentence =
        text.Layout("Hire a second forklift driver.", 18.0f, 9.0f, {200.0f, 50.0f}, true);
    EXPECT_TRUE(WholeWords(sentence.lines, "Hire a second forklift driver."));
    EXPECT_GT(sentence.lines.size(), 1u);
}

TEST(TextFit, ATitleInABoxWiderThanTheScreenIsDrawnWhollyOnIt) {
    frontend::SdlSession session(frontend::SdlSession::Video::Offscreen);
    ASSERT_TRUE(session.ok()) << session.error();
    constexpr int kWidth = 540, kHeight = 200;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer);
    ASSERT_TRUE(surface && renderer);
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    {
        frontend::SdlPainter painter(renderer.get());
        frontend::TextRenderer text(frontend::OpenSdlFont());
        const glm::vec2 size{static_cast<float>(kWidth), static_cast<float>(kHeight)};
        frontend::DrawContext dc(painter, frontend::ScreenMapping(size, size, {0, 0, kWidth, kHeight}));
        // As the simulated ad shows its title: 56 pixels in a 900-pixel box centred on the screen.
        const std::string title = "Rewarded video - Simulated Network";
        const engine::Rect box{{(kWidth - 900.0f) * 0.5f, 40.0f}, {900.0f, 120.0f}};
        text.Draw(dc, title, 56.0f, box, engine::TextAlignment::Center, true, glm::vec4(1.0f), 28.0f);
        SDL_RenderFlush(renderer.get());
    }
    const auto lit = [&](int x, int y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint8 r, g, b;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
        return r > 128;
    };
    int drawn = 0, atTheSides = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            drawn += lit(x, y);
            atTheSides += (x < 2 || x >= kWidth - 2) && lit(x, y);
        }
    EXPECT_GT(drawn, 500) << "the title is drawn";
    EXPECT_EQ(atTheSides, 0) << "and not cut at either side";
}

} // namespace
