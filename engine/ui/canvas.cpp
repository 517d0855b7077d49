#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {
Canvas* ParentCanvas(const Canvas& canvas) {
    GameObject* parent = canvas.gameObject()->parentObject();
    return parent ? parent->GetComponentInParent<Canvas>(true) : nullptr;
}
} // namespace

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    while (Canvas* up = ParentCanvas(*root))
        root = up;
    return root;
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const Canvas* up = ParentCanvas(*c);
        if (!up) break;
        c = up;
    }
    return c;
}

int Canvas::effectiveSortingOrder() const {
    return sortingCanvas()->sortingOrder;
}

void Canvas::SyncScale() {
    // Runs every frame for every canvas; a scale already in place needs no look up the tree.
    const glm::vec3 scale(scaleFactor);
    if (transform()->localScale == scale) return;
    if (renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas()) transform()->localScale = scale;
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0 ||
        screenHeight <= 0)
        return 1.0f;
    // Blend in log space so that matching halfway between width and height treats both ratios alike.
    const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    const float match = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Canvas* CanvasScaler::OwnCanvas() {
    // Kept between frames: the object's first canvas stays its first until destroyed (components are
    // only ever added after it), and a canvas object carries many components to look through.
    Canvas* canvas = canvas_.get();
    if (!canvas || canvas->destroyPending()) {
        canvas = gameObject()->GetComponent<Canvas>();
        canvas_ = canvas;
    }
    return canvas;
}

void CanvasScaler::Apply() {
    Canvas* canvas = OwnCanvas();
    if (!canvas) return;
    const Screen& screen = Engine::Current().screen();
    // The factor is worked out again only when what it is made from changed (the screen, mostly never).
    const Inputs now{screen.width,        screen.height,      uiScaleMode,
                     referenceResolution, matchWidthOrHeight, constantScaleFactor};
    if (lastInputs_ != now) {
        lastFactor_ = ComputeScaleFactor(screen.width, screen.height);
        lastInputs_ = now;
    }
    canvas->scaleFactor = lastFactor_;
    canvas->SyncScale();
}

} // namespace engine
