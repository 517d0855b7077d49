#include "game/actors/progress_canvas.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "game/actors/canvas_pop.h"

void ProgressCanvas::Init() {
    canvasInitialScale = transform()->localScale;
}

void ProgressCanvas::Show() {
    PopIn(*this, canvasInitialScale);
}

void ProgressCanvas::Hide() {
    PopOut(*this);
}

void ProgressCanvas::StartProgress(float actionProgressTime) {
    engine::Image* fill = progressFillImage.get();
    if (!fill) return;
    // A bar restarted before it was full must not be driven by the old fill as well.
    engine::Tweens::Kill(fill);
    fill->fillAmount = 0.0f;
    engine::DOFillAmount(fill, 1.0f, actionProgressTime);
}

void ProgressCanvas::OnDestroy() {
    engine::Tweens::Kill(transform());
    engine::Tweens::Kill(progressFillImage.get());
}
