// Laying a text out in its box: lines break only between words, and a text too large shrinks step by step
// down to its smallest size; a word wider than the box keeps a line of its own, whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

namespace {

using engine::LayoutText;
using Lines = std::vector<std::string>;

// Every character one unit wide per unit of font size: widths are easy to read.
float Monospace(std::string_view line, float size) {
    return static_cast<float>(line.size()) * size;
}

TEST(TextLayout, BreaksOnlyBetweenWordsAndShrinksDownToTheSmallestSize) {
    struct Case {
        const char* name;
        const char* text;
        float size, smallest;
        glm::vec2 box;
        Lines lines;
        float fitted;
        bool fits;
    };
    const Case cases[] = {
        {"fits as it is", "Upgrades", 10, 5, {80, 20}, {"Upgrades"}, 10, true},
        {"one word a little too wide: smaller, never split",
         "Upgrades",
         10,
         5,
         {75, 20},
         {"Upgrades"},
         9,
         true},
        {"wraps between words", "Income x2 now", 10, 10, {90, 40}, {"Income x2", "now"}, 10, true},
        // At 12 one word a line, four lines too tall; at 10 two words a line, two lines that fit.
        {"too many lines: smaller until fewer fit",
         "aa bb cc dd",
         12,
         4,
         {50, 24},
         {"aa bb", "cc dd"},
         10,
         true},
        {"a word that never fits keeps its line, whole",
         "Supercalifragilistic x",
         10,
         5,
         {50, 100},
         {"Supercalifragilistic", "x"},
         5,
         false},
        {"line breaks given stay", "Level 1\nPorto", 10, 10, {200, 40}, {"Level 1", "Porto"}, 10, true},
        {"no wrapping: one line, shrunk", "Rewarded video", 10, 5, {100, 0}, {"Rewarded video"}, 7, true},
        {"unbounded box", "a b c", 10, 5, {0, 0}, {"a b c"}, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool wrap = std::string(c.name).find("no wrapping") == std::string::npos;
        const engine::TextLayout layout =
            LayoutText(c.text, c.size, c.smallest, c.box, wrap, 1.2f, Monospace);
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_FLOAT_EQ(layout.fontSize, c.fitted);
        EXPECT_EQ(layout.fits, c.fits);
    }
}

TEST(TextLayout, TheInstalledMeasureIsTheOneTextsUseUntilItGoes) {
    engine::Text text;
    text.fontSize = 10.0f;
    text.text = "abc";
    const float estimated = text.preferredWidth();
    EXPECT_FLOAT_EQ(estimated, 3 * 10.0f * engine::Text::kAdvancePerFontSize);
    {
        engine::ScopedTextMeasure real(Monospace);
        EXPECT_FLOAT_EQ(text.preferredWidth(), 30.0f);
    }
    EXPECT_FLOAT_EQ(text.preferredWidth(), estimated);
}

} // namespace
