/*
 * Loads a font file into memory and turns lines of UTF-8 text into widths and pictures. Walk lays
 * a line out glyph by glyph, and both LineWidth and Rasterize go through it, so the measured width
 * and the drawn text agree. OpenStbFont finds the file, builds the font and returns either it or
 * an error.
 */
#include "web/platform/stb_line_font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace web {

namespace {

// The next code point of UTF-8 text; a broken sequence reads as one U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The position must be inside the text. It moves on by at least one byte whatever is read, so
    // Walk's loop always ends.
    const unsigned char first = byte(at++);
    if (first < 0x80) return first;
    // The lead byte tells how many bytes follow; 0x80 to 0xBF can't start a character and gives
    // -1.
    const int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
    // The mask keeps the lead byte's payload. For C3 A9, extra is 1 and the mask 0x1F, so 3 is
    // kept, and (3 << 6) | 0x29 gives 0xE9.
    char32_t code = first & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that doesn't fit is not consumed, so it is read next as a character of its own.
        if ((byte(at) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (byte(at++) & 0x3F);
    }
    return code;
}

class StbLineFont final : public frontend::LineFont {
public:
    explicit StbLineFont(std::vector<unsigned char> data) : data_(std::move(data)) {
        ok_ = stbtt_InitFont(&font_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) != 0;
        if (ok_) stbtt_GetFontVMetrics(&font_, &ascent_, &descent_, &lineGap_);
    }
    bool ok() const { return ok_; }

    std::optional<float> LineWidth(std::string_view line, int pixelSize) override {
        float width = 0.0f;
        // Each glyph overwrites the width, so the last one's end remains; an empty line gives 0.
        Walk(line, pixelSize, [&](int, float x, float advance) { width = x + advance; });
        return std::ceil(width);
    }
    std::optional<float> LineSkip(int pixelSize) override {
        // The descent is negative below the baseline, so subtracting it adds height: ascent 800,
        // descent -200 and gap 100 at scale 0.02 give 1100 * 0.02 = 22.
        return std::round(static_cast<float>(ascent_ - descent_ + lineGap_) * Scale(pixelSize));
    }
    frontend::RgbaImage Rasterize(const std::string& line, int pixelSize) override {
        frontend::RgbaImage image;
        const float scale = Scale(pixelSize);
        const float baseline = std::round(static_cast<float>(ascent_) * scale);
        image.width = static_cast<int>(*LineWidth(line, pixelSize));
        image.height = static_cast<int>(std::ceil(static_cast<float>(ascent_ - descent_) * scale));
        // An empty line has no width and gives an empty image.
        if (image.width <= 0 || image.height <= 0) return {};
        std::vector<unsigned char> coverage(static_cast<std::size_t>(image.width) * image.height, 0);
        Walk(line, pixelSize, [&](int glyph, float x, float) {
            // The glyph is rendered at the pen's fraction of a pixel and placed by its whole part:
            // a pen at 12.25 gives a shift of 0.25 and a left edge of 12 + x0.
            const float shift = x - std::floor(x);
            int x0, y0, x1, y1;
            stbtt_GetGlyphBitmapBoxSubpixel(&font_, glyph, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
            const int w = x1 - x0, h = y1 - y0;
            // A space has no box to draw; Walk still moves the pen past it.
            if (w <= 0 || h <= 0) return;
            std::vector<unsigned char> glyphPixels(static_cast<std::size_t>(w) * h);
            stbtt_MakeGlyphBitmapSubpixel(&font_, glyphPixels.data(), w, h, w, scale, scale, shift, 0.0f,
                                          glyph);
            const int left = static_cast<int>(std::floor(x)) + x0, top = static_cast<int>(baseline) + y0;
            for (int gy = 0; gy < h; ++gy)
                for (int gx = 0; gx < w; ++gx) {
                    const int px = left + gx, py = top + gy;
                    // A glyph can reach outside its advance, so pixels beyond the image are
                    // dropped and never written past the buffer.
                    if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                    unsigned char& cell = coverage[static_cast<std::size_t>(py) * image.width + px];
                    // Neighbouring glyphs can overlap, so coverage is added and capped: 200 + 100
                    // gives 255, where a plain byte would wrap to 44.
                    cell = static_cast<unsigned char>(std::min(255, cell + glyphPixels[gy * w + gx]));
                }
        });
        image.pixels.resize(coverage.size() * 4);
        for (std::size_t i = 0; i < coverage.size(); ++i) {
            // White with the coverage as alpha, so a colour multiplied in when drawing becomes the
            // text's colour.
            image.pixels[i * 4 + 0] = image.pixels[i * 4 + 1] = image.pixels[i * 4 + 2] = 255;
            image.pixels[i * 4 + 3] = coverage[i];
        }
        return image;
    }

private:
    float Scale(int pixelSize) {
        return stbtt_ScaleForMappingEmToPixels(&font_, static_cast<float>(pixelSize));
    }
    // Each glyph of the line with where its pen starts and how far it moves (kerning included), pixels.
    template <typename Visit>
    void Walk(std::string_view line, int pixelSize, Visit visit) {
        const float scale = Scale(pixelSize);
        float x = 0.0f;
        int previous = 0;
        for (std::size_t at = 0; at < line.size();) {
            const int glyph = stbtt_FindGlyphIndex(&font_, static_cast<int>(NextCodePoint(line, at)));
            // Kerning moves the pen before the visit, so the glyph is placed with it. A previous
            // glyph of 0, at the start or after a missing character, gets none.
            if (previous) x += static_cast<float>(stbtt_GetGlyphKernAdvance(&font_, previous, glyph)) * scale;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&font_, glyph, &advance, &bearing);
            visit(glyph, x, static_cast<float>(advance) * scale);
            x += static_cast<float>(advance) * scale;
            previous = glyph;
        }
    }

    // font_ keeps a pointer into these bytes, so they must stay unchanged for as long as it is
    // used.
    std::vector<unsigned char> data_;
    stbtt_fontinfo font_{};
    bool ok_ = false;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

} // namespace

frontend::FontOpening OpenStbFont() {
    frontend::FontOpening opening;
    const std::string path = frontend::FindFontFile(opening.error);
    if (path.empty()) return opening;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto font = std::make_unique<StbLineFont>(std::move(data));
    // The font is handed over only once it has been read; otherwise the result carries just the
    // error.
    if (!font->ok()) {
        opening.error = path + ": not a font stb_truetype can read";
        return opening;
    }
    opening.font = std::move(font);
    return opening;
}

} // namespace web
