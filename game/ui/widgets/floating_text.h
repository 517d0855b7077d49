#pragma once
#include <functional>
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

    // Finds its parts; called right after the component is added. The panel's size follows only its
    // text, which only SetString changes, so the sizer sizes it there instead of checking every frame.
    void Bind();
    // Sets the text and sizes the panel around it when the text is new.
    void SetString(const std::string& text);
    // Shows sprite `index` of _usableSprites; any other index (-1 too) hides the icon.
    void SetIcon(int index);
    // Rises by `offset` (and a random sideways amount within `offsetX`) in `duration` seconds, then fades
    // out in 0.3 s and ends: hands itself to `onEnded` (which may keep it for the next text) or, with
    // none, destroys itself.
    void StartFloating(float offset, float offsetX, float duration);
    std::function<void(FloatingText&)> onEnded;
    // Back to how the layout made it, for a text taken again after it ended.
    void Reset();

private:
    engine::Routine FloatRoutine(float offset, float offsetX, float duration);
    float _startAlpha = 1.0f;
};
