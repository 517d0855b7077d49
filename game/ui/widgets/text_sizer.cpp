/*
 * Fits a panel to its text and remembers the state it fitted. Update asks UpToDate every frame and
 * calls RefreshImmediate only when the text, panel size or axes differ from that record, or a
 * refresh was forced. RefreshImmediate measures the text, sizes the panel, then the text's box,
 * and records the result last.
 */
#include "game/ui/widgets/text_sizer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

engine::RectTransform* TextSizer::Self() const {
    return gameObject()->GetComponent<engine::RectTransform>();
}

// On an axis the sizer does not control, the minimum and maximum are both the panel's present size
// less the padding, so the text is measured against the room it really has.
float TextSizer::MinX() const {
    if (Controls(Mode::Horizontal)) return MinSize.x;
    const engine::RectTransform* self = Self();
    return (self ? self->rect().width() : 0.0f) - Padding.x;
}

float TextSizer::MaxX() const {
    if (Controls(Mode::Horizontal)) return MaxSize.x;
    const engine::RectTransform* self = Self();
    return (self ? self->rect().width() : 0.0f) - Padding.x;
}

float TextSizer::MinY() const {
    if (Controls(Mode::Vertical)) return MinSize.y;
    const engine::RectTransform* self = Self();
    return (self ? self->rect().height() : 0.0f) - Padding.y;
}

float TextSizer::MaxY() const {
    if (Controls(Mode::Vertical)) return MaxSize.y;
    const engine::RectTransform* self = Self();
    return (self ? self->rect().height() : 0.0f) - Padding.y;
}

void TextSizer::RefreshImmediate() {
    engine::RectTransform* self = Self();
    engine::Text* text = Text.get();
    if (!self || !text) return;
    engine::RectTransform* textRect = text->rectTransform();
    // A text on the panel's own object is not resized again, as that would take the padding back
    // off the panel.
    const bool resizeText = ResizeTextObject && textRect && textRect != self;
    const glm::vec2 preferred = text->GetPreferredValues(std::max(MaxX(), 0.0f), std::max(MaxY(), 0.0f));
    glm::vec2 size = self->rect().size;
    // A preferred width of 250 with a maximum of 200 and padding of 20 gives a panel of 220 and a
    // text box of 200. Where the minimum exceeds the maximum the minimum wins, which also keeps
    // the bounds in the order std::clamp requires.
    if (Controls(Mode::Horizontal))
        size.x = std::clamp(preferred.x, MinX(), std::max(MinX(), MaxX())) + Padding.x;
    if (Controls(Mode::Vertical))
        size.y = std::clamp(preferred.y, MinY(), std::max(MinY(), MaxY())) + Padding.y;
    self->SetSize(size);
    if (resizeText) {
        glm::vec2 inner = textRect->rect().size;
        if (Controls(Mode::Horizontal)) inner.x = size.x - Padding.x;
        if (Controls(Mode::Vertical)) inner.y = size.y - Padding.y;
        textRect->SetSize(inner);
    }
    _lastText = text->text;
    // Read back after SetSize, so the sizer's own resize does not count as a change.
    _lastSize = self->rect().size;
    _lastControlAxes = ControlAxes;
    _forceRefresh = false;
}

bool TextSizer::UpToDate() const {
    const engine::Text* text = Text.get();
    const engine::RectTransform* self = Self();
    // With nothing to size there is nothing to do; a forced refresh stays pending until both
    // exist.
    if (!text || !self) return true;
    return !_forceRefresh && ControlAxes == _lastControlAxes && text->text == _lastText &&
           self->size() == _lastSize;
}

void TextSizer::Update() {
    if (!UpToDate()) RefreshImmediate();
}
