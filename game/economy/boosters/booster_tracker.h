#pragma once
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/economy/boosters/booster_data.h"

// Counts running boosters down on real time and UTC end times; one per playfield, whose component runs the
// timed routines. An end time moved while a booster runs is picked up at the next test.
class BoosterTracker {
public:
    struct BoosterEntry {
        std::string id;
        BoosterDataPtr data;
        engine::RoutineHandle timerRoutine;
    };

    explicit BoosterTracker(engine::Component& owner);
    ~BoosterTracker();
    BoosterTracker(const BoosterTracker&) = delete;
    BoosterTracker& operator=(const BoosterTracker&) = delete;

    // Raised once a booster's end time has passed, after its entry was removed.
    engine::Event<const BoosterDataPtr&> BoosterFinished;

    const BoosterEntry* GetActiveBooster(const std::string& id) const;
    // Records the booster and starts its countdown. Refused (false, logged) for an id already tracked.
    bool AddTracker(const BoosterDataPtr& data);
    std::size_t ActiveCount() const { return _activeBoosters.size(); }

    // "H:MM:SS" of a span of seconds (hours not wrapped, negative spans as 0).
    static std::string FormatRemaining(double seconds);

private:
    engine::Routine TrackerRoutine(BoosterDataPtr data);

    engine::Ref<engine::Component> _owner;
    std::map<std::string, BoosterEntry> _activeBoosters;
};
