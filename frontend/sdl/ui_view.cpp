/*
 * Flattens the widget trees of the root canvases into one list, sorts it, and draws it back to
 * front through the draw context. World and overlay passes share DrawCanvases: a Collector walks
 * each canvas and records every graphic or burst with the sorting order, clip and disabled state
 * it inherits from its ancestors. After sorting, Placement maps each item's rectangle to the
 * screen, the final colour is settled, and the item goes out as an image, a panel, a text or a
 * burst. An item's clip stays set on the context until the next one replaces it, so the pass ends
 * by clearing it.
 */
#include "frontend/sdl/ui_view.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/presentation/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/frame_description.h"
#include "frontend/sdl/panel_face.h"
#include "frontend/sdl/particle_view.h"
#include "frontend/sdl/scene_index.h"
#include "frontend/sdl/sprite_cache.h"
#include "frontend/sdl/text_renderer.h"
#include "game/ui/widgets/price_tag.h"

namespace frontend {

namespace {

struct WidgetEntry {
    const engine::Graphic* graphic; // or, with none, a particle effect over its rectangle
    int sortingOrder;
    // Separates canvases of equal sorting order, so their widgets are drawn one canvas after the
    // other instead of interleaved.
    std::uint64_t rootId;
    // Position in the walk of one root canvas. It starts at 0 for each root, so it orders entries
    // correctly only after rootId has been compared.
    std::size_t drawIndex;
    // In screen space. No value means unclipped, which differs from a rectangle of zero size.
    std::optional<engine::Rect> clip;
    bool disabled; // part of a button that is shown but cannot be used
    const engine::ParticleEffect* effect = nullptr;
};

// Where a widget's rectangle lands on screen: overlay canvases map directly; world-space canvases go
// through the canvas's transform and the camera (the view is top-down, so the box stays upright).
struct Placement {
    const engine::Canvas* root;
    const engine::Camera* camera;

    // Gives no value for a world-space canvas without a camera; callers then skip the widget or
    // leave the clip as it was.
    std::optional<engine::Rect> ScreenRect(const engine::RectTransform& rt) const {
        if (root->renderMode == engine::RenderMode::ScreenSpaceOverlay) return rt.screenRect();
        if (!camera) return std::nullopt;
        const engine::Rect local = rt.rect();
        // Two opposite corners are enough for an upright box. Taking min and max afterwards keeps
        // the size positive when a scale or the projection swaps them: corners landing at (300,
        // 80) and (100, 200) give min (100, 80) and size (200, 120).
        const glm::vec2 corners[2] = {local.min, local.max()};
        glm::vec2 lo{1e9f}, hi{-1e9f};
        for (glm::vec2 c : corners) {
            const glm::vec2 canvasPoint = rt.LocalToCanvas(c);
            const glm::vec3 world = root->transform()->TransformPoint(glm::vec3(canvasPoint, 0.0f));
            const glm::vec2 screen(camera->WorldToScreenPoint(world));
            lo = glm::min(lo, screen);
            hi = glm::max(hi, screen);
        }
        return engine::Rect{lo, hi - lo};
    }
};

struct Collector {
    Placement placement;
    std::uint64_t rootId;
    std::vector<WidgetEntry>& items;
    std::size_t drawIndex = 0;

    // Order, clip and disabled state are passed by value, so a change made here reaches this
    // object's children but not its siblings.
    void Visit(const engine::GameObject& go, int sortingOrder, std::optional<engine::Rect> clip,
               bool disabled) {
        if (!go.activeInHierarchy()) return;
        if (const auto* canvas = go.GetComponent<engine::Canvas>()) {
            // A disabled canvas hides its whole subtree, not just its own graphics.
            if (!canvas->enabled()) return;
            // A nested canvas that does not override sorting keeps the order handed down to it.
            if (canvas->overrideSorting || canvas->isRootCanvas()) sortingOrder = canvas->sortingOrder;
        }
        if (const auto* button = go.GetComponent<engine::Button>(); button && button->enabled())
            disabled = !button->IsInteractable();
        // Added before the children are visited, so a parent lies beneath them, and before the
        // scroll view below narrows the clip, so its own background is not cut by its viewport.
        for (const engine::Graphic* graphic : go.GetComponents<engine::Graphic>())
            if (graphic->enabled())
                items.push_back({graphic, sortingOrder, rootId, drawIndex++, clip, disabled});
        // A burst draws where the object stands in the tree: over what came before it.
        if (const auto* effect = go.GetComponent<engine::ParticleEffect>();
            effect && particles::BurstAge(*effect) && go.GetComponent<engine::RectTransform>())
            items.push_back({nullptr, sortingOrder, rootId, drawIndex++, clip, false, effect});
        // A scroll view shows its content only inside its viewport.
        if (const auto* scroll = go.GetComponent<engine::ScrollView>(); scroll && scroll->enabled()) {
            const engine::RectTransform* viewport =
                scroll->viewport ? scroll->viewport.get() : go.GetComponent<engine::RectTransform>();
            if (viewport)
                if (auto area = placement.ScreenRect(*viewport)) {
                    // Nested scroll views show only where their viewports overlap. Without an
                    // overlap the size is held at zero: 0..100 against 150..250 gives lo 150, hi
                    // 100 and a width of 0 instead of -50.
                    if (clip) {
                        const glm::vec2 lo = glm::max(clip->min, area->min);
                        const glm::vec2 hi = glm::min(clip->max(), area->max());
                        area = engine::Rect{lo, glm::max(hi - lo, glm::vec2(0.0f))};
                    }
                    clip = area;
                }
        }
        for (engine::Transform* child : go.transform()->children())
            Visit(*child->gameObject(), sortingOrder, clip, disabled);
    }
};

// A button that cannot be used shows it: greyed and dimmed, all but a price the money does not cover,
// which keeps its warning colour.
glm::vec4 DisabledLook(glm::vec4 color) {
    // Weighted brightness of the colour. Pure red has grey 0.30, so its red channel becomes (0.15
    // + 0.85 * 0.30) * 0.6 = 0.243 and the other two 0.153; white ends at 0.6.
    const float grey = 0.30f * color.r + 0.59f * color.g + 0.11f * color.b;
    const glm::vec3 muted = glm::mix(glm::vec3(color), glm::vec3(grey), 0.85f) * 0.6f;
    return {muted, color.a};
}

bool WarningPrice(const engine::Graphic& graphic, bool buttonRefuses) {
    const auto* text = dynamic_cast<const engine::Text*>(&graphic);
    const PriceTag* tag = text ? PriceTag::Of(text) : nullptr;
    return tag && tag->Warns(buttonRefuses);
}

// A burst from the centre of the effect's rectangle, spreading about as far as the rectangle is large.
void DrawEffect(DrawContext& dc, const WidgetEntry& item, const engine::Camera* camera) {
    const engine::GameObject& go = *item.effect->gameObject();
    const auto* rt = go.GetComponent<engine::RectTransform>();
    const engine::Canvas* root = rt ? rt->rootCanvas() : nullptr;
    if (!root) return;
    const std::optional<engine::Rect> box =
        Placement{root, root->worldCamera ? root->worldCamera.get() : camera}.ScreenRect(*rt);
    if (!box) return;
    dc.SetClip(item.clip);
    // The spread has a floor of 24, so even a tiny or empty rectangle gets a visible burst;
    // graphics with an empty box are skipped instead.
    particles::DrawBurst(dc, *item.effect, BurstStyle::Sparkle, box->center(),
                         std::max({box->size.x, box->size.y, 24.0f}),
                         engine::CanvasGroup::EffectiveAlpha(go));
}

// Keeps the min corner fixed and shortens one axis: 200 wide at a fill of 0.25 leaves 50. Every
// method but Vertical shrinks the width, so radial images have to be handled before this is
// called.
engine::Rect FilledPart(const engine::Rect& r, const engine::Image& image) {
    const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod == engine::FillMethod::Vertical) return {r.min, {r.size.x, r.size.y * f}};
    return {r.min, {r.size.x * f, r.size.y}};
}

} // namespace

void UiView::DrawWorldCanvases(DrawContext& dc, const engine::Camera* camera, const SceneIndex& scene) {
    DrawCanvases(dc, camera, false, scene);
}

// No camera is needed, since overlay rectangles map to the screen directly.
void UiView::DrawOverlayCanvases(DrawContext& dc, const SceneIndex& scene) {
    DrawCanvases(dc, nullptr, true, scene);
}

void UiView::DrawCanvases(DrawContext& dc, const engine::Camera* camera, bool overlay,
                          const SceneIndex& scene) {
    std::vector<WidgetEntry> items;
    for (const engine::Canvas* canvas : scene.rootCanvases) {
        if ((canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay) != overlay) continue;
        // A canvas's own camera wins over the one passed in. The same choice is repeated when
        // drawing, so clips and boxes agree.
        const engine::Camera* seenBy = canvas->worldCamera ? canvas->worldCamera.get() : camera;
        Collector collector{{canvas, seenBy}, canvas->instanceId(), items};
        collector.Visit(*canvas->gameObject(), canvas->sortingOrder, std::nullopt, false);
    }
    // Sorting spans all canvases of the pass, so a nested canvas with order 5 is drawn over
    // another root's widgets of order 3.
    std::stable_sort(items.begin(), items.end(), [](const WidgetEntry& a, const WidgetEntry& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.rootId != b.rootId) return a.rootId < b.rootId;
        return a.drawIndex < b.drawIndex;
    });

    for (const WidgetEntry& item : items) {
        if (item.effect) {
            DrawEffect(dc, item, camera);
            continue;
        }
        const engine::RectTransform* rt = item.graphic->rectTransform();
        const engine::Canvas* root = rt ? rt->rootCanvas() : nullptr;
        if (!rt || !root) continue;
        const std::optional<engine::Rect> box =
            Placement{root, root->worldCamera ? root->worldCamera.get() : camera}.ScreenRect(*rt);
        if (!box || box->size.x <= 0.0f || box->size.y <= 0.0f) continue;
        glm::vec4 color = item.graphic->color;
        if (WarningPrice(*item.graphic, item.disabled))
            color = glm::vec4(glm::vec3(PriceTag::WarningColor), color.a);
        else if (item.disabled)
            color = DisabledLook(color);
        // Applied after the warning and disabled colours, which both keep the original alpha, so a
        // fading group fades them as well.
        color.a *= engine::CanvasGroup::EffectiveAlpha(*item.graphic->gameObject());
        if (color.a <= 0.0f) continue;
        dc.SetClip(item.clip);
        if (FrameDescription* description = dc.description())
            description->AddWidget(*item.graphic, *box, color, item.clip);

        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
            // Radial fills are drawn as a pie in the widget's colour, without looking up the
            // sprite.
            const bool radial = image->type == engine::ImageType::Filled &&
                                image->fillMethod == engine::FillMethod::Radial360;
            if (radial) {
                dc.FillPie(box->center(), std::min(box->size.x, box->size.y) * 0.5f, image->fillAmount,
                           color);
                continue;
            }
            const engine::Rect shown =
                image->type == engine::ImageType::Filled ? FilledPart(*box, *image) : *box;
            if (const PaintTexture texture = sprites_.Find(dc.painter(), image->sprite)) {
                dc.DrawTexture(texture, shown, color);
            } else if (image->type == engine::ImageType::Filled) {
                dc.FillRect(shown, color);
            } else {
                DrawPanelFace(dc, shown, color,
                              image->gameObject()->GetComponent<engine::Button>() != nullptr);
            }
        } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            // Font sizes are in canvas units. A rectangle 50 units high that covers 100 pixels
            // gives 2 pixels per unit, so size 18 is drawn at 36, and the smallest size scales
            // alike. The fallback avoids dividing by a zero height.
            const float unitsHigh = rt->rect().size.y;
            const float pixelsPerUnit = unitsHigh > 0.0f ? box->size.y / unitsHigh : rt->screenScale().y;
            text_.Draw(dc, text->text, text->fontSize * pixelsPerUnit, *box, text->alignment, text->wordWrap,
                       color, text->minFontSize() * pixelsPerUnit);
        }
    }
    dc.SetClip(std::nullopt);
}

} // namespace frontend
