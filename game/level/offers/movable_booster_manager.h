#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/level/truck_area/truck_area.h"

class Mascot;
class ProductDefinitionQZ;

// Decides when a mascot turns up beside the truck area and for which product: in levels above 1, once
// enough trucks were made, every so often for a product no mascot boosts yet. The truck area reads the
// boosted products to send their trucks more often.
class MovableBoosterManager : public engine::Component, public IBoostedProductSource {
public:
    float movableBoosterInterval = 60.0f; // seconds between two checks
    std::string movableMascotPrefab;      // the mascot's template
    float movableBoosterWaitTime = 20.0f; // how long an untouched mascot waits
    std::int32_t truckGenerationCount = 10;
    std::vector<ProductDefinitionQZ*> activeBoosterProductList; // boosted by a mascot now
    engine::Ref<TruckArea> truckArea;
    // The mascot template's products and the booster each starts, indexed alike (read with the template),
    // so a boost saved running can be handed back to a mascot.
    std::vector<std::string> mascotProducts;
    std::vector<std::string> mascotBoosterIds;

    // IBoostedProductSource
    std::vector<ProductDefinitionQZ*> BoostedProducts() const override { return activeBoosterProductList; }
    // Starts the appearance routine in levels above 1; also takes over mascot boosts saved running.
    void Init() override;

    // The mascot shown now (waiting, in its popup, dragged or boosting), the newest first.
    std::vector<Mascot*> Mascots() const;
    void AddBoosted(ProductDefinitionQZ* product);
    void RemoveBoosted(const ProductDefinitionQZ* product);
    // Made and placed at the idle point, for the product: what the appearance routine does each time.
    Mascot* SpawnMascot(ProductDefinitionQZ* product);
    // Products a new mascot may offer now: available, with a mascot booster in the level, and boosted by
    // no mascot (nor by that booster started some other way).
    std::vector<ProductDefinitionQZ*> Candidates() const;
    // Mascot boosts that were running when the level was saved: each gets its mascot back on its dock,
    // counting down what is left; one whose dock is gone is ended at once.
    void ResumeSavedBoosts();

    void OnDestroy() override;

private:
    engine::Routine AppearanceRoutine();

    engine::RoutineHandle _appearanceRoutine;
    std::vector<engine::Ref<Mascot>> _mascots;
};
