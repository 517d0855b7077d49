#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/text_renderer.h"

namespace {

// Every line rasterises to 100 x 40 pixels (16,000 bytes); rasterisations are counted.
class BoxFont final : public frontend::LineFont {
public:
    explicit BoxFont(int& rasterised) : rasterised_(rasterised) {}
    std::optional<float> LineWidth(std::string_view line, int pixelSize) override {
        return static_cast<float>(line.size() * static_cast<std::size_t>(pixelSize)) * 0.5f;
    }
    std::optional<float> LineSkip(int pixelSize) override { return static_cast<float>(pixelSize) * 1.2f; }
    frontend::RgbaImage Rasterize(const std::string&, int) override {
        ++rasterised_;
        frontend::RgbaImage image;
        image.width = 100;
        image.height = 40;
        image.pixels.assign(100 * 40 * 4, 255);
        return image;
    }

private:
    int& rasterised_;
};

// Keeps the textures alive, as a GPU would.
class LivePainter final : public frontend::Painter {
public:
    void FillRect(glm::vec2, glm::vec2, glm::vec4) override {}
    void Triangles(const frontend::PaintVertex*, int, const int*, int) override {}
    void Texture(frontend::PaintTexture, const frontend::PixelRect&, glm::vec4) override {}
    void Clip(const frontend::PixelRect&) override {}
    frontend::PaintTexture MakeTexture(const frontend::RgbaImage&) override {
        live.insert(++next);
        return next;
    }
    void DropTexture(frontend::PaintTexture texture) override { live.erase(texture); }
    std::set<frontend::PaintTexture> live;
    frontend::PaintTexture next = 0;
};

TEST(TextCache, LinesPastTheBudgetGoOldestFirstButNeverTheOnesTheLastFrameDrew) {
    int rasterised = 0;
    LivePainter painter;
    {
        frontend::TextRenderer text(frontend::FontOpening{std::make_unique<BoxFont>(rasterised), ""});
        const glm::vec2 size{540.0f, 960.0f};
        frontend::DrawContext dc(painter, frontend::ScreenMapping(size, size, {0, 0, 540, 960}));
        const auto draw = [&](int first, int count) {
            for (int i = first; i < first + count; ++i)
                text.Draw(dc, "+$" + std::to_string(i), 20.0f, engine::Rect{{0.0f, 0.0f}, {500.0f, 40.0f}},
                          engine::TextAlignment::Center, false, glm::vec4(1.0f));
            text.EndFrame();
        };
        // A frame of 100 amounts (1.6 MB of lines): all drawn in it, all kept.
        draw(0, 100);
        EXPECT_EQ(text.cachedCount(), 100u);
        EXPECT_GT(text.cachedBytes(), frontend::TextRenderer::kTextureBudgetBytes);
        // The next frames draw the last ten only: the others give way until the budget holds, long before
        // they would be dropped as unused.
        draw(90, 10);
        EXPECT_LE(text.cachedBytes(), frontend::TextRenderer::kTextureBudgetBytes);
        EXPECT_EQ(text.cachedBytes(), text.cachedCount() * 16'000u);
        EXPECT_EQ(painter.live.size(), text.cachedCount()); // the dropped ones' textures are freed
        draw(90, 10);
        EXPECT_EQ(rasterised, 100); // the ten in use were never rasterised again
        // Forgotten lines are made again when they come back; the kept ones are not.
        const std::size_t kept = text.cachedCount();
        draw(0, 90);
        EXPECT_EQ(rasterised, 100 + static_cast<int>(100 - kept));
    }
    EXPECT_TRUE(painter.live.empty());
}

} // namespace
