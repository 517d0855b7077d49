#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "tutorial/guides/guide_base.h"

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

namespace Kiln::FTUE {

class ShoutoutText;

enum class PositionSource { WorldPos = 0, ViewportPos = 1, UIPos = 2 };
// Which way the bubble's arrow points at its target: down from a bubble above it, up from one below.
enum class ArrowDirection { None, Down, Up };

// A speech bubble on the focus canvas that points at a world object, a viewport point or a widget. A
// world shout-out that is not fixed follows its target at the end of every frame. The bubble always
// stays inside the screen's safe area: near the top it flips below its target (the arrow then points
// up), at the sides it slides along, and its arrow slides with it to keep pointing at the target.
class Shoutout : public GuideBase {
public:
    // Authored parts. The bubble's rectangle is anchored at the canvas's bottom-left corner, so its
    // anchored position is the canvas point it stands on.
    engine::Ref<ShoutoutText> _shoutoutObject;
    engine::Ref<engine::RectTransform> _parentRT;

    bool useArrow = true;
    std::string text;
    float yOffset = 0.0f; // canvas units above the target
    float xOffset = 0.0f;
    bool isFixed = false; // placed once, never following
    PositionSource targetSource = PositionSource::WorldPos;
    float fontSize = 0.0f; // 0 or less keeps the template's
    engine::Ref<engine::RectTransform> targetRect;
    engine::TextAlignment alignment = engine::TextAlignment::Center;
    float anchorMinX = 0.5f, anchorMinY = 0.5f, anchorMaxX = 0.5f, anchorMaxY = 0.5f;

    void Init(engine::Transform* origin, engine::Transform* target) override;
    void Init(engine::Transform* origin, const glm::vec3& target) override;
    void Dispose() override;

    // Screen points onto the focus canvas: canvas units (pixels over its scale), raised by yOffset.
    static glm::vec3 FromWorldPos(const glm::vec3& worldPos, float yOffset);
    static glm::vec3 FromViewportPos(const glm::vec3& viewport, float yOffset);
    static glm::vec3 FromUIPos(const glm::vec3& pos, float yOffset);
    // As FromWorldPos, over another canvas's scale when one is given.
    static glm::vec3 GetScreenPos(const glm::vec3& worldPos, float yOffset,
                                  const engine::Canvas* overrideCanvas);

    // What a renderer needs, in screen pixels.
    engine::Rect BubbleScreenRect() const; // where the bubble is drawn this frame, bob included
    ArrowDirection Arrow() const;
    glm::vec2 ArrowTipScreen() const; // the arrow's point; the bubble's edge centre without an arrow
    glm::vec2 TargetScreen() const { return _targetScreen; } // what it points at
    bool Following() const { return _update.running(); }

private:
    void Initialize();
    void Follow();
    // Puts the bubble on `anchored` (canvas units), then keeps it on screen. With a target point the
    // bubble may flip below it and the arrow aims at it.
    void Place(glm::vec2 anchored, bool hasTarget);
    glm::vec2 TargetCanvasPoint();
    void SetArrow(ArrowDirection direction, float x);
    engine::Routine FollowRoutine();

    engine::RoutineHandle _update;
    ArrowDirection _arrow = ArrowDirection::Down;
    glm::vec2 _targetScreen{0.0f};
};

} // namespace Kiln::FTUE
