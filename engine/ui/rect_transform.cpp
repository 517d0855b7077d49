/*
 * Turns anchors, pivots and sizes into rectangles and converts points between widget, canvas and
 * screen. Layout is not cached here: a query climbs the parents, then folds spaces back down, so
 * it reflects the fields as they are at the call. A space holds a rectangle about the widget's
 * pivot, plus the offset and scale that carry it into root canvas units. Screen forms then apply
 * the canvas factor and add half the screen; the setters run the same equations backwards and
 * store only sizeDelta or anchoredPosition.
 */
#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_space.h"

namespace engine {

namespace {

using Space = UiSpace;

glm::vec2 ScreenSize() {
    const Screen& screen = Engine::Current().screen();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

// The rectangle a root canvas spans in its own space (origin at its pivot).
Rect RootCanvasRect(const GameObject& go, const Canvas* canvas) {
    if (!canvas || canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
        // A missing canvas or a factor of 0 or less counts as 1. A 1920x1080 screen at factor 2
        // gives size 960x540 with min (-480, -270).
        const float sf = canvas && canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
        const glm::vec2 size = ScreenSize() / sf;
        return {-size * 0.5f, size};
    }
    const auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return {};
    // In the other render modes sizeDelta alone is the size; the root's anchors have no say.
    return {-rt->pivot * rt->sizeDelta, rt->sizeDelta};
}

glm::vec2 AnchorReference(const RectTransform& rt, const Rect& parent) {
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25 give 0.25,
    // which in a parent starting at -100 with size 200 lies at -50.
    const glm::vec2 anchor = glm::mix(rt.anchorMin, rt.anchorMax, rt.pivot);
    return parent.min + parent.size * anchor;
}

// The chain from the outermost canvas (or the top object when there is none) down to `go`.
std::vector<const GameObject*> Chain(const GameObject* go, const Canvas*& rootCanvas) {
    std::vector<const GameObject*> chain;
    for (const GameObject* g = go; g; g = g->parentObject())
        chain.push_back(g);
    rootCanvas = nullptr;
    std::size_t top = chain.size() - 1;
    // Scanning from the top makes the first canvas found the outermost one. Nested canvases stay
    // in the chain as ordinary widgets, and without any canvas nothing is cut off.
    for (std::size_t i = chain.size(); i-- > 0;)
        if (const auto* c = chain[i]->GetComponent<Canvas>()) {
            rootCanvas = c;
            top = i;
            break;
        }
    chain.resize(top + 1);
    return chain; // chain.back() is the root
}

Space ChildSpace(const Space& parent, const GameObject& go, const RectTransform* rt) {
    if (!rt) return parent; // objects without a layout pass their parent's space through
    Space s;
    // Anchors 0 to 1 in a parent 200 wide with sizeDelta -20 give 180; anchors that coincide leave
    // sizeDelta as the whole size.
    s.rect.size = parent.rect.size * (rt->anchorMax - rt->anchorMin) + rt->sizeDelta;
    s.rect.min = -rt->pivot * s.rect.size;
    const glm::vec2 pivotInParent = AnchorReference(*rt, parent.rect) + rt->anchoredPosition;
    const glm::vec2 localScale(go.transform()->localScale);
    // The pivot moves by the parent's scale, not the widget's own, because localScale acts about
    // the pivot. Parent offset 10, scale 2 and pivot at 5 give 20.
    s.offset = parent.offset + parent.scale * pivotInParent;
    s.scale = parent.scale * localScale;
    return s;
}

Space ChildSpace(const Space& parent, const GameObject& go) {
    return ChildSpace(parent, go, go.GetComponent<RectTransform>());
}

// Declared early because it and SpaceOf call each other. The recursion ends: SpaceOf calls it only
// without a canvas, when the top of the chain has no parent.
Space ParentSpace(const GameObject& go, const Canvas** rootOut = nullptr);

Space SpaceOf(const GameObject* go, const Canvas** rootOut = nullptr) {
    const Canvas* root = nullptr;
    auto chain = Chain(go, root);
    if (rootOut) *rootOut = root;
    const GameObject* top = chain.back();
    Space space;
    if (root) {
        // The root's anchoredPosition and localScale are not applied; its pivot is the origin of
        // canvas space.
        space.rect = RootCanvasRect(*top, root);
    } else {
        // Outside any canvas the top object lays out against the whole screen.
        space = ChildSpace(ParentSpace(*top), *top);
    }
    // The root sits last and is already done, so the loop starts one below it and ends with go at
    // index 0.
    for (std::size_t i = chain.size() - 1; i-- > 0;)
        space = ChildSpace(space, *chain[i]);
    return space;
}

// The space a widget is laid out in: its parent's, or the whole screen for a top object.
Space ParentSpace(const GameObject& go, const Canvas** rootOut) {
    if (const GameObject* parent = go.parentObject()) return SpaceOf(parent, rootOut);
    if (rootOut) *rootOut = nullptr;
    Space screen;
    screen.rect = RootCanvasRect(go, nullptr);
    return screen;
}

bool HasCanvasAbove(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parentObject())
        if (g->GetComponent<Canvas>()) return true;
    return false;
}

// SpaceOf(&go).rect.size from the sizes up the tree alone (a size depends on no offset or scale): a widget
// whose anchors meet at one point has its own size whatever its parents', so the walk up ends there.
glm::vec2 SpaceSize(const GameObject& go) {
    const Canvas* canvas = nullptr;
    const RectTransform* rt = nullptr;
    for (const auto& owned : go.components()) {
        Component* c = owned.get();
        if (c->destroyPending()) continue;
        if (!canvas) canvas = ComponentCast<Canvas>(c);
        if (!rt) rt = ComponentCast<RectTransform>(c);
    }
    const GameObject* parent = go.parentObject();
    // Only the outermost canvas is sized as a root; a nested one falls through to its anchors, as
    // in SpaceOf.
    if (canvas && !HasCanvasAbove(parent)) return RootCanvasRect(go, canvas).size;
    if (!rt) return parent ? SpaceSize(*parent) : ScreenSize();
    const glm::vec2 span = rt->anchorMax - rt->anchorMin;
    // Both axes must be unstretched to stop here; a widget stretched on one axis still needs its
    // parent's size.
    if (span == glm::vec2(0.0f)) return rt->sizeDelta;
    return (parent ? SpaceSize(*parent) : ScreenSize()) * span + rt->sizeDelta;
}

// The result is above 0 for every root, null included, so callers can divide by it.
float OverlayScale(const Canvas* root) {
    return root && root->scaleFactor > 0.0f ? root->scaleFactor : 1.0f;
}

// An axis scaled to 0 has no inverse and yields 0 instead of infinity or NaN.
glm::vec2 SafeDivide(glm::vec2 a, glm::vec2 b) {
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f};
}

} // namespace

Rect RectTransform::rect() const {
    return SpaceOf(gameObject()).rect;
}

glm::vec2 RectTransform::size() const {
    return SpaceSize(*gameObject());
}

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject()->parentObject();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetSize(glm::vec2 size) {
    // Inverse of the size formula in ChildSpace: 180 wanted in a parent 200 wide with anchors 0 to
    // 1 stores -20. Stretched axes still follow later changes of the parent's size.
    sizeDelta = size - ParentSpace(*gameObject()).rect.size * (anchorMax - anchorMin);
}

Canvas* RectTransform::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>(true);
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas() : nullptr;
}

glm::vec2 RectTransform::LocalToCanvas(glm::vec2 local) const {
    const Space s = SpaceOf(gameObject());
    return s.offset + s.scale * local;
}

glm::vec2 RectTransform::CanvasToLocal(glm::vec2 canvasPoint) const {
    const Space s = SpaceOf(gameObject());
    return SafeDivide(canvasPoint - s.offset, s.scale);
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
    const Canvas* root = nullptr;
    const Space s = SpaceOf(gameObject(), &root);
    // Canvas space starts at the screen centre, pixels at the corner. On a 1920x1080 screen at
    // factor 2, canvas point (100, 0) lands on (1160, 540).
    return ScreenSize() * 0.5f + (s.offset + s.scale * local) * OverlayScale(root);
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    const Canvas* root = nullptr;
    const Space s = SpaceOf(gameObject(), &root);
    const glm::vec2 canvasPoint = (screen - ScreenSize() * 0.5f) / OverlayScale(root);
    return SafeDivide(canvasPoint - s.offset, s.scale);
}

glm::vec2 RectTransform::screenScale() const {
    const Canvas* root = nullptr;
    const Space s = SpaceOf(gameObject(), &root);
    return s.scale * OverlayScale(root);
}

Rect RectTransform::screenRect() const {
    const Canvas* root = nullptr;
    const Space s = SpaceOf(gameObject(), &root);
    return ScreenRectOf(s, root);
}

glm::vec2 RectTransform::localPosition() const {
    return AnchorReference(*this, ParentSpace(*gameObject()).rect) + anchoredPosition;
}

void RectTransform::SetLocalPosition(glm::vec2 local) {
    anchoredPosition = local - AnchorReference(*this, ParentSpace(*gameObject()).rect);
}

void RectTransform::SetScreenPosition(glm::vec2 screen) {
    const Canvas* root = nullptr;
    // The parent's space is used because anchoredPosition is in the parent's units; the widget's
    // own scale does not move its pivot.
    const Space parent = ParentSpace(*gameObject(), &root);
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) return; // a collapsed parent has no inverse
    const glm::vec2 canvasPoint = (screen - ScreenSize() * 0.5f) / OverlayScale(root);
    SetLocalPosition((canvasPoint - parent.offset) / parent.scale);
}

void RectTransform::SetParent(Transform* parent, bool keepScreenPlacement) {
    // Must be read before re-parenting, since afterwards the walk up runs through the new parent.
    // Only the pivot's point is kept; size and scale may change.
    const glm::vec2 before = screenPosition();
    transform()->SetParent(parent, false);
    if (keepScreenPlacement) SetScreenPosition(before);
}

UiSpace UiSpaceOf(const GameObject& go, const Canvas** rootOut) {
    return SpaceOf(&go, rootOut);
}

UiSpace ChildUiSpace(const UiSpace& parent, const GameObject& child) {
    return ChildSpace(parent, child);
}

// For callers that already hold the child's layout; null passes the parent's space through.
UiSpace ChildUiSpace(const UiSpace& parent, const GameObject& child, const RectTransform* layout) {
    return ChildSpace(parent, child, layout);
}

// The space must already be in this root's units, as root supplies only the pixel factor.
Rect ScreenRectOf(const UiSpace& s, const Canvas* root) {
    const float sf = OverlayScale(root);
    const glm::vec2 center = ScreenSize() * 0.5f;
    const glm::vec2 a = center + (s.offset + s.scale * s.rect.min) * sf;
    const glm::vec2 b = center + (s.offset + s.scale * s.rect.max()) * sf;
    const glm::vec2 lo = glm::min(a, b); // a negative scale mirrors the rectangle
    return {lo, glm::max(a, b) - lo};
}

} // namespace engine
