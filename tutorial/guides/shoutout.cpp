/*
 * Init moves the bubble onto the focus canvas, fills and sizes it, and gives it a first position
 * through Place, which Follow also uses. Place works out the flip, the shift and the arrow offset
 * in that order, each from the rectangle the step before left. Positions are in canvas units but
 * screen and safe-area rectangles are in pixels, so values are scaled at each crossing. The
 * authored fields must be set before Init reads them.
 */
#include "tutorial/guides/shoutout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/focus/canvas_highlighter.h"
#include "tutorial/guides/motion/simple_float.h"
#include "tutorial/guides/shoutout_text.h"

namespace Kiln::FTUE {

namespace {
// Canvas units kept free between the bubble and the safe area's edges, beyond its bob.
constexpr float kScreenMargin = 8.0f;
// Canvas units at each side of the bubble the arrow does not slide into (the rounded corners).
constexpr float kArrowInset = 16.0f;

engine::Canvas* FocusCanvas() {
    CanvasHighlighter* highlighter = CanvasHighlighter::Instance();
    return highlighter ? highlighter->FocusCanvas() : nullptr;
}

float CanvasScaleFactor() {
    const engine::Canvas* canvas = FocusCanvas();
    return canvas && canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
}

// How far a bubble shifts (pixels) to bring [lo, hi] inside [min, max]; a bubble wider than the room
// keeps its low edge inside.
float Shift(float lo, float hi, float min, float max) {
    if (lo < min) return min - lo;
    // For [900, 1100] in [0, 1000] this gives max(-100, -900) = -100. For the too wide [50, 1250]
    // it gives max(-250, -50) = -50, which puts the low edge on 0.
    if (hi > max) return std::max(max - hi, min - lo);
    return 0.0f;
}
} // namespace

// The routine waits for the end of a frame before its first Follow, so starting it ahead of
// Initialize places nothing early.
void Shoutout::Init(engine::Transform* origin, engine::Transform* target) {
    GuideBase::Init(origin, target);
    if (!isFixed && !_update.running()) _update = StartRoutine(FollowRoutine());
    Initialize();
}

void Shoutout::Init(engine::Transform* origin, const glm::vec3& target) {
    GuideBase::Init(origin, target);
    if (!isFixed && !_update.running()) _update = StartRoutine(FollowRoutine());
    Initialize();
}

void Shoutout::Dispose() {
    if (_update) StopRoutine(_update);
    _update = {};
}

void Shoutout::Initialize() {
    engine::Canvas* canvas = FocusCanvas();
    engine::RectTransform* box = _parentRT.get();
    if (!canvas || !box) return;
    if (auto* own = gameObject()->GetComponent<engine::RectTransform>())
        own->SetParent(canvas->transform(), true);
    else
        transform()->SetParent(canvas->transform(), true);
    box->transform()->localScale = glm::vec3(1.0f);

    ShoutoutText* parts = _shoutoutObject.get();
    if (parts && parts->shoutoutText) {
        parts->shoutoutText->text = text;
        if (fontSize > 0.0f) parts->shoutoutText->fontSize = fontSize;
        if (targetSource == PositionSource::ViewportPos) parts->shoutoutText->alignment = alignment;
    }
    // Comes after the text and font size, which decide the size, and before Place, which measures
    // the resulting rectangle.
    if (parts) parts->SizeBox(*box);
    if (parts && !useArrow) parts->HideArrow();

    switch (targetSource) {
    case PositionSource::WorldPos:
    case PositionSource::ViewportPos:
        Place(TargetCanvasPoint() + glm::vec2(0.0f, yOffset), true);
        break;
    case PositionSource::UIPos: {
        if (targetRect) {
            // A moment under the widget at local zero brings the bubble to it. Going back to the
            // canvas makes the anchors below fractions of the canvas.
            box->SetParent(targetRect->transform(), false);
            box->SetLocalPosition(glm::vec2(0.0f));
            box->SetParent(canvas->transform(), true);
        }
        // The anchors change with the pivot held where it is, so the bubble's height is the target's
        // whatever anchors the template had.
        const glm::vec2 screen = box->screenPosition();
        box->anchorMin = {anchorMinX, anchorMinY};
        box->anchorMax = {anchorMaxX, anchorMaxY};
        box->SetScreenPosition(screen);
        const float a = box->anchoredPosition.y;
        // Only the height comes from the widget. x counts from the anchors, so anchors of 0.5 with
        // xOffset 0 put the pivot halfway across the canvas.
        Place({xOffset, a + yOffset}, false);
        break;
    }
    }
}

// yOffset is left out for the callers to add once. xOffset moves a viewport target but not a world
// one, and the arrow aims at the moved point.
glm::vec2 Shoutout::TargetCanvasPoint() {
    if (targetSource == PositionSource::ViewportPos)
        return glm::vec2(FromViewportPos(targetPosition, 0.0f)) + glm::vec2(xOffset, 0.0f);
    return glm::vec2(FromWorldPos(TrackTarget(), 0.0f));
}

void Shoutout::Follow() {
    if (targetSource == PositionSource::UIPos) return; // a widget's shout-out stays where it was put
    // Starting again from the target drops the last frame's flip and shift, so the bubble returns
    // above it once there is room.
    Place(TargetCanvasPoint() + glm::vec2(0.0f, yOffset), true);
}

engine::Routine Shoutout::FollowRoutine() {
    for (;;) {
        co_await engine::EndOfFrame();
        Follow();
    }
}

void Shoutout::Place(glm::vec2 anchored, bool hasTarget) {
    engine::RectTransform* box = _parentRT.get();
    if (!box) return;
    box->anchoredPosition = anchored;
    const float scale = CanvasScaleFactor();
    const engine::Rect safe = engine::Engine::Current().screen().safeArea();
    float bob = 0.0f;
    if (_shoutoutObject && _shoutoutObject->floater) {
        const Utils::SimpleFloat& f = *_shoutoutObject->floater;
        // Offset and swing are added as the furthest reach of the bob. With factor 1, offset 4 and
        // swing 6 it is 10 units, and at scale 2 the margin is (10 + 8) * 2 = 36 pixels.
        bob = std::abs(f.magnitudeFactor) * (std::abs(f._floatingOffset) + std::abs(f._floatMag));
    }
    const float margin = (bob + kScreenMargin) * scale;
    ArrowDirection direction = ArrowDirection::Down;

    engine::Rect r = box->screenRect();
    // A widget's shout-out points at the widget, as one over a world point points at that point.
    const bool pointsAtWidget = !hasTarget && targetRect;
    if (hasTarget || pointsAtWidget) {
        _targetScreen =
            hasTarget ? (anchored - glm::vec2(0.0f, yOffset)) * scale : targetRect->screenRect().center();
        // No room above: mirror the bubble below the target, as far under it as it stood over it.
        if (r.max().y + margin > safe.max().y) {
            // With the target at y 900 and the bubble from 950 to 1050, gap is 50 and the move is
            // 900 - 50 - 1050 = -200 pixels. The bubble ends at 750 to 850, its top 50 under the
            // target.
            const float gap = r.min.y - _targetScreen.y;
            box->anchoredPosition.y += (_targetScreen.y - gap - r.max().y) / scale;
            direction = ArrowDirection::Up;
            r = box->screenRect();
        }
    } else {
        _targetScreen = targetRect ? targetRect->screenRect().center() : r.center();
    }
    const glm::vec2 shift(Shift(r.min.x - margin, r.max().x + margin, safe.min.x, safe.max().x),
                          Shift(r.min.y - margin, r.max().y + margin, safe.min.y, safe.max().y));
    box->anchoredPosition += shift / scale;
    r = box->screenRect();

    float arrowX = 0.0f;
    if (hasTarget || pointsAtWidget) {
        const engine::RectTransform* arrow = _shoutoutObject ? _shoutoutObject->Arrow() : nullptr;
        // A bubble 600 pixels wide at scale 2 with an arrow of 40 units leaves 150 - 20 - 16 = 114
        // units each way. The floor of 0 keeps clamp's bounds in order for a narrow bubble, whose
        // arrow stays centred.
        const float halfRoom = std::max(0.0f, r.size.x / scale * 0.5f -
                                                  (arrow ? arrow->rect().size.x * 0.5f : 0.0f) - kArrowInset);
        arrowX = std::clamp((_targetScreen.x - r.center().x) / scale, -halfRoom, halfRoom);
    }
    SetArrow(useArrow ? direction : ArrowDirection::None, arrowX);
}

void Shoutout::SetArrow(ArrowDirection direction, float x) {
    _arrow = direction;
    engine::RectTransform* arrow = _shoutoutObject ? _shoutoutObject->Arrow() : nullptr;
    if (!arrow || direction == ArrowDirection::None) return;
    // The arrow hangs off the bubble's bottom edge, or, mirrored, off its top.
    const bool up = direction == ArrowDirection::Up;
    const float height = arrow->sizeDelta.y;
    // With a central pivot, half the height is what makes the arrow touch the edge: one 24 high
    // pointing down sits at -12 and spans -24 to 0.
    arrow->pivot = {0.5f, 0.5f};
    arrow->anchorMin = arrow->anchorMax = {0.5f, up ? 1.0f : 0.0f};
    arrow->anchoredPosition = {x, up ? height * 0.5f : -height * 0.5f};
    glm::vec3& s = arrow->transform()->localScale;
    // The sign is put on the absolute value, so calling this every frame does not toggle the
    // mirroring.
    s.y = up ? -std::abs(s.y) : std::abs(s.y);
}

engine::Rect Shoutout::BubbleScreenRect() const {
    if (_shoutoutObject && _shoutoutObject->floater)
        if (auto* body = _shoutoutObject->floater->gameObject()->GetComponent<engine::RectTransform>())
            return body->screenRect();
    return _parentRT ? _parentRT->screenRect() : engine::Rect{};
}

ArrowDirection Shoutout::Arrow() const {
    const engine::RectTransform* arrow = _shoutoutObject ? _shoutoutObject->Arrow() : nullptr;
    // Covers an arrow switched off by HideArrow and a guide that is inactive as a whole, whatever
    // direction was last stored.
    if (!arrow || !arrow->gameObject()->activeInHierarchy()) return ArrowDirection::None;
    return _arrow;
}

glm::vec2 Shoutout::ArrowTipScreen() const {
    const engine::RectTransform* arrow = _shoutoutObject ? _shoutoutObject->Arrow() : nullptr;
    const ArrowDirection direction = Arrow();
    if (!arrow || direction == ArrowDirection::None) {
        const engine::Rect r = BubbleScreenRect();
        return {r.center().x, r.min.y};
    }
    const engine::Rect r = arrow->screenRect();
    return {r.center().x, direction == ArrowDirection::Up ? r.max().y : r.min.y};
}

} // namespace Kiln::FTUE
