#include "game/ui/widgets/modal_popup.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/widgets/safe_area.h"
#include "game/ui/widgets/scale_popup.h"

namespace {

bool Stretched(const engine::RectTransform& rect) {
    return rect.anchorMin == glm::vec2(0.0f) && rect.anchorMax == glm::vec2(1.0f);
}

// Sorts popups the way they are drawn: canvas order, then the canvas made later, then tree order (a
// child after its parent, a later sibling after an earlier one).
struct DrawKey {
    int sortingOrder = 0;
    std::uint64_t canvasId = 0;
    std::vector<std::size_t> path;

    explicit DrawKey(const engine::GameObject& go) {
        for (const engine::Transform* t = go.transform(); t; t = t->parent())
            path.push_back(t->GetSiblingIndex());
        std::reverse(path.begin(), path.end());
        if (const auto* rect = go.GetComponent<engine::RectTransform>())
            if (const engine::Canvas* canvas = rect->canvas()) {
                sortingOrder = canvas->effectiveSortingOrder();
                canvasId = rect->rootCanvas()->instanceId();
            }
    }
    bool operator<(const DrawKey& other) const {
        return std::tie(sortingOrder, canvasId, path) <
               std::tie(other.sortingOrder, other.canvasId, other.path);
    }
};

} // namespace

void ModalPopup::Init(engine::Button* close, engine::RectTransform* fittedPanel,
                      engine::GameObject* ownDimmer) {
    closeButton = close;
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    _coversScreen = rect && Stretched(*rect);
    // A popup placed beside what it is about is itself the panel to keep on screen.
    panel = fittedPanel ? fittedPanel : (_coversScreen ? nullptr : rect);
    engine::GameObject* catcher = ownDimmer;
    if (!catcher && _coversScreen) {
        catcher = engine::GameObject::Create("Dimmer", transform());
        catcher->transform()->SetSiblingIndex(0); // under the panel
        auto* area = catcher->AddComponent<engine::RectTransform>();
        area->anchorMin = glm::vec2(0.0f);
        area->anchorMax = glm::vec2(1.0f);
        area->sizeDelta = glm::vec2(0.0f);
        catcher->AddComponent<engine::Image>()->color = glm::vec4(0.0f); // the popup's backdrop shows
    }
    dimmer = catcher;
    if (!catcher) return;
    auto* button = catcher->GetComponent<engine::Button>();
    if (!button) button = catcher->AddComponent<engine::Button>();
    engine::Ref<ModalPopup> self(this);
    button->onClick.Subscribe([self] {
        if (self) self->Close();
    });
}

bool ModalPopup::Close() {
    return closeButton && closeButton->Click();
}

void ModalPopup::OnEnable() {
    if (dimmer && !dimmer->transform()->IsChildOf(transform())) dimmer->SetActive(true);
}

void ModalPopup::OnDisable() {
    if (dimmer && !dimmer->transform()->IsChildOf(transform())) dimmer->SetActive(false);
}

void ModalPopup::LateUpdate() {
    if (!panel) return;
    if (_coversScreen)
        FitToSafeArea();
    else
        KeepInSafeArea();
}

// Wherever its owner put it, moved by as little as it takes to lie in the safe area at its full size.
void ModalPopup::KeepInSafeArea() {
    engine::RectTransform* parent = panel->parentRect();
    if (!parent) return;
    // At the scale it opens to (a popup that grows in from nothing counts at its full size).
    const ScalePopup* opening = panel->gameObject()->GetComponent<ScalePopup>();
    const float scale = opening ? opening->shownScale : 1.0f;
    const engine::Rect own = panel->rect();
    const engine::Rect box{panel->localPosition() + own.min * scale, own.size * scale};
    const engine::Rect moved = safe_area::MoveInside(box, safe_area::InSpaceOf(*parent), kSafeMargin);
    if (moved.min != box.min) panel->SetLocalPosition(panel->localPosition() + (moved.min - box.min));
}

// The popup's root covers its parent; scaling the root (and growing it so its backdrop still covers the
// whole parent) shrinks and moves the panel without touching the panel's own opening tweens.
void ModalPopup::FitToSafeArea() {
    auto* root = gameObject()->GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = root ? root->parentRect() : nullptr;
    if (!parent || panel->anchorMin != glm::vec2(0.5f) || panel->anchorMax != glm::vec2(0.5f)) return;
    const engine::Rect outer = parent->rect();
    const engine::Rect safe = safe_area::InSpaceOf(*parent);
    const engine::Rect inner = panel->rect();
    const float fit = safe_area::FitScale(inner.size, safe, kSafeMargin);
    const glm::vec2 centre = outer.center() + fit * (panel->localPosition() + inner.center());
    const engine::Rect box{centre - 0.5f * fit * inner.size, fit * inner.size};
    const glm::vec2 offset = safe_area::MoveInside(box, safe, kSafeMargin).min - box.min;
    root->anchoredPosition = offset;
    root->sizeDelta = 2.0f * (0.5f * outer.size + glm::abs(offset)) / fit - outer.size;
    root->transform()->localScale = glm::vec3(fit);
}

std::vector<ModalPopup*> ModalPopup::OpenPopups() {
    std::vector<std::pair<DrawKey, ModalPopup*>> open;
    for (ModalPopup* popup : engine::Engine::Current().FindObjectsOfType<ModalPopup>())
        if (popup->isActiveAndEnabled()) open.emplace_back(DrawKey(*popup->gameObject()), popup);
    std::stable_sort(open.begin(), open.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ModalPopup*> out;
    for (auto& [key, popup] : open)
        out.push_back(popup);
    return out;
}

BackPress ModalPopup::PressBack() {
    const std::vector<ModalPopup*> open = OpenPopups();
    if (open.empty()) return BackPress::NothingOpen;
    return open.back()->Close() ? BackPress::Closed : BackPress::Refused;
}
