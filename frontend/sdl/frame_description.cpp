/*
 * Builds the record of a drawn frame from the widgets handed over in draw order. Clear has to come
 * before a frame's first widget, because what earlier AddWidget calls gathered shapes the later
 * entries: a widget counts as lifted only once the cover is known, and its button number depends
 * on which buttons came before.
 */
#include "frontend/sdl/frame_description.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tutorial/focus/canvas_highlighter.h"

namespace frontend {

namespace {

bool IsTutorialCover(const engine::GameObject& go) {
    using Kiln::FTUE::CanvasHighlighter;
    const engine::Transform* parent = go.transform()->parent();
    return go.name() == CanvasHighlighter::CoverName && parent &&
           parent->gameObject()->name() == CanvasHighlighter::FocusCanvasName;
}

} // namespace

float DrawnWidget::Brightness() const {
    return (0.30f * color.r + 0.59f * color.g + 0.11f * color.b) * color.a;
}

void FrameDescription::Clear() {
    widgets_.clear();
    shapes_.clear();
    buttons_.clear();
    cover_.reset();
}

void FrameDescription::AddWidget(const engine::Graphic& graphic, const engine::Rect& box,
                                 glm::vec4 drawnColor, const std::optional<engine::Rect>& clip) {
    engine::Rect shown = box;
    if (clip) { // a scroll view shows only what lies in its viewport
        const glm::vec2 lo = glm::max(box.min, clip->min);
        const glm::vec2 hi = glm::min(box.max(), clip->max());
        // Boxes that only touch the clip's edge are dropped too, before they can set the cover or
        // take a button number.
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        shown = {lo, hi - lo};
    }
    const engine::GameObject& go = *graphic.gameObject();
    if (IsTutorialCover(go)) cover_ = box;
    DrawnWidget widget;
    widget.rect = shown;
    const engine::RectTransform* rt = graphic.rectTransform();
    // Taken from the unclipped box, so it can lie outside the shown rectangle. A box at (100, 50)
    // sized 200 by 40 with pivot (0.5, 0.5) gives (200, 70).
    widget.pivot = box.min + (rt ? rt->pivot : glm::vec2(0.5f)) * box.size;
    widget.color = drawnColor;
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) widget.sprite = image->sprite;
    if (const auto* text = dynamic_cast<const engine::Text*>(&graphic)) widget.text = text->text;
    // The nearest button up the tree decides, as it decides the greyed look.
    if (const auto* button = go.GetComponentInParent<engine::Button>(); button && button->enabled()) {
        auto known = std::find(buttons_.begin(), buttons_.end(), button);
        if (known == buttons_.end()) known = buttons_.insert(buttons_.end(), button);
        // List index plus one, since 0 stands for no button.
        widget.button = static_cast<int>(known - buttons_.begin()) + 1;
        widget.usable = button->IsInteractable();
    }
    widget.lifted = cover_.has_value() && !IsTutorialCover(go);
    widgets_.push_back(std::move(widget));
}

} // namespace frontend
