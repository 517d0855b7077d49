#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/economy/boosters/booster_data.h"
#include "game/level/input/playfield_clickable.h"
#include "game/level/truck_area/truck_area.h"

namespace engine {
class Animator;
class GameObject;
class ParticleEffect;
class Text;
} // namespace engine
class BoosterUpgrade;

enum class ParkingAssistantState : std::int32_t { Free = 0, Rewarded = 1, Running = 2 };

// The character beside the truck area who, once hired, parks trucks for a while. Its object stays
// inactive until the sixth truck of a level; hiring starts the level's first booster, whose countdown
// shows over its head; when that runs out it asks to be hired again.
class ParkingAssistant : public PlayfieldClickable, public IParkingAssistant {
public:
    engine::Ref<engine::Animator> assistantAnimator; // "HiremeTrigger", "ParkingTrigger", "IdleTrigger"
    engine::Ref<engine::Text> timerText;
    std::vector<engine::Ref<engine::GameObject>> sticks; // shown only while parking
    engine::Ref<engine::GameObject> hiremeBubble;
    engine::Ref<engine::ParticleEffect> auraFx;
    engine::Ref<engine::ParticleEffect> zzzFx;

    ParkingAssistantState state() const { return _state; }
    void SetState(ParkingAssistantState state);
    bool Asleep() const { return _asleep; }
    const std::shared_ptr<BoosterUpgrade>& boosterConfig() const { return _boosterConfig; }
    const BoosterDataPtr& activeData() const { return _activeData; }
    // The countdown over its head while running ("" else).
    const std::string& timer() const { return _timer; }

    // IParkingAssistant: shown with the sixth truck (nothing in a level without boosters).
    void Init() override;
    // IParkingAssistant: at the level's start, shown at once when its booster still runs from before.
    void ResumeIfRunning() override;
    // Takes the running booster of its id, if any, and counts it down; else back to the hire state.
    void Refresh();
    // Hired: starts (or extends) its timed booster.
    void Activate();
    // Declined: sleeps (zzz), stays tappable.
    void NothanksClicked();
    void Clicked() override;
    void OnDestroy() override;

private:
    void ActivateBooster();
    void StartCountdown();
    engine::Routine TimerRoutine();
    ParkingAssistantState HireState() const;

    ParkingAssistantState _state = ParkingAssistantState::Free;
    std::shared_ptr<BoosterUpgrade> _boosterConfig;
    BoosterDataPtr _activeData;
    engine::RoutineHandle _timerRoutine;
    std::string _timer;
    bool _asleep = false;
    std::uint64_t _appliedToken = 0;
    bool _subscribed = false;
};
