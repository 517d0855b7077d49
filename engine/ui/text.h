#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

// A text label. Lines break only between words. A text too large for its rectangle is drawn smaller, down
// to `minFontScale` of its font size. Sizes come from the current text measure (an estimate headless; the
// front end installs the real glyphs' one).
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wordWrap = true;
    float minFontScale = 0.5f; // 1: never shrinks to fit

    float minFontSize() const { return fontSize * minFontScale; }

    // Average glyph advance and line height as fractions of the font size.
    static constexpr float kAdvancePerFontSize = 0.55f;
    static constexpr float kLineHeightPerFontSize = 1.2f;

    // Size the text wants at its font size when lines may be at most maxWidth wide (wrapping at spaces
    // when wordWrap; a word wider than that keeps its own line); the height is capped at maxHeight. Both
    // in canvas units.
    glm::vec2 GetPreferredValues(float maxWidth, float maxHeight) const;
    float preferredWidth() const;  // without wrapping
    float preferredHeight() const; // wrapped within the current rectangle's width
};

} // namespace engine
