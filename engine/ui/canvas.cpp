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
    if (renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas())
        transform()->localScale = glm::vec3(scaleFactor);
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

void CanvasScaler::Apply() {
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas) return;
    const Screen& screen = Engine::Current().screen();
    canvas->scaleFactor = ComputeScaleFactor(screen.width, screen.height);
    canvas->SyncScale();
}

} // namespace engine
