#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "engine/time/date_time.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The HUD's income boost: offers the global price booster for a rewarded video (the HUD's
// GlobalIncomeButtonClicked) and, while it runs, fills up and counts its remaining time down. Hidden on
// the first level. It watches the running level's booster each frame, so it follows every level load
// without holding on to a playfield that is gone.
class IncomeBoostButton : public engine::Component {
public:
    engine::Image* _fill = nullptr;
    engine::Text* _mainText = nullptr;
    engine::Text* _subText = nullptr;
    engine::Text* _timerText = nullptr; // optional
    engine::DateTime _startTime;        // when the boost was last applied (UTC)

    // Finds its parts; called by the template right after the component is added.
    void Bind();
    // At every level load: hidden on the first level.
    void OnLevelLoaded();
    void RefreshButton();

    void Update() override;

private:
    engine::Routine TimerRoutine();
    engine::RoutineHandle _timerRoutine;
    std::int64_t _seenEnd =
        -1; // the running boost's end time last seen: 0 when none runs, -1 before the first look
};
