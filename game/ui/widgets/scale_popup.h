#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace engine {
class RectTransform;
} // namespace engine

// The popups' shared opening and closing: opening stops a running show (and then a running hide),
// activates the popup and grows its inner panel from `showFromScale` to `shownScale` (1 unless the panel
// has to shrink to fit the screen) in `appearTime` (ease OutBack);
// closing, once, shrinks the panel to 0 in `appearTime` (ease InBack) and then deactivates the popup.
class ScalePopup : public engine::Component {
public:
    engine::RectTransform* insideRect = nullptr; // the panel that scales; the popup's own when empty
    float appearTime = 0.3f;                     // seconds
    float showFromScale = 0.8f;
    float shownScale = 1.0f;
    bool unscaledTime = false; // the map's tweens run on real time
    std::string openSound;     // played as the popup opens; empty for none

    bool isShowing() const { return _isShowing; }

protected:
    void OpenPanel();
    // False (nothing done) when a close already runs.
    bool ClosePanel();
    // After the closing tween, before the popup is deactivated.
    virtual void OnClosed() {}

    engine::RoutineHandle _showRoutine;
    engine::RoutineHandle _hideRoutine;
    bool _isShowing = false;

private:
    engine::Routine ShowRoutine();
    engine::Routine HideRoutine();
    engine::Transform* Panel() const;
};
