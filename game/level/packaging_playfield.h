#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/economy/boosters/booster_data.h"
#include "game/economy/milestones/milestone_user.h"
#include "game/economy/stats/holders/playfield_stats.h"
#include "game/playfield/play_field.h"
#include "game/state/level_playfield.h"
#include "game/stations/station_level.h"

class Actor;
class BoosterTracker;
class BoosterUpgrade;
class GridObjectTruckSupply;
class IncomeManager;
class Mascot;
class MovableBoosterManager;
class PackagingLevelData;
class ProductDefinitionQZ;
class ShopUpgrade;
class TruckArea;
namespace Kiln::Idle::Milestones {
class MilestoneEntry;
} // namespace Kiln::Idle::Milestones
namespace engine {
class AudioSource;
class ParticleEffect;
} // namespace engine

// This game's playfield: loads a level in its fixed order, counts deliveries into level milestones,
// applies global upgrades and milestones, owns the running boosters, and creates forklift employees as
// their count grows. It is the level its stations and actors work for: it hands itself to each station
// it places and each forklift it makes.
class PackagingPlayfield : public PlayField,
                           public ILevelPlayfield,
                           public Kiln::Idle::Milestones::IMilestoneUser,
                           public PlayfieldStats,
                           public IStationLevel {
public:
    using BoosterEvent = IStationLevel::BoosterEvent;

    BoosterEvent BoosterApplied;
    BoosterEvent BoosterFinished;
    // Active docks, in activation order; each dock appends itself when it becomes active.
    std::vector<engine::Ref<GridObjectTruckSupply>> truckSupplyGridObjects;
    std::vector<engine::Ref<Actor>> forkliftEmployeeActorList;
    engine::Ref<TruckArea> truckArea;
    engine::Ref<IncomeManager> incomeManager;
    engine::Ref<MovableBoosterManager> boosterManager;
    engine::Ref<Mascot> activeMascot; // the claimed mascot, from its claim until its boost ends
    engine::Ref<engine::ParticleEffect> confettiFx;
    engine::Ref<engine::AudioSource> soundSource;             // shared one-shot sounds (trucks, stacking)
    std::vector<engine::Ref<engine::GameObject>> levelLights; // one per level
    std::vector<std::string> flags;                           // flag images, one per group of three levels
    std::shared_ptr<BoosterUpgrade> _globalPriceBooster;      // the income boost; not in the level's list
    double moneyToAdd = 1000.0;                               // the developer money key's amount

    PackagingPlayfield();
    ~PackagingPlayfield() override;

    // ILevelPlayfield
    void LoadLevel(const LevelDataPtr& levelData) override;
    void PlayConfetti() override;

    // IStationLevel
    PlayField& Board() override { return *this; }
    PlayfieldStats& Stats() override { return *this; }
    PackagingLevelData* LevelData() const override;
    int LevelNo() const override;
    void AddActiveDock(GridObjectTruckSupply& dock) override;
    BoosterEvent& BoosterAppliedEvent() override { return BoosterApplied; }
    BoosterEvent& BoosterFinishedEvent() override { return BoosterFinished; }
    double RecentIncome() const override;
    bool HasTruckArea() const override;
    std::int32_t TrucksServed() const override;
    void CountTruckServed() override;
    void CountItemsDrivenAway(std::int64_t items) override;
    void PlayOneShot(const std::string& clip) override;
    bool TutorialEvaluate(const std::string& expression) override;
    void TutorialTrigger(const std::string& trigger) override;
    void TutorialSetData(const std::string& key, bool value) override;

    // The largest "max_truck_size" among purchased docks; 0 when none is purchased.
    std::int32_t MaxTruckSize() const;
    const std::shared_ptr<BoosterUpgrade>& GlobalPriceBooster() const { return _globalPriceBooster; }
    bool GlobalPriceBoostActive() const;

    // Active docks with no truck bound to them.
    std::vector<GridObjectTruckSupply*> GetAvailableTruckSupplyGridObjects() const override;
    std::vector<GridObjectTruckSupply*> ActiveDocks() const;
    double GetProductPrice(const ProductDefinitionQZ& product) const;
    const Kiln::Idle::Milestones::MilestoneContainer& GetMilestoneContainer() const override;

    // Pays nothing: the caller has paid. A second claim of one id changes nothing.
    void ClaimShopUpgrade(const ShopUpgrade& upgrade);
    void ApplyShopUpgrade(const ShopUpgrade& upgrade);
    void ApplyMilestone(const Kiln::Idle::Milestones::MilestoneEntry& milestone);

    // A delivery made at the point (a VIP delivery counts 2); true when no level milestone is left.
    bool OnDelivery(const IDeliveryPoint& deliveryPoint) override;
    bool IncrementDeliveryCount(std::int32_t count);

    // Boosters: start or extend, find, apply to their target, remove when they run out.
    BoosterDataPtr StartBooster(const std::shared_ptr<BoosterUpgrade>& booster, std::int32_t index);
    BoosterDataPtr StartGlobalPriceBoost();
    BoosterDataPtr GetActiveBoosterData(const std::string& id) const;
    std::shared_ptr<BoosterUpgrade> GetBoosterUpgrade(const std::string& id) const;
    void ApplyBooster(const BoosterDataPtr& data);
    Kiln::EffectsSystem::IStatsHolder* FindBoosterTarget(const BoosterDataPtr& data) const;
    void RemoveBooster(const BoosterDataPtr& data);
    void OnBoosterFinished(const BoosterDataPtr& data);
    void InitializeBoosters();
    BoosterTracker* boosterTracker() const { return _boosterTracker.get(); }

    void CreateForkliftEmployee(int index);

    void PrepareGridObject(GridObject& gridObject) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void DescribeStats(Kiln::EffectsSystem::StatTable& table) override { PlayfieldStats::AddStatsTo(table); }

private:
    void OnForkliftCountChanged(double previous, double current);
    std::string FlagName(int index) const;
    // The listed booster with the data's id, else the global price booster when the ids match.
    std::shared_ptr<BoosterUpgrade> UpgradeOf(const BoosterData& data) const;
    void InitializeBoostersTracker();

    std::unique_ptr<BoosterTracker> _boosterTracker;
    std::uint64_t _forkliftCountToken = 0;
    bool _forkliftSubscribed = false;
    bool _levelLoaded = false;
};
