#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/boosters/booster_data.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/economy/boosters/shop_upgrade.h"
#include "game/economy/milestones/milestone_container.h"
#include "game/state/game_specific_level_data.h"
#include "game/state/product_catalog.h"
#include "game/state/product_data.h"

using ProductDefinitionList = std::vector<ProductDefinitionPtr>;

// This game's level payload: products, upgrades, boosters, delivery milestones and the level's progress.
class PackagingLevelData : public GameSpecificLevelData {
public:
    using MilestoneContainerPtr = std::shared_ptr<Kiln::Idle::Milestones::MilestoneContainer>;

    // The level's live product definitions; not stored, rebuilt from _productData when a level loads.
    std::shared_ptr<ProductDefinitionList> products;
    std::optional<std::vector<ProductData>> _productData; // absent: written as null
    MilestoneContainerPtr _milestoneContainer;
    std::vector<BoosterDataPtr> _activeBoosters; // running when saved; dropped, not resumed, at level load
    std::vector<std::shared_ptr<ShopUpgrade>> availableUpdgrades; // (sic: the stored member name)
    std::vector<std::shared_ptr<BoosterUpgrade>> availableBoosters;
    std::vector<std::string> purchasedUpgrades; // ids of the global upgrades bought in this level
    double nextLevelPrice = 0.0;                // money needed to complete the level
    float camSize = 0.0f;                       // the camera's orthographic size
    std::vector<std::int32_t> claimedMilestoneLevels;
    std::string cityName = "defaultCity";
    std::string nextCityName = "defaultNextCity";
    std::string cityFlag = "defaultFlag";
    std::string nextCityFlag = "defaultNextFlag";
    bool isKeyCollected = false;
    std::int32_t totalDeliveries = 0;

    PackagingLevelData();
    // Shares the other's products list and milestone container; nothing else is copied.
    PackagingLevelData(const PackagingLevelData& other);
    PackagingLevelData& operator=(const PackagingLevelData&) = delete;

    // The stored container, made (empty) first when there is none.
    Kiln::Idle::Milestones::MilestoneContainer& MilestoneContainer();
    std::vector<BoosterDataPtr>& ActiveBoosters() { return _activeBoosters; }

    // The first global upgrade with this id (ordinal comparison), or null.
    std::shared_ptr<ShopUpgrade> GetShopUpgrade(const std::string& id) const;

    // _productData = the id and asset name of each entry of `products`, in order.
    void SaveDefinitionNames();
    // products = a new list with the catalog's definition for each stored reference (the asset itself
    // with getOriginal, else the shared working copy); a missing definition is an empty entry.
    void PopulateProducts(bool getOriginal);

    void PreSaveData() override { SaveDefinitionNames(); }
    void PostLoadData() override { PopulateProducts(true); }

    // "_productData", "_milestoneContainer", "_activeBoosters", "availableUpdgrades", "availableBoosters",
    // "purchasedUpgrades", "nextLevelPrice", "camSize", "claimedMilestoneLevels", "cityName", "nextCityName",
    // "cityFlag", "nextCityFlag", "isKeyCollected", "totalDeliveries". `products` is not stored.
    void WriteJson(engine::json::Json& out) const override;
    void ReadJson(const engine::json::Json& in, const std::string& where) override;

private:
    void ReadActiveBoosters(const engine::json::Json& in, const std::string& where);
};
