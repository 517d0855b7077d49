#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace engine
class TextSizer;

// A text that rises over the HUD (earned money, delivery counts), fades and is gone.
class FloatingText : public engine::Component {
public:
    engine::CanvasGroup* _cgroup = nullptr;
    engine::RectTransform* _rt = nullptr;
    engine::Text* _text = nullptr;
    engine::Image* _icon = nullptr;
    TextSizer* _textSizer = nullptr; // sizes the panel around the text, when the layout has one
    std::vector<std::string> _usableSprites{"UI/Coin"};

    // Finds its parts; called right after the component is added.
    void Bind();
    // Sets the text and sizes the panel around it at once.
    void SetString(const std::string& text);
    // Shows sprite `index` of _usableSprites; any other index (-1 too) hides the icon.
    void SetIcon(int index);
    // Rises by `offset` (and a random sideways amount within `offsetX`) in `duration` seconds, then fades
    // out in 0.3 s and destroys itself.
    void StartFloating(float offset, float offsetX, float duration);

private:
    engine::Routine FloatRoutine(float offset, float offsetX, float duration);
};
