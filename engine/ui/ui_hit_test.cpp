#include "engine/ui/ui_hit_test.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_space.h"

namespace engine {

namespace {

Rect Intersection(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min);
    const glm::vec2 hi = glm::min(a.max(), b.max());
    return Rect{lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

struct Hit {
    Graphic* graphic;
    int sortingOrder;
    std::uint64_t rootId; // equal orders: the canvas made later draws on top
    std::size_t drawIndex;
};

struct Collector {
    glm::vec2 point;
    const Canvas* root; // the outermost canvas, whose scale places every rectangle on the screen
    std::uint64_t rootId;
    std::size_t drawIndex = 0;
    std::vector<Hit>& hits;
    bool firstHitIsEnough = false; // "is anything there" needs no order

    bool done() const { return firstHitIsEnough && !hits.empty(); }

    // `outer` is go's layout space, or with `outerIsParents` its parent's, carried down the tree so no
    // widget's chain is walked again. `clip` is the part of the screen the enclosing scroll views show:
    // what they hide takes no press.
    void Visit(const GameObject& go, const UiSpace& outer, bool outerIsParents, int sortingOrder,
               std::optional<Rect> clip) {
        if (!go.activeInHierarchy()) return;
        // One walk over the components finds what the visit reads (the first of each kind, as
        // GetComponent would); every widget of every canvas is visited for each press.
        const Canvas* canvas = nullptr;
        const ScrollView* scroll = nullptr;
        const RectTransform* layout = nullptr;
        Graphic* graphic = nullptr; // the only one, when graphics == 1
        int graphics = 0;
        for (const auto& owned : go.components()) {
            Component* c = owned.get();
            if (c->destroyPending()) continue;
            if (!canvas) canvas = ComponentCast<Canvas>(c);
            // Nothing under a group that lets presses through can be hit, and only the order among hits
            // matters, so that subtree is not walked at all (floating texts, overlays fading out).
            if (const auto* group = ComponentCast<CanvasGroup>(c);
                group && group->enabled() && !group->blocksRaycasts)
                return;
            if (!layout) layout = ComponentCast<RectTransform>(c);
            if (Graphic* g = ComponentCast<Graphic>(c)) {
                graphic = g;
                ++graphics;
            }
            if (!scroll) scroll = ComponentCast<ScrollView>(c);
        }
        if (canvas) {
            if (!canvas->enabled()) return; // a disabled canvas hides its whole subtree
            if (canvas->overrideSorting || canvas->isRootCanvas()) sortingOrder = canvas->sortingOrder;
        }
        const UiSpace space = outerIsParents ? ChildUiSpace(outer, go, layout) : outer;
        if (graphics > 0) {
            const bool inside = layout && ScreenRectOf(space, root).Contains(point);
            if (graphics == 1) {
                Consider(*graphic, sortingOrder, inside);
            } else {
                for (const auto& owned : go.components())
                    if (Graphic* g = ComponentCast<Graphic>(owned.get()); g && !g->destroyPending())
                        Consider(*g, sortingOrder, inside);
            }
        }
        // Content outside a scroll view's viewport is not drawn, so nothing there can be hit.
        if (scroll && scroll->enabled()) {
            const Rect area = scroll->viewport ? scroll->viewport->screenRect()
                              : layout         ? ScreenRectOf(space, root)
                                               : Rect{};
            if (scroll->viewport || layout) clip = clip ? Intersection(*clip, area) : area;
        }
        if (clip && !clip->Contains(point)) return;
        for (Transform* child : go.transform()->children()) {
            if (done()) return;
            Visit(*child->gameObject(), space, true, sortingOrder, clip);
        }
    }

    // Every graphic takes a place in the drawing order, hit or not.
    void Consider(Graphic& graphic, int sortingOrder, bool inside) {
        const std::size_t order = drawIndex++;
        if (!graphic.raycastTarget || !graphic.enabled()) return;
        if (inside) hits.push_back({&graphic, sortingOrder, rootId, order});
    }
};

template <class T>
T* EnabledInParents(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parentObject())
        for (T* t : g->GetComponents<T>())
            if (t->enabled()) return t;
    return nullptr;
}

// Topmost first: higher sorting order, then the later canvas, then drawn later.
bool DrawnAbove(const Hit& a, const Hit& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.rootId != b.rootId) return a.rootId > b.rootId;
    return a.drawIndex > b.drawIndex;
}

void CollectHits(glm::vec2 screenPoint, std::vector<Hit>& hits, bool firstHitIsEnough) {
    // A copy: the list is the engine's and stays as it is during the walk, but a caller may add canvases.
    const std::vector<Canvas*> canvases = Engine::Current().canvases();
    for (Canvas* canvas : canvases) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas() ||
            canvas->renderMode != RenderMode::ScreenSpaceOverlay)
            continue;
        const Canvas* root = nullptr;
        const UiSpace space = UiSpaceOf(*canvas->gameObject(), &root);
        Collector collector{screenPoint, root, canvas->instanceId(), 0, hits, firstHitIsEnough};
        collector.Visit(*canvas->gameObject(), space, false, canvas->sortingOrder, std::nullopt);
        if (collector.done()) return;
    }
}

} // namespace

std::vector<Graphic*> RaycastUi(glm::vec2 screenPoint) {
    std::vector<Hit> hits;
    CollectHits(screenPoint, hits, false);
    std::sort(hits.begin(), hits.end(), DrawnAbove);
    std::vector<Graphic*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits)
        out.push_back(h.graphic);
    return out;
}

Graphic* TopmostUiGraphic(glm::vec2 screenPoint) {
    std::vector<Hit> hits;
    CollectHits(screenPoint, hits, false);
    // The keys are unique (a draw index per canvas), so the first of the sorted list is the greatest.
    const auto top = std::min_element(hits.begin(), hits.end(), DrawnAbove);
    return top == hits.end() ? nullptr : top->graphic;
}

bool IsScreenPointOverUi(glm::vec2 screenPoint) {
    std::vector<Hit> hits;
    CollectHits(screenPoint, hits, true);
    return !hits.empty();
}

Button* ButtonAt(glm::vec2 screenPoint) {
    return ButtonOf(TopmostUiGraphic(screenPoint));
}

ScrollView* ScrollViewAt(glm::vec2 screenPoint) {
    return ScrollViewOf(TopmostUiGraphic(screenPoint));
}

Button* ButtonOf(const Graphic* topmost) {
    return topmost ? EnabledInParents<Button>(*topmost->gameObject()) : nullptr;
}

ScrollView* ScrollViewOf(const Graphic* topmost) {
    return topmost ? EnabledInParents<ScrollView>(*topmost->gameObject()) : nullptr;
}

} // namespace engine
