/*
 * Brings mascots into a level one at a time and keeps track of those still alive.
 * AppearanceRoutine loops for as long as the manager runs it: it checks the truck count, asks
 * Candidates for products, has SpawnMascot build one mascot and takes it away again if nobody used
 * it. ResumeSavedBoosts goes through the same SpawnMascot, but for boosters found running in the
 * level data, and has to find a dock for each. The boosted product list, changed through
 * AddBoosted and RemoveBoosted, is what keeps Candidates from offering a product twice.
 */
#include "game/level/offers/movable_booster_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/resources/resources.h"
#include "engine/time/clock.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/level/current_playfield.h"
#include "game/level/offers/mascot.h"
#include "game/level/packaging_playfield.h"
#include "game/products/product_definition_qz.h"
#include "game/state/packaging_level_data.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {
constexpr int kFirstMascotLevel = 2; // levels 0 and 1 teach the basics without mascots

// The pointer returned still belongs to the level's product list. Null means the level has no
// products or none with this id.
ProductDefinitionQZ* LevelProduct(const PackagingLevelData& level, const std::string& id) {
    if (level.products)
        for (const ProductDefinitionPtr& product : *level.products)
            if (product && product->Data().ProductID() == id) return product.get();
    return nullptr;
}
} // namespace

void MovableBoosterManager::Init() {
    // Saved boosts are taken over whatever the level number; only new appearances wait for level
    // 2. The running() test keeps a second Init from starting a second loop.
    ResumeSavedBoosts();
    if (CurrentLevelNo() >= kFirstMascotLevel && !_appearanceRoutine.running())
        _appearanceRoutine = StartRoutine(AppearanceRoutine());
}

std::vector<ProductDefinitionQZ*> MovableBoosterManager::Candidates() const {
    std::vector<ProductDefinitionQZ*> candidates;
    PackagingPlayfield* playfield = CurrentPackagingPlayfield();
    PackagingLevelData* level = playfield ? playfield->LevelData() : nullptr;
    if (!level || !level->products) return candidates;
    for (const ProductDefinitionPtr& product : *level->products) {
        if (!product || !product->Data().Available()) continue;
        if (std::find(activeBoosterProductList.begin(), activeBoosterProductList.end(), product.get()) !=
            activeBoosterProductList.end())
            continue;
        // The position in mascotProducts picks the booster: a product found at 2 is started by
        // mascotBoosterIds[2]. A product no mascot carries is passed over, and so is one whose
        // position lies beyond a shorter booster list.
        const auto it = std::find(mascotProducts.begin(), mascotProducts.end(), product->Data().ProductID());
        if (it == mascotProducts.end()) continue;
        const std::size_t i = static_cast<std::size_t>(it - mascotProducts.begin());
        if (i >= mascotBoosterIds.size() || !playfield->GetBoosterUpgrade(mascotBoosterIds[i])) continue;
        if (playfield->GetActiveBoosterData(mascotBoosterIds[i])) continue;
        candidates.push_back(product.get());
    }
    return candidates;
}

engine::Routine MovableBoosterManager::AppearanceRoutine() {
    auto& engine = engine::Engine::Current();
    for (;;) {
        // With the default of 10, nine trucks mean another full interval of waiting. The count is
        // looked at once per interval, so the first mascot can come well after the tenth truck.
        // Each branch that continues waits first, or the loop would spin without giving the frame
        // back.
        if (!truckArea || truckArea->trucksGenerated < truckGenerationCount) {
            co_await engine::WaitForSeconds(movableBoosterInterval);
            continue;
        }
        const std::vector<ProductDefinitionQZ*> candidates = Candidates();
        if (candidates.empty()) {
            co_await engine::WaitForSeconds(movableBoosterInterval);
            continue;
        }
        // Range has to leave out its upper bound here: three candidates give 0, 1 or 2. The list
        // is known not to be empty at this point.
        ProductDefinitionQZ* product = candidates[static_cast<std::size_t>(
            engine.random().Range(0, static_cast<int>(candidates.size())))];
        // Held as a Ref because the mascot can be destroyed during the waits below, so it is
        // tested again after each one. A failed spawn leaves it null, and the loop simply tries
        // again after both waits. With the default times an untouched mascot is followed by the
        // next check 20 + 0.4 + 60 = 80.4 s after it appeared.
        engine::Ref<Mascot> mascot = SpawnMascot(product);
        co_await engine::WaitForSeconds(movableBoosterWaitTime);
        // Untouched: it shrinks away. One whose popup is open, or that was claimed, stays.
        if (mascot && (mascot->state() == MascotState::Free || mascot->state() == MascotState::Rewarded)) {
            // Switched off before the shrinking, so that a tap cannot open an offer that is
            // already leaving.
            if (mascot->raycastCollider) mascot->raycastCollider->SetEnabled(false);
            engine::DOScale(mascot->transform(), 0.0f, Mascot::kShrinkSeconds).SetEase(engine::Ease::InBack);
            co_await engine::WaitForSeconds(Mascot::kShrinkSeconds);
            if (mascot && (mascot->state() == MascotState::Free || mascot->state() == MascotState::Rewarded))
                engine.Destroy(mascot->gameObject());
        }
        co_await engine::WaitForSeconds(movableBoosterInterval);
    }
}

Mascot* MovableBoosterManager::SpawnMascot(ProductDefinitionQZ* product) {
    auto& engine = engine::Engine::Current();
    TruckArea* area = truckArea.get();
    // Falls back from the idle point to the area itself, and without an area to the manager's own
    // transform.
    engine::Transform* idle = area && area->mascotIdleTransform ? area->mascotIdleTransform.get()
                                                                : (area ? area->transform() : transform());
    engine::GameObject* object = engine.resources().InstantiateTemplate(movableMascotPrefab, idle);
    Mascot* mascot = object ? object->GetComponent<Mascot>() : nullptr;
    if (!mascot) {
        engine.log().Error("[BOOSTER] template \"{0}\" builds no mascot", movableMascotPrefab);
        // An object without a Mascot would stay in the scene with nothing to remove it.
        if (object) engine.DestroyImmediate(object);
        return nullptr;
    }
    // The local pose is reset while the idle point is still the parent, which puts the mascot
    // exactly there. Done after the move to the area, it would put it at the area's origin.
    object->transform()->localPosition = glm::vec3(0.0f);
    object->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    engine.log().Info("[BOOSTER] SelectedProduct {0}", product ? product->name : std::string());
    if (area) object->transform()->SetParent(area->transform(), true);
    // Set before Init, so the mascot already has its manager while it is being set up.
    mascot->manager = this;
    mascot->Init(product, area);
    // Dead entries are dropped at each spawn, which keeps the list short. New ones go to the end,
    // the order Mascots() relies on.
    std::erase_if(_mascots, [](const engine::Ref<Mascot>& m) { return !m; });
    _mascots.emplace_back(mascot);
    return mascot;
}

void MovableBoosterManager::ResumeSavedBoosts() {
    PackagingPlayfield* playfield = CurrentPackagingPlayfield();
    PackagingLevelData* level = playfield ? playfield->LevelData() : nullptr;
    if (!level) return;
    auto& log = engine::Engine::Current().log();
    // A copy, so the loop stays valid if a step below changes the level's own list.
    const std::vector<BoosterDataPtr> running = level->_activeBoosters;
    for (const BoosterDataPtr& data : running) {
        // The playfield must hand back this very object for the id; another entry with the same id
        // is skipped.
        if (!data || playfield->GetActiveBoosterData(data->id) != data) continue;
        const auto it = std::find(mascotBoosterIds.begin(), mascotBoosterIds.end(), data->id);
        if (it == mascotBoosterIds.end()) continue;
        const std::size_t i = static_cast<std::size_t>(it - mascotBoosterIds.begin());
        ProductDefinitionQZ* product =
            i < mascotProducts.size() ? LevelProduct(*level, mascotProducts[i]) : nullptr;
        // The dock must have the saved index, be bought and have no movable on it. Data without an
        // index finds none, and its boost ends below.
        GridObjectTruckSupply* dock = nullptr;
        if (const std::optional<std::int32_t> index = data->Index())
            for (GridObjectTruckSupply* candidate :
                 engine::Engine::Current().FindObjectsOfType<GridObjectTruckSupply>(true))
                if (candidate->index == *index && candidate->Purchased() && !candidate->AssignedMovable())
                    dock = candidate;
        Mascot* mascot = product && dock ? SpawnMascot(product) : nullptr;
        if (mascot) {
            mascot->ResumeBoost(data, dock);
            log.Info("[BOOSTER] mascot boost {0} resumed on dock {1}", data->id, dock->index);
            continue;
        }
        // A boost no mascot can stand for ends now rather than run on unseen: the tracker finishes it at
        // its next look and takes its effects off.
        log.Warning("[BOOSTER] saved mascot boost {0} has no dock to stand on; it ends", data->id);
        data->SetEndTime(engine::Engine::Current().clock().UtcNow());
    }
}

std::vector<Mascot*> MovableBoosterManager::Mascots() const {
    std::vector<Mascot*> live;
    // Read backwards for newest first. A mascot waiting to be destroyed can still be reached
    // through its Ref, hence the extra test.
    for (auto it = _mascots.rbegin(); it != _mascots.rend(); ++it)
        if (Mascot* mascot = it->get(); mascot && !mascot->destroyPending()) live.push_back(mascot);
    return live;
}

void MovableBoosterManager::AddBoosted(ProductDefinitionQZ* product) {
    if (product && std::find(activeBoosterProductList.begin(), activeBoosterProductList.end(), product) ==
                       activeBoosterProductList.end())
        activeBoosterProductList.push_back(product);
}

void MovableBoosterManager::RemoveBoosted(const ProductDefinitionQZ* product) {
    // The cast only allows the comparison; the product is not changed. Removing one that is not
    // listed does nothing.
    std::erase(activeBoosterProductList, const_cast<ProductDefinitionQZ*>(product));
}

void MovableBoosterManager::OnDestroy() {
    _mascots.clear();
}
