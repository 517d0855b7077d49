#include "engine/ui/text.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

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

struct Layout {
    float width = 0.0f;
    int lines = 0;
};

// Greedy wrapping at spaces; a word wider than the line is broken between characters.
Layout Measure(const std::string& text, float advance, float maxWidth, bool wrap) {
    Layout layout;
    const auto maxChars = static_cast<std::size_t>(std::max(1.0f, maxWidth / advance));
    for (std::string_view paragraph : Split(text, '\n')) {
        if (!wrap) {
            layout.width = std::max(layout.width, static_cast<float>(CodePoints(paragraph)) * advance);
            ++layout.lines;
            continue;
        }
        std::size_t line = 0; // characters on the current line
        bool lineOpen = false;
        for (std::string_view word : Split(paragraph, ' ')) {
            std::size_t chars = CodePoints(word);
            if (lineOpen && line + 1 + chars <= maxChars) {
                line += 1 + chars;
                continue;
            }
            if (lineOpen) {
                layout.width = std::max(layout.width, static_cast<float>(line) * advance);
                ++layout.lines;
            }
            while (chars > maxChars) {
                layout.width = std::max(layout.width, static_cast<float>(maxChars) * advance);
                ++layout.lines;
                chars -= maxChars;
            }
            line = chars;
            lineOpen = true;
        }
        layout.width = std::max(layout.width, static_cast<float>(line) * advance);
        ++layout.lines;
    }
    return layout;
}

} // namespace

glm::vec2 Text::GetPreferredValues(float maxWidth, float maxHeight) const {
    const float infinite = std::numeric_limits<float>::infinity();
    if (maxWidth <= 0.0f) maxWidth = infinite;
    if (maxHeight <= 0.0f) maxHeight = infinite;
    if (text.empty() || fontSize <= 0.0f) return glm::vec2(0.0f);
    const float advance = fontSize * kAdvancePerFontSize;
    const Layout layout = Measure(text, advance, maxWidth, wordWrap && maxWidth < infinite);
    const float height = static_cast<float>(layout.lines) * fontSize * kLineHeightPerFontSize;
    return {layout.width, std::min(height, maxHeight)};
}

float Text::preferredWidth() const {
    return GetPreferredValues(0.0f, 0.0f).x;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    return GetPreferredValues(rt ? rt->rect().width() : 0.0f, 0.0f).y;
}

} // namespace engine
