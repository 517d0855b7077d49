#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Graphic;
class Button;
class ScrollView;

// Pointer hit testing against the overlay canvases. Screen points are pixels, origin bottom-left, y up.
// A graphic is hit when it is an enabled raycast target under an enabled overlay canvas, every object up to
// the canvas is active, no canvas group above it has blocksRaycasts off, and its screen rectangle holds
// the point. Hits are ordered topmost first: higher canvas sorting order, then drawn later (later sibling,
// deeper child).
std::vector<Graphic*> RaycastUi(glm::vec2 screenPoint);
Graphic* TopmostUiGraphic(glm::vec2 screenPoint);
bool IsScreenPointOverUi(glm::vec2 screenPoint);

// The button a press at this point goes to: the one on the topmost graphic or above it. The topmost graphic
// catches the press even when it has no button (a popup's backdrop shields the buttons behind it).
Button* ButtonAt(glm::vec2 screenPoint);
ScrollView* ScrollViewAt(glm::vec2 screenPoint);
// The same for a topmost graphic already found (null: nothing there).
Button* ButtonOf(const Graphic* topmost);
ScrollView* ScrollViewOf(const Graphic* topmost);

} // namespace engine
