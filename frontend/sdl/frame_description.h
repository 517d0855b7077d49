#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/rect.h"

namespace engine {
class Graphic;
}

namespace frontend {

// One widget as it was drawn: where (screen points, bottom-left origin), how it looked, and what a player
// can tell by looking at it.
struct DrawnWidget {
    engine::Rect rect;
    glm::vec2 pivot{0.0f}; // the point the widget is placed by, on screen (a hand's fingertip)
    glm::vec4 color{1.0f}; // as drawn: greyed when its button can't be used, faded by its group
    std::string sprite;    // the picture drawn, empty for a plain panel or a text
    std::string text;      // the words drawn, for a text
    int button = 0;        // the button it is part of (1, 2, ... in the order drawn), 0 for none
    bool usable = false;   // that button can be used now (it is drawn in its own colours)
    bool lifted = false;   // drawn after the tutorial's cover, over it

    // Perceived lightness of what was drawn, 0..1, times its opacity.
    float Brightness() const;
};

// A shape drawn on the floor that a player can aim at.
struct DrawnShape {
    enum class Kind { Truck, DropZone };
    Kind kind;
    engine::Rect bounds; // screen points, the shape's bounding box
};

// What one drawn frame showed: the widgets in the order they were drawn and the floor's trucks and lit
// drop zones. The draw pass fills it when given one (a scripted player reads it instead of the game's
// objects); drawing itself is the same with or without.
class FrameDescription {
public:
    void Clear();
    // A widget drawn over `box` in `drawnColor`, shown only inside `clip` when there is one.
    void AddWidget(const engine::Graphic& graphic, const engine::Rect& box, glm::vec4 drawnColor,
                   const std::optional<engine::Rect>& clip);
    void AddShape(DrawnShape::Kind kind, const engine::Rect& bounds) { shapes_.push_back({kind, bounds}); }

    const std::vector<DrawnWidget>& widgets() const { return widgets_; }
    const std::vector<DrawnShape>& shapes() const { return shapes_; }
    // The tutorial's cover over the screen, when one was drawn.
    const std::optional<engine::Rect>& cover() const { return cover_; }

private:
    std::vector<DrawnWidget> widgets_;
    std::vector<DrawnShape> shapes_;
    std::vector<const void*> buttons_; // numbering the buttons drawn
    std::optional<engine::Rect> cover_;
};

} // namespace frontend
