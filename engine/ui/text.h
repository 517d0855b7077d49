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

// A text label. Sizes are estimated from the font size (the front end measures the real glyphs), which is
// close enough for the layout helpers that size boxes around text.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wordWrap = true;

    // Average glyph advance and line height as fractions of the font size.
    static constexpr float kAdvancePerFontSize = 0.55f;
    static constexpr float kLineHeightPerFontSize = 1.2f;

    // Size the text wants when lines may be at most maxWidth wide (wrapping at spaces when wordWrap);
    // the height is capped at maxHeight. Both in canvas units.
    glm::vec2 GetPreferredValues(float maxWidth, float maxHeight) const;
    float preferredWidth() const;  // without wrapping
    float preferredHeight() const; // wrapped within the current rectangle's width
};

} // namespace engine
