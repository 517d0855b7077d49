#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/text.h"

namespace engine {

namespace {

// Sizes shrink by this much per try, and never below a point's worth.
constexpr float kShrinkStep = 1.0f;
constexpr float kSmallestSize = 1.0f;

// Code points, not bytes, so accented city names measure like plain ones.
std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == separator) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

TextMeasure& Installed() {
    static TextMeasure measure = EstimatedLineWidth;
    return measure;
}

// Greedy: words join a line while it stays within the width; a word wider than the width gets a line of
// its own rather than being cut.
std::vector<std::string> BreakLines(std::string_view text, float fontSize, float maxWidth, bool wrap,
                                    const TextMeasure& measure) {
    std::vector<std::string> lines;
    for (std::string_view paragraph : Split(text, '\n')) {
        if (!wrap || maxWidth <= 0.0f) {
            lines.emplace_back(paragraph);
            continue;
        }
        std::string line;
        bool open = false;
        for (std::string_view word : Split(paragraph, ' ')) {
            if (!open) {
                line.assign(word);
                open = true;
                continue;
            }
            std::string candidate = line + ' ' + std::string(word);
            if (measure(candidate, fontSize) <= maxWidth) {
                line = std::move(candidate);
            } else {
                lines.push_back(std::move(line));
                line.assign(word);
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

float EstimatedLineWidth(std::string_view line, float fontSize) {
    return static_cast<float>(CodePoints(line)) * fontSize * Text::kAdvancePerFontSize;
}

const TextMeasure& CurrentTextMeasure() {
    return Installed();
}

ScopedTextMeasure::ScopedTextMeasure(TextMeasure measure) : previous_(std::move(Installed())) {
    Installed() = measure ? std::move(measure) : TextMeasure(EstimatedLineWidth);
}

ScopedTextMeasure::~ScopedTextMeasure() {
    Installed() = std::move(previous_);
}

TextLayout LayoutText(std::string_view text, float fontSize, float minFontSize, glm::vec2 box, bool wrap,
                      float lineHeightPerFontSize, const TextMeasure& measure) {
    TextLayout layout;
    if (fontSize <= 0.0f) return layout;
    const float smallest = std::clamp(minFontSize, kSmallestSize, fontSize);
    // A tolerance of a hundredth of a unit: a line exactly as wide as its box fits.
    const glm::vec2 limit = box + glm::vec2(0.01f);
    for (float size = fontSize;; size = std::max(smallest, size - kShrinkStep)) {
        layout.fontSize = size;
        layout.lines = BreakLines(text, size, box.x, wrap, measure);
        float widest = 0.0f;
        for (const std::string& line : layout.lines)
            widest = std::max(widest, measure(line, size));
        layout.size = {widest, static_cast<float>(layout.lines.size()) * size * lineHeightPerFontSize};
        layout.fits =
            (box.x <= 0.0f || layout.size.x <= limit.x) && (box.y <= 0.0f || layout.size.y <= limit.y);
        if (layout.fits || size <= smallest) return layout;
    }
}

} // namespace engine
