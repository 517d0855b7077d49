/*
 * Holds one level file against the rules the game relies on, in two passes that append readable
 * lines to a shared problem list. CheckLevelTypeNames looks at type names in the raw JSON, and
 * CheckLevelRecords works on the records read from it. In the second pass the order matters: the
 * product check gathers the ids that effect conditions are matched against, and the effects of
 * upgrades, boosters and milestones are put in one list before the stat and forklift checks walk
 * it. A problem is noted and the pass goes on; only a missing payload ends it early.
 */
#include "game/content/level_checks.h"

#include <cmath>
#include <map>
#include <set>

#include "game/content/truck_entry.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/packaging_level_data.h"

using Kiln::EffectsSystem::Effect;
using Kiln::EffectsSystem::EffectList;
using Kiln::EffectsSystem::Modifier;
using Kiln::Idle::Milestones::MilestoneContainer;

namespace {

// Both type names are compared as whole strings, so a difference in case or in the space after the
// comma is already a mismatch.
constexpr const char* PayloadType = "PackagingLevelData, Crateworks";
constexpr const char* DockType = "GODataTruckSupply, Crateworks";
// The limit is inclusive: a first dock with a base cost of 300 can still be bought at the start,
// one of 301 cannot.
constexpr double LevelStartMoney = 300.0;

// Every stat key some holder of this game carries.
const std::set<std::string> KnownStatKeys = {"service_point_count",
                                             "forklift_count",
                                             "glb_price_mult",
                                             "max_truck_offer",
                                             "boost_duration_mult",
                                             "delivery_point_count",
                                             "vip_probability",
                                             "single_delivery_probability",
                                             "product_profit",
                                             "availability",
                                             "packaging_duration",
                                             "packaging_price",
                                             "price",
                                             "packaging_capacity",
                                             "packaging_worker",
                                             "max_truck_size",
                                             "visual_level",
                                             "transport_capacity",
                                             "cooldown_duration",
                                             "fill_price",
                                             "truck_cooldown",
                                             "parking_assistant",
                                             "truck_area_count",
                                             "actorSpeed",
                                             "forklift_capacity",
                                             "loading_duration"};

// Calls can be nested to build deep paths: Index(Index("gridObjects", 2) + ".actionNodes", 0)
// gives "gridObjects[2].actionNodes[0]".
std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Where an effect can end up, for the forklift count: on the playfield (or above it) or on a dock.
enum class EffectScope { Playfield, Dock };

// One effect together with where it was found. The effect is held by reference into the level's
// own data, so a list of visits must not outlive the level it was collected from.
struct EffectVisit {
    const Effect& effect;
    std::string path;
    EffectScope scope;
};

// Appends to out, so several calls build up one list. Null entries are passed over, but the index
// in the path still counts them and therefore matches the position in the file. With
// forceGlobalReachesPlayfield set, an effect marked forceGlobal is filed under Playfield whatever
// scope the caller gave; the others keep that scope.
void CollectEffects(const EffectList& effects, const std::string& path, EffectScope scope,
                    std::vector<EffectVisit>& out, bool forceGlobalReachesPlayfield = false) {
    for (std::size_t i = 0; i < effects.size(); ++i)
        if (effects[i])
            out.push_back(
                {*effects[i], Index(path, i),
                 forceGlobalReachesPlayfield && effects[i]->forceGlobal ? EffectScope::Playfield : scope});
}

// Shared by the level's milestones and those of the docks. Levels must rise strictly, so equal
// neighbours fail too: 5, 10, 10 reports the third entry. Each entry is compared with the one
// right before it, not with the highest so far. An empty container passes here; the caller decides
// whether that is allowed.
void CheckMilestoneOrder(const MilestoneContainer& container, const std::string& path,
                         const LevelCheckContext& context, bool needsRewards) {
    const auto& milestones = container.Milestones();
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        const std::string at = Index(path + "._milestones", i);
        if (i > 0 && milestones[i].Level() <= milestones[i - 1].Level())
            context.Add(at + "._level",
                        "milestone at " + std::to_string(milestones[i].Level()) + " does not come after " +
                            std::to_string(milestones[i - 1].Level()) + " (milestones must ascend)");
        if (needsRewards && milestones[i].Rewards().empty())
            context.Add(at + "._rewards", "a level milestone needs a reward (its first reward is its gift)");
    }
}

// Walks the grid objects once, checking positions and node layout while keeping track of what the
// level as a whole must have: a dock, a dock the player can start with, and a delivery point. It
// needs no payload, which is why it can run before the payload is looked at.
void CheckGrid(const LevelData& level, const LevelCheckContext& context) {
    if (level.width <= 0) context.Add("width", "a level needs at least one column");
    if (level.height <= 0) context.Add("height", "a level needs at least one row");
    // A cell index must be smaller than the size, hence <=: an entry row of 5 would need a height
    // of at least 6. When both dimensions are too small, one problem is added and it is filed
    // under height.
    if (level.height <= TruckEntry::Row || level.width <= TruckEntry::Col)
        context.Add(level.height <= TruckEntry::Row ? "height" : "width",
                    "the assisted truck route enters at row " + std::to_string(TruckEntry::Row) +
                        ", column " + std::to_string(TruckEntry::Col) + ", outside this grid");

    // Cells count from 0, so in a grid 10 wide the last valid column is 9.
    auto inside = [&](int row, int col) {
        return row >= 0 && col >= 0 && row < level.height && col < level.width;
    };
    // Docks and delivery points are numbered separately. Starting at -1 lets index 0 pass as the
    // first of its kind and makes a negative index fail.
    int lastDock = -1, lastDelivery = -1;
    bool anyDock = false, playableDock = false;
    for (std::size_t i = 0; i < level.gridObjects.size(); ++i) {
        const GridObjectData& record = *level.gridObjects[i];
        const std::string at = Index("gridObjects", i);
        if (!inside(record.row, record.col))
            context.Add(at, "origin (" + std::to_string(record.row) + ", " + std::to_string(record.col) +
                                ") is outside the " + std::to_string(level.width) + " x " +
                                std::to_string(level.height) + " grid");
        // offsetX is added to the row and offsetY to the column, the same pairing the route checks
        // use. A record at row 4, column 2 with offsets (1, -3) puts its node at row 5, column -1,
        // which is outside. The origin can be inside while a node is not, so both are tested.
        for (std::size_t n = 0; n < record.actionNodes.size(); ++n) {
            const auto& node = *record.actionNodes[n];
            if (!inside(record.row + node.offsetX, record.col + node.offsetY))
                context.Add(Index(at + ".actionNodes", n), "the node's cell is outside the grid");
        }

        const auto* dock = dynamic_cast<const GODataTruckSupply*>(&record);
        // What makes a plain record a delivery point is the type of its first node; later nodes
        // are not consulted. Docks are excluded first, so a record is counted as one kind or the
        // other, not both.
        const bool delivery = !dock && !record.actionNodes.empty() &&
                              record.actionNodes[0]->actionType == ActionType::ForkliftDeliverActionNode;
        if (dock) {
            anyDock = true;
            if (dock->index <= lastDock)
                context.Add(at + ".index", "dock index " + std::to_string(dock->index) +
                                               " does not come after " + std::to_string(lastDock) +
                                               " (docks are numbered in order)");
            // The last index is stored even after a complaint, so the next dock is compared with
            // its direct neighbour. Indices 0, 2, 1, 2 give one problem, for the 1; the final 2
            // comes after 1 and passes.
            lastDock = dock->index;
            if (dock->gridObjectType != GridObjectType::GridObject)
                context.Add(at + ".gridObjectType", "a dock must be a GridObject (0)");
            // The size test has to stand first: it short-circuits the condition, so nodes 0 and 1
            // are not read from a record that has fewer than two. Extra nodes after these are
            // accepted.
            if (record.actionNodes.size() < 2 ||
                record.actionNodes[0]->actionType != ActionType::ForkliftEmployeeSupplyActionNode ||
                record.actionNodes[1]->actionType != ActionType::TruckArriveWithHelperNode)
                context.Add(at + ".actionNodes",
                            "a dock needs node 0 of type 8 (forklift pick-up) and node 1 of "
                            "type 10 (truck parking)");
            CheckMilestoneOrder(dock->milestones, at + ".milestones", context, false);
            // A level can be started if some dock is already purchased, or if dock 0 can be paid
            // for from the starting money. A cheap dock with another index does not count. One
            // such dock is enough, and later docks cannot take the flag back.
            if (dock->Purchased() ||
                (dock->index == 0 && dock->upgradeCost.CalculateBaseValueForLevel(0) <= LevelStartMoney))
                playableDock = true;
        } else if (delivery) {
            if (record.index <= lastDelivery)
                context.Add(at + ".index", "delivery index " + std::to_string(record.index) +
                                               " does not come after " + std::to_string(lastDelivery) +
                                               " (delivery points are numbered in order)");
            lastDelivery = record.index;
        }
    }
    // The two dock problems exclude each other: without any dock, the remark about the price of
    // the first one would be noise.
    if (!anyDock)
        context.Add("gridObjects", "the level has no loading dock");
    else if (!playableDock)
        context.Add("gridObjects",
                    "no dock is purchased and the first dock costs more than the starting money");
    if (lastDelivery < 0) context.Add("gridObjects", "the level has no delivery point");
}

// Checks the level's product list and fills productIds for the later effect check. The ids come
// from the definitions, not from the level's own references, so a wrong id in a reference is
// reported here and does not leak into the condition check.
void CheckProducts(const LevelData& level, const PackagingLevelData& data, const LevelCheckContext& context,
                   std::set<std::string>& productIds) {
    // Without products the set stays empty, so each effect with a non-empty condition is reported
    // later as well. The product names on action nodes are not looked at in this case.
    if (!data._productData || data._productData->empty()) {
        context.Add("gameData._productData", "the level names no product");
        return;
    }
    bool anyAvailable = false;
    for (std::size_t i = 0; i < data._productData->size(); ++i) {
        const ProductData& reference = (*data._productData)[i];
        const std::string at = Index("gameData._productData", i);
        const auto found = context.products.find(reference.name);
        if (found == context.products.end()) {
            context.Add(at + ".name", "no product definition " + Quoted(reference.name) + " in " +
                                          ProductDefinitionFile::Folder);
            // An unknown product contributes no id and cannot make the level startable; the
            // remaining tests need its definition.
            continue;
        }
        const ProductDefinitionFile& definition = found->second;
        productIds.insert(definition.productId);
        if (reference.id != definition.productId)
            context.Add(at + ".id", Quoted(reference.id) + " is not the id of " + Quoted(reference.name) +
                                        " (" + Quoted(definition.productId) + ")");
        // Products listed by a level are raw goods, so each must name what it is packed into, and
        // that name must have a definition too. The else keeps an absent target from being looked
        // up.
        if (!definition.conversionTarget || definition.conversionTarget->empty())
            context.Add(at + ".name", "raw product " + Quoted(reference.name) +
                                          " has no conversion target (" + ProductDefinitionFile::Folder +
                                          "/" + reference.name + ": _conversionTarget)");
        else if (!context.products.count(*definition.conversionTarget))
            context.Add(at + ".name", "raw product " + Quoted(reference.name) + " converts to " +
                                          Quoted(*definition.conversionTarget) + ", which has no definition");
        // One product with an availability above 0 is enough. This is the value from the
        // definition, before any upgrade of the level has raised it.
        Kiln::EffectsSystem::FixedStat availability = definition.availability;
        if (availability.Value() > 0.0) anyAvailable = true;
    }
    if (!anyAvailable)
        context.Add("gameData._productData",
                    "no product of the level is available when it starts, so no truck "
                    "can be generated");

    // Node names are matched against all known definitions, not just the products this level
    // lists. An empty name means the node asks for no product and is accepted.
    for (std::size_t i = 0; i < level.gridObjects.size(); ++i) {
        const auto& nodes = level.gridObjects[i]->actionNodes;
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            const std::string& name = nodes[n]->productDefinitionName;
            if (!name.empty() && !context.products.count(name))
                context.Add(Index(Index("gridObjects", i) + ".actionNodes", n) + ".productDefinitionName",
                            "no product definition " + Quoted(name));
        }
    }
}

// Upgrades and boosters share one id space: the same id in both lists is a duplicate. Upgrades are
// visited first, so in such a clash the problem is filed under the booster and points back to the
// upgrade.
void CheckIds(const PackagingLevelData& data, const LevelCheckContext& context) {
    std::map<std::string, std::string> seen; // id -> where it was first listed
    auto visit = [&](const ShopUpgrade& upgrade, const std::string& at) {
        if (upgrade.Id().empty()) {
            context.Add(at + "._id", "an upgrade needs an id");
            return;
        }
        // emplace leaves an existing entry alone, so a third use of an id still refers to the
        // place where it was first listed. Empty ids have returned before this, otherwise two of
        // them would also be reported as duplicates of each other.
        const auto [it, fresh] = seen.emplace(upgrade.Id(), at);
        if (!fresh)
            context.Add(at + "._id", "duplicate id " + Quoted(upgrade.Id()) + " (also " + it->second + ")");
    };
    for (std::size_t i = 0; i < data.availableUpdgrades.size(); ++i)
        visit(*data.availableUpdgrades[i], Index("gameData.availableUpdgrades", i));
    for (std::size_t i = 0; i < data.availableBoosters.size(); ++i)
        visit(*data.availableBoosters[i], Index("gameData.availableBoosters", i));
    // A purchased entry is an id, not a record; it must resolve through the payload's own lookup.
    for (std::size_t i = 0; i < data.purchasedUpgrades.size(); ++i)
        if (!data.GetShopUpgrade(data.purchasedUpgrades[i]))
            context.Add(Index("gameData.purchasedUpgrades", i),
                        Quoted(data.purchasedUpgrades[i]) + " is not an upgrade of this level");
}

// Position matters here: booster 0 is taken to be the parking assistant's, whatever its id. The
// effect test therefore looks at that entry alone, while the duration test covers the whole list.
void CheckBoosters(const PackagingLevelData& data, const LevelCheckContext& context) {
    if (data.availableBoosters.empty()) {
        context.Add("gameData.availableBoosters", "the parking assistant needs the level's first booster");
        return;
    }
    // One modifier on the stat in any of the booster's effects is enough. Its amount and type are
    // not examined.
    bool raisesAssistant = false;
    for (const auto& effect : data.availableBoosters[0]->Effects())
        for (const Modifier& modifier : effect->modifiers)
            if (modifier.statId == "parking_assistant") raisesAssistant = true;
    if (!raisesAssistant)
        context.Add("gameData.availableBoosters[0]._effects",
                    "the first booster is the parking assistant's and must raise \"parking_assistant\"");
    // Written as !(x > 0) instead of x <= 0 so that a NaN duration is reported too.
    for (std::size_t i = 0; i < data.availableBoosters.size(); ++i)
        if (!(data.availableBoosters[i]->duration > 0.0f))
            context.Add(Index("gameData.availableBoosters", i) + ".duration",
                        "a booster must run for some seconds");
}

// Runs over the combined list, so an effect is held to the same rules wherever it was declared. An
// absent or empty condition means the effect is not tied to a product; any other must be among the
// ids CheckProducts gathered.
void CheckEffects(const std::vector<EffectVisit>& effects, const std::set<std::string>& productIds,
                  const LevelCheckContext& context) {
    for (const auto& visit : effects) {
        if (visit.effect.condition && !visit.effect.condition->empty() &&
            !productIds.count(*visit.effect.condition))
            context.Add(visit.path + ".condition",
                        Quoted(*visit.effect.condition) + " is not a product of this level");
        for (std::size_t m = 0; m < visit.effect.modifiers.size(); ++m) {
            const Modifier& modifier = visit.effect.modifiers[m];
            const std::string at = Index(visit.path + ".modifiers", m);
            // A misspelt key is reported here; a new stat must be added to the set above before
            // levels can use it.
            if (!KnownStatKeys.count(modifier.statId))
                context.Add(at + ".statId", Quoted(modifier.statId) + " addresses no stat of this game");
            if (modifier.type != Modifier::Type::Fixed && modifier.type != Modifier::Type::Multiplier)
                context.Add(at + ".type", "a modifier is 0 (add) or 1 (multiply)");
        }
    }
}

// The forklift records must cover the highest "forklift_count" the level's effects can reach.
void CheckForklifts(const LevelData& level, const std::vector<EffectVisit>& effects,
                    const LevelCheckContext& context) {
    // Builds the upper bound: additions are summed and multipliers multiplied, and whatever would
    // lower the count (amounts of 0 or less, factors of 1 or less) is left out. With a base of 1,
    // two effects of +1 and one factor of 1.5, the result is (1 + 2) * 1.5 = 4.5.
    double added = 0.0, factor = 1.0;
    for (const auto& visit : effects) {
        // Effects confined to a dock do not reach the playfield's forklift count.
        if (visit.scope != EffectScope::Playfield) continue;
        for (const Modifier& modifier : visit.effect.modifiers) {
            if (modifier.statId != "forklift_count") continue;
            if (modifier.type == Modifier::Type::Fixed && modifier.amount > 0.0) added += modifier.amount;
            if (modifier.type == Modifier::Type::Multiplier && modifier.amount > 1.0)
                factor *= modifier.amount;
        }
    }
    // Rounded up, so 4.5 asks for 5 records. Having more records than needed is no problem.
    const int needed = static_cast<int>(std::ceil((context.baseForkliftCount + added) * factor));
    int records = 0;
    for (const auto& record : level.gridObjects)
        if (record->gridObjectType == GridObjectType::ForkliftEmployee) ++records;
    if (records < needed)
        context.Add("gridObjects", "the forklift count can reach " + std::to_string(needed) + " but only " +
                                       std::to_string(records) + " ForkliftEmployee records exist");
}

} // namespace

// Const although it appends: problems is a reference to the caller's list, so the context itself
// does not change. A line reads "Levels/level1: width: a level needs at least one column".
void LevelCheckContext::Add(const std::string& field, const std::string& message) const {
    problems.push_back(file + ": " + field + ": " + message);
}

// Works on the raw JSON because a wrong or absent type name decides how a record is read, and that
// can no longer be told from the finished record.
void CheckLevelTypeNames(const engine::json::Json& level, const LevelCheckContext& context) {
    if (!level.is_object()) return; // the reader reports it
    const auto payload = level.find("gameData");
    if (payload == level.end() || payload->is_null()) {
        context.Add("gameData", "missing (the level's payload)");
    } else if (payload->is_object()) {
        const auto type = payload->find("$type");
        if (type == payload->end())
            context.Add("gameData.$type", "missing; expected " + Quoted(PayloadType));
        else if (!type->is_string() || type->get<std::string>() != PayloadType)
            context.Add("gameData.$type", "expected " + Quoted(PayloadType) + ", got " + type->dump());
    }
    const auto records = level.find("gridObjects");
    if (records == level.end() || !records->is_array()) return;
    static const char* dockMembers[] = {"cratePackingDuration", "packagingRewardMultiplier", "upgradeCost",
                                        "milestones", "_level"};
    for (std::size_t i = 0; i < records->size(); ++i) {
        const auto& record = (*records)[i];
        if (!record.is_object()) continue;
        const std::string at = Index("gridObjects", i);
        // A record that has a type name must carry exactly the dock's. Plain records have none,
        // and the search for dock members below is for those alone.
        if (const auto type = record.find("$type"); type != record.end()) {
            if (!type->is_string() || type->get<std::string>() != DockType)
                context.Add(at + ".$type", "expected " + Quoted(DockType) + ", got " + type->dump());
            continue;
        }
        for (const char* member : dockMembers)
            if (record.contains(member)) {
                // The first dock member found is named and the loop stops, so a record with all
                // five gives one problem, not five.
                context.Add(at + ".$type", "missing: the record carries dock members (\"" +
                                               std::string(member) +
                                               "\") but would be read as a plain grid object");
                break;
            }
    }
}

// Runs the checks on a level whose records have been read. The grid is checked even when the
// payload is missing, since it does not depend on it.
void CheckLevelRecords(const LevelData& level, const LevelCheckContext& context) {
    CheckGrid(level, context);
    const PackagingLevelData* data = level.Packaging();
    if (!data) {
        context.Add("gameData", "missing (the level's payload)");
        return;
    }
    // As with the booster duration, the negated comparison also catches NaN.
    if (!(data->nextLevelPrice > 0.0)) context.Add("gameData.nextLevelPrice", "the level needs a price");
    if (!(data->camSize > 0.0f)) context.Add("gameData.camSize", "the camera needs a size");

    const MilestoneContainer* milestones = data->_milestoneContainer.get();
    if (!milestones || milestones->Milestones().empty())
        context.Add("gameData._milestoneContainer._milestones",
                    "the level needs milestones (the last one ends it)");
    else
        CheckMilestoneOrder(*milestones, "gameData._milestoneContainer", context, true);

    std::set<std::string> productIds;
    CheckProducts(level, *data, context, productIds);
    CheckIds(*data, context);
    CheckBoosters(*data, context);

    // Gathered from four places, with the scope recorded on the way. The scope matters to the
    // forklift count alone; conditions and stat keys are checked for both scopes.
    std::vector<EffectVisit> effects;
    for (std::size_t i = 0; i < data->availableUpdgrades.size(); ++i)
        CollectEffects(data->availableUpdgrades[i]->Effects(),
                       Index("gameData.availableUpdgrades", i) + "._effects", EffectScope::Playfield,
                       effects);
    // A booster that picks a random supply acts on a dock, so its forklift modifiers are not
    // counted for the playfield.
    for (std::size_t i = 0; i < data->availableBoosters.size(); ++i)
        CollectEffects(
            data->availableBoosters[i]->Effects(), Index("gameData.availableBoosters", i) + "._effects",
            data->availableBoosters[i]->pickRandomSupply ? EffectScope::Dock : EffectScope::Playfield,
            effects);
    if (milestones)
        for (std::size_t i = 0; i < milestones->Milestones().size(); ++i)
            CollectEffects(milestones->Milestones()[i].Effects(),
                           Index("gameData._milestoneContainer._milestones", i) + "._effects",
                           EffectScope::Playfield, effects);
    // Dock milestones stay with their dock, except effects marked forceGlobal: the final true
    // moves those to the playfield scope, so a forklift they grant raises the number of records
    // needed.
    for (std::size_t k = 0; k < level.gridObjects.size(); ++k)
        if (const auto* dock = dynamic_cast<const GODataTruckSupply*>(level.gridObjects[k].get()))
            for (std::size_t i = 0; i < dock->milestones.Milestones().size(); ++i)
                CollectEffects(dock->milestones.Milestones()[i].Effects(),
                               Index(Index("gridObjects", k) + ".milestones._milestones", i) + "._effects",
                               EffectScope::Dock, effects, true);
    CheckEffects(effects, productIds, context);
    CheckForklifts(level, effects, context);
}
