#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/sdl/painter.h"

namespace frontend {

// One font's lines of text at whole pixel sizes (the size of the font's em square): what the text
// renderer measures and draws with. The desktop's comes from SDL2_ttf, the browser's from stb_truetype.
class LineFont {
public:
    virtual ~LineFont() = default;
    // Width of a line in pixels; nullopt when the font can't measure it.
    virtual std::optional<float> LineWidth(std::string_view line, int pixelSize) = 0;
    // From one baseline to the next; nullopt when the size can't be opened.
    virtual std::optional<float> LineSkip(int pixelSize) = 0;
    // The line in white on a clear image as tall as the font (ascent to descent); empty when it fails.
    virtual RgbaImage Rasterize(const std::string& line, int pixelSize) = 0;
};

// A font opened, or why none was.
struct FontOpening {
    std::unique_ptr<LineFont> font;
    std::string error;
};

// The font file the interface uses: CRATEWORKS_FONT, else the Debian DejaVu package's (condensed bold
// fits a phone layout's narrow labels best); empty, with `error` naming the files tried, when none is there.
std::string FindFontFile(std::string& error);

} // namespace frontend
