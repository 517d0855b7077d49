#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/economy/boosters/booster_data.h"
#include "game/level/offers/movable_object.h"
#include "tutorial/game_tutorials/onboarding_mascot.h"

namespace engine {
class Animator;
class BoxCollider;
class GameObject;
class ParticleEffect;
class Transform;
} // namespace engine
namespace Kiln::EffectsSystem {
class IStatsHolder;
} // namespace Kiln::EffectsSystem
class BoosterUpgrade;
class MovableBoosterManager;
class ProductDefinitionQZ;
class TruckArea;

enum class MascotState : std::int32_t {
    Free = 0,
    Rewarded = 1,
    Popup = 2,
    ReadyToRun = 3,
    Running = 4,
    Boosting = 5
};

// The mascot that offers one product's boost: tapped and claimed through its popup, dragged to a bought
// dock, where it starts that product's timed booster and stands until the booster ends.
class Mascot : public MovableObject, public IOnboardingMascot {
public:
    static constexpr const char* Layer = "MovableBooster";
    static constexpr float kShrinkSeconds = 0.4f; // its shrinking away and growing back

    // Authored, indexed alike: entry i is the model shown and the booster started for product i.
    std::vector<std::string> products; // product ids
    std::vector<engine::Ref<engine::GameObject>> models;
    std::vector<std::string> boosterIdStrings;
    engine::Ref<engine::BoxCollider> raycastCollider;
    engine::Ref<engine::ParticleEffect> loopingAura;
    engine::Ref<engine::GameObject> hiremeBubble;
    engine::Ref<engine::Transform> onboardingTransform; // where the tutorial's hand points
    int index = 0;
    engine::Ref<TruckArea> truckArea;
    engine::Ref<MovableBoosterManager> manager; // set by the manager that made it

    // Raised when it reaches its dock (the tutorial listens).
    engine::Event<GridObjectTruckSupply*, Mascot*> MascotAssigned;
    // Raised once when its boost ends (by its countdown or its booster's end), before it is destroyed.
    engine::Event<Mascot*> BoostEnded;

    MascotState state() const { return _state; }
    // Also drives the model's animator ("IsRunning", "BoostTrigger").
    void SetState(MascotState state);
    const ProductDefinitionQZ* currentProduct() const { return _currentProduct; }
    engine::Animator* animator() const;
    const std::shared_ptr<BoosterUpgrade>& boosterConfig() const { return _boosterConfig; }
    const BoosterDataPtr& activeData() const { return _activeData; }
    // The dock's countdown text while it boosts ("" before).
    const std::string& timerText() const { return _timerText; }

    void Init(const ProductDefinitionQZ* product, TruckArea* area);
    // The claim succeeded (sets "movable_free_given").
    void Activate();
    // The popup's refusal: the mascot's object is destroyed.
    void Decline();
    // Takes over a boost that was running when the level was saved: stands on its dock and counts down.
    void ResumeBoost(const BoosterDataPtr& data, GridObjectTruckSupply* dock);

    void Clicked() override;
    // 0 (can be dragged) only once claimed and standing at the truck area's start point.
    int DrawState() const override;
    void OnDestroy() override;

    // IOnboardingMascot: where the tutorial's drag hand starts, and word when it reached its dock.
    engine::Transform* OnboardingTransform() override;
    engine::Event<>& OnboardingAssigned() override { return _onboardingAssigned; }

protected:
    void MoveStartedCallback() override;
    void MoveFinishedCallback() override;

private:
    void ActivateBooster();
    void BoosterFinishedCallback(const BoosterDataPtr& data, const BoosterUpgrade* upgrade,
                                 Kiln::EffectsSystem::IStatsHolder* holder);
    void StartCountdown();
    engine::Routine ActivateRoutine();
    engine::Routine TimerRoutine();
    // The end of the boost: runs once, whichever comes first (the countdown or the booster's end).
    void EndBoost();
    void Unsubscribe();

    MascotState _state = MascotState::Free;
    const ProductDefinitionQZ* _currentProduct = nullptr;
    std::shared_ptr<BoosterUpgrade> _boosterConfig;
    BoosterDataPtr _activeData;
    engine::RoutineHandle _timerRoutine;
    std::string _timerText;
    std::uint64_t _finishedToken = 0;
    bool _subscribed = false;
    bool _ended = false;
    bool _listed = false;  // its product is in the manager's boosted list
    bool _atStart = false; // claimed and standing at the start point, waiting to be dragged
    engine::Event<> _onboardingAssigned;
};
