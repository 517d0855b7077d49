/*
 * Keeps the level's payload and converts its products between live definitions and stored
 * references. Before a save, SaveDefinitionNames turns products into _productData; after a load,
 * PopulateProducts looks the references up in the installed catalog. Both keep the order and the
 * number of entries, so a position means the same product in either list. WriteJson and ReadJson
 * deal only with the stored members and must use the same names.
 */
#include "game/state/packaging_level_data.h"

#include "engine/core/engine.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace json = engine::json;
using Container = Kiln::Idle::Milestones::MilestoneContainer;

PackagingLevelData::PackagingLevelData() : _milestoneContainer(std::make_shared<Container>()) {}

// Delegating to the default constructor leaves the other members at their defaults, so cityName is
// "defaultCity" whatever the other level holds. The container is shared, so a change made to it
// through one level shows in both.
PackagingLevelData::PackagingLevelData(const PackagingLevelData& other) : PackagingLevelData() {
    products = other.products;
    _milestoneContainer = other._milestoneContainer;
}

Container& PackagingLevelData::MilestoneContainer() {
    // The pointer can be null despite the constructor, because it is a public member and copying
    // takes the other's pointer as it is.
    if (!_milestoneContainer) _milestoneContainer = std::make_shared<Container>();
    return *_milestoneContainer;
}

std::shared_ptr<ShopUpgrade> PackagingLevelData::GetShopUpgrade(const std::string& id) const {
    for (const auto& upgrade : availableUpdgrades)
        if (upgrade && upgrade->Id() == id) return upgrade;
    return nullptr;
}

// An empty definition, or a missing catalog, still adds a blank reference, so products of A,
// empty, B give three references with the middle one blank. When products is null the result is a
// present but empty list, which is stored as an array and not as null.
void PackagingLevelData::SaveDefinitionNames() {
    std::vector<ProductData> names;
    IProductCatalog* catalog = ProductCatalog::Current();
    if (products) {
        for (const auto& definition : *products) {
            if (definition && catalog)
                names.push_back(catalog->Describe(*definition));
            else
                names.emplace_back();
        }
    }
    _productData = std::move(names);
}

void PackagingLevelData::PopulateProducts(bool getOriginal) {
    // A new list is built instead of changing the old one, since a copied level may share that
    // list. Afterwards products is never null, even when there are no stored references.
    auto list = std::make_shared<ProductDefinitionList>();
    if (_productData) {
        IProductCatalog* catalog = ProductCatalog::Current();
        // Reported once for the level, not for each product, and not at all when there is nothing
        // to look up.
        if (!catalog && !_productData->empty())
            engine::Engine::Current().log().Error(
                "No product catalog installed; the level's products stay empty.");
        for (const auto& reference : *_productData)
            list->push_back(catalog ? catalog->Get(reference.name, getOriginal) : nullptr);
    }
    products = std::move(list);
}

void PackagingLevelData::WriteJson(json::Json& out) const {
    json::Write(out, "_productData", _productData ? json::ToJsonValue(*_productData) : json::Json(nullptr));
    json::Write(out, "_milestoneContainer", _milestoneContainer);
    json::Write(out, "_activeBoosters", _activeBoosters);
    json::Write(out, "availableUpdgrades", availableUpdgrades);
    json::Write(out, "availableBoosters", availableBoosters);
    json::Write(out, "purchasedUpgrades", purchasedUpgrades);
    json::Write(out, "nextLevelPrice", nextLevelPrice);
    json::Write(out, "camSize", camSize);
    json::Write(out, "claimedMilestoneLevels", claimedMilestoneLevels);
    json::Write(out, "cityName", cityName);
    json::Write(out, "nextCityName", nextCityName);
    json::Write(out, "cityFlag", cityFlag);
    json::Write(out, "nextCityFlag", nextCityFlag);
    json::Write(out, "isKeyCollected", isKeyCollected);
    json::Write(out, "totalDeliveries", totalDeliveries);
}

// Running boosters are dropped at level load anyway, so one that can't be read (a damaged "index") is
// logged and left out rather than making the player's whole save unreadable.
void PackagingLevelData::ReadActiveBoosters(const json::Json& in, const std::string& where) {
    const auto it = in.find("_activeBoosters");
    // An absent or null member leaves the present boosters as they are.
    if (it == in.end() || it->is_null()) return;
    const std::string at = json::Field(where, "_activeBoosters");
    if (!it->is_array()) json::ThrowKindMismatch(at, "array", *it);
    std::vector<BoosterDataPtr> boosters;
    for (std::size_t i = 0; i < it->size(); ++i) {
        // The try block encloses a single element, so of three stored boosters with a damaged
        // second one the first and third are kept, in order. Only JsonError is skipped; another
        // kind of exception ends the whole read.
        try {
            BoosterDataPtr booster;
            json::ReadValue((*it)[i], booster, json::Element(at, i));
            boosters.push_back(std::move(booster));
        } catch (const json::JsonError& error) {
            // Levels can also be read with no engine running, and then there is no log to write
            // to.
            if (engine::Engine::HasCurrent())
                engine::Engine::Current().log().Error("[BOOSTER] Stored booster skipped: {0}", error.what());
        }
    }
    _activeBoosters = std::move(boosters);
}

void PackagingLevelData::ReadJson(const json::Json& in, const std::string& where) {
    if (const auto it = in.find("_productData"); it != in.end() && !it->is_null()) {
        // Read into a local list first, so a reference that throws leaves _productData unchanged.
        // Absent or null input also leaves it as it was.
        std::vector<ProductData> references;
        json::ReadValue(*it, references, json::Field(where, "_productData"));
        _productData = std::move(references);
    }
    json::Read(in, "_milestoneContainer", _milestoneContainer, where);
    ReadActiveBoosters(in, where);
    json::Read(in, "availableUpdgrades", availableUpdgrades, where);
    json::Read(in, "availableBoosters", availableBoosters, where);
    json::Read(in, "purchasedUpgrades", purchasedUpgrades, where);
    json::Read(in, "nextLevelPrice", nextLevelPrice, where);
    json::Read(in, "camSize", camSize, where);
    json::Read(in, "claimedMilestoneLevels", claimedMilestoneLevels, where);
    json::Read(in, "cityName", cityName, where);
    json::Read(in, "nextCityName", nextCityName, where);
    json::Read(in, "cityFlag", cityFlag, where);
    json::Read(in, "nextCityFlag", nextCityFlag, where);
    json::Read(in, "isKeyCollected", isKeyCollected, where);
    json::Read(in, "totalDeliveries", totalDeliveries, where);
}
