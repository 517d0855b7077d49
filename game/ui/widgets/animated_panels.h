#pragma once
#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace engine {
class RectTransform;
} // namespace engine

// Generic panels that animate in and out. A show while one runs starts again from the reset state; only
// the panel's own tweens are stopped, never the rest of the game's.
class AnimatedPanel : public engine::Component {
public:
    engine::RectTransform* rect = nullptr; // the panel's own when empty
    float appearTime = 0.3f;

    void Start() override { Reset(); }
    void ShowPopup();
    // Once per show: animates out; the panel stays active.
    void HidePopup();

protected:
    virtual void ResetPlacement() {}
    virtual void AnimateIn() = 0;
    virtual void AnimateOut() = 0;
    engine::RectTransform* Rect();

private:
    void Reset();
    bool _hiding = false;
};

// Slides up from below the screen (y = -2000) to its place (y = 0).
class UIComingFromDown : public AnimatedPanel {
public:
    static constexpr float OffscreenY = -2000.0f;

protected:
    void ResetPlacement() override;
    void AnimateIn() override;
    void AnimateOut() override;
};

// Grows from 0.8 to full size.
class UIScaleUp : public AnimatedPanel {
protected:
    void AnimateIn() override;
    void AnimateOut() override;
};

// Counts seconds up from when it starts, shown as "M:S" (unpadded).
class SecondsTimer : public engine::Component {
public:
    engine::Component* timerText = nullptr; // an engine::Text
    int timer = 0;

    void Start() override;

private:
    engine::Routine Tick();
};
