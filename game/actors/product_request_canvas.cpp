/*
 * Fills the icon and count of a request bubble and shows or hides it through the shared pop
 * tweens.
 */
#include "game/actors/product_request_canvas.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/actors/canvas_pop.h"

void ProductRequestCanvas::Init() {
    // Must be read before Hide, whose tween shrinks the scale to zero and would spoil the size
    // Show returns to.
    canvasInitialScale = transform()->localScale;
    Hide();
}

void ProductRequestCanvas::Show(const std::string& icon, int count) {
    if (itemIcon) itemIcon->sprite = icon;
    SetCount(count);
    PopIn(*this, canvasInitialScale);
}

void ProductRequestCanvas::SetCount(int count) {
    if (countText) countText->text = std::to_string(count);
}

void ProductRequestCanvas::Hide() {
    PopOut(*this);
}

void ProductRequestCanvas::OnDestroy() {
    engine::Tweens::Kill(transform());
}
