#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// How wide one line of text is at a font size, in the units of that size. Headless it is an estimate
// from the average glyph advance; a front end that draws real glyphs installs its own measure, so the
// game's layout helpers and the drawing agree.
using TextMeasure = std::function<float(std::string_view line, float fontSize)>;

float EstimatedLineWidth(std::string_view line, float fontSize);
const TextMeasure& CurrentTextMeasure();
// Installs a measure for as long as the guard lives; the one before comes back after it.
class ScopedTextMeasure {
public:
    explicit ScopedTextMeasure(TextMeasure measure);
    ~ScopedTextMeasure();
    ScopedTextMeasure(const ScopedTextMeasure&) = delete;
    ScopedTextMeasure& operator=(const ScopedTextMeasure&) = delete;

private:
    TextMeasure previous_;
};

struct TextLayout {
    float fontSize = 0.0f;
    std::vector<std::string> lines;
    glm::vec2 size{0.0f}; // widest line, lines x line height
    bool fits = true;     // false: even at the smallest size the text is larger than the box
};

// Lays a text out in a box: lines break only between words (at spaces, and at '\n'), never inside one;
// when the text does not fit at `fontSize` the size shrinks step by step down to `minFontSize`. A box side
// of 0 or less is unbounded; `wrap` false keeps every paragraph on one line.
TextLayout LayoutText(std::string_view text, float fontSize, float minFontSize, glm::vec2 box, bool wrap,
                      float lineHeightPerFontSize, const TextMeasure& measure = CurrentTextMeasure());

} // namespace engine
