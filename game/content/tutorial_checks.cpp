/*
 * Checks the tutorial configuration against the names the game knows and against the level and map
 * files, gathering problems in one FileReport. CheckTutorialConfig loads the configuration and
 * hands it to ConfigCheck, which collects all action ids first and then goes through the actions
 * in order: id, trigger, formula, and the objects the step points at. For the objects a level is
 * reduced to a small LevelOffer, read when a step first needs it and kept by path. A problem found
 * in one action does not keep the later ones from being checked.
 */
#include "game/content/tutorial_checks.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <set>

#include "engine/expression/expression.h"
#include "engine/resources/resources.h"
#include "game/content/level_checks.h"
#include "game/level/templates/grid_object_template_desc.h"
#include "game/state/game_manager_settings.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/level_data.h"
#include "game/state/map_data.h"
#include "game/state/packaging_level_data.h"
#include "tutorial/game_tutorials/ftue_config_asset.h"
#include "tutorial/game_tutorials/tutorial_names.h"

namespace {

namespace Names = TutorialNames;
using Kiln::FTUE::FTUEConfig;
using Kiln::FTUE::ScriptedAction;

bool KnownActionId(const std::string& id) {
    return Names::Contains(Names::StepActionIds, id) || Names::Contains(Names::AuthoredOnlyActionIds, id);
}

// What a level offers the steps: docks carrying a crate pick-up (in record order, as they register their
// nodes), whether the first of them is bought at the start, and the global upgrades on sale.
struct LevelOffer {
    int pickUpDocks = 0;
    bool firstPickUpDockBought = false;
    std::size_t upgrades = 0;
};

// The record's own nodes are tried before its template's, so a pick-up on either side is enough.
// Null entries among the record's nodes are skipped.
bool CarriesPickUp(const GridObjectData& record, const std::vector<GridObjectTemplateDesc>& templates) {
    const auto isPickUp = [](ActionType type) {
        return type == ActionType::ForkliftEmployeeSupplyActionNode;
    };
    for (const auto& node : record.actionNodes)
        if (node && isPickUp(node->actionType)) return true;
    // The first template with the record's prefabName decides; a record that matches none is
    // judged by its own nodes alone.
    for (const auto& desc : templates)
        if (desc.name == record.prefabName)
            return std::any_of(desc.actionNodes.begin(), desc.actionNodes.end(),
                               [&](const ActionNodeTemplate& node) { return isPickUp(node.actionType); });
    return false;
}

// Empty when the level can't be read: the level checks report that.
std::optional<LevelOffer> ReadOffer(engine::Resources& resources, const std::string& path,
                                    const std::vector<GridObjectTemplateDesc>& templates) {
    const auto text = resources.LoadText(path);
    if (!text) return std::nullopt;
    try {
        const auto level = LevelData::FromText(*text, path);
        LevelOffer offer;
        for (const auto& record : level->gridObjects) {
            const auto* dock = dynamic_cast<const GODataTruckSupply*>(record.get());
            if (!dock || !CarriesPickUp(*dock, templates)) continue;
            // The old count is tested, so only the first dock sets the flag. With two docks, the
            // first unbought and the second bought, the result is pickUpDocks 2 and
            // firstPickUpDockBought false.
            if (offer.pickUpDocks++ == 0) offer.firstPickUpDockBought = dock->Purchased();
        }
        // A level without a packaging payload keeps the default of 0 upgrades.
        if (const PackagingLevelData* payload = level->Packaging())
            offer.upgrades = payload->availableUpdgrades.size();
        return offer;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A map that is missing or doesn't read counts as 0 cities, so a map step is then reported, unlike
// a step on an unreadable level, which is passed over.
std::size_t MapCities(engine::Resources& resources, const std::string& mapPath) {
    const auto text = resources.LoadText(mapPath);
    if (!text) return 0;
    try {
        return MapData::FromMapJson(engine::json::ParseFile(*text, mapPath), mapPath).mapItemDataList.size();
    } catch (const std::exception&) {
        return 0;
    }
}

// Holds references to the caller's resources, options and report, so it must not outlive them. The
// templates are loaded once, in the constructor, and serve every level that is read.
class ConfigCheck {
public:
    ConfigCheck(engine::Resources& resources, const ContentValidatorOptions& options, FileReport& report)
        : _resources(resources), _options(options), _report(report),
          _templates(LoadGridObjectTemplateDescs(resources).descs) {}

    void Run(const FTUEConfig& config) {
        // Collected in a pass of its own, so a trigger or formula may name an action that stands
        // later in the list.
        std::set<std::string> ids;
        for (const auto& action : config.Actions())
            ids.insert(action->ActionId());
        std::set<std::string> seen;
        for (std::size_t i = 0; i < config.Actions().size(); ++i) {
            const ScriptedAction& action = *config.Actions()[i];
            const std::string at = _report.file + ": _actions[" + std::to_string(i) + "]";
            // An unknown id never enters `seen`: if it occurs twice it is reported as unknown both
            // times, not as a duplicate. A known id is reported from its second occurrence on.
            if (!KnownActionId(action.ActionId()))
                Add(at + "._actionId: " + Quoted(action.ActionId()) + " is no action the game knows");
            else if (!seen.insert(action.ActionId()).second)
                Add(at + "._actionId: " + Quoted(action.ActionId()) + " is given twice (the later one wins)");
            if (!Names::Contains(Names::Triggers, action.Trigger()) && !ids.count(action.Trigger()))
                Add(at + "._trigger: " + Quoted(action.Trigger()) +
                    " is neither a trigger the game fires nor an action id of the configuration");
            CheckFormula(at, action.DependencyFormula(), ids);
            CheckObjects(at, action);
        }
    }

private:
    void Add(std::string problem) { _report.problems.push_back(std::move(problem)); }

    // An empty formula is accepted unparsed. One that doesn't parse gives a single problem, since
    // there are then no variables to look at.
    void CheckFormula(const std::string& at, const std::string& formula, const std::set<std::string>& ids) {
        if (formula.empty()) return;
        try {
            const engine::Expression parsed = engine::Expression::Parse(formula);
            for (const std::string& name : parsed.variables())
                if (!Names::Contains(Names::Variables, name) && !ids.count(name))
                    Add(at + "._dependencyFormula: " + Quoted(formula) + " reads " + Quoted(name) +
                        ", which is no tutorial variable nor action id");
        } catch (const engine::ExpressionError& error) {
            Add(at + "._dependencyFormula: " + Quoted(formula) + " does not parse: " + error.what());
        }
    }

    void CheckObjects(const std::string& at, const ScriptedAction& action) {
        const std::string& id = action.ActionId();
        // A fraction is cut off by the cast, so 2.9 means level 2.
        const int level = action.GetString("level").empty() ? 1 : static_cast<int>(action.GetNumber("level"));
        const int levels = static_cast<int>(_options.levelNames.size());
        // This test applies to every action, including those that point at no object. It also
        // guards the index below: with 3 levels, 0 and 4 are both reported and the method returns.
        if (level < 1 || level > levels) {
            Add(at + "._metadata.level: " + Quoted(action.GetString("level")) + " is no level from 1 to " +
                std::to_string(levels));
            return;
        }
        // Level numbers start at 1 and the list at 0, so level 1 takes levelNames[0].
        const std::string levelPath = "Levels/" + _options.levelNames[static_cast<std::size_t>(level - 1)];
        const auto need = [&](bool provided, const std::string& what) {
            if (!provided)
                Add(at + ": " + Quoted(id) + " needs " + what + ", which " + levelPath + " does not provide");
        };
        // The map step depends on the map alone, so it is settled before any level file is read.
        // Two cities are the least that leave one to go to next.
        if (id == Names::MapTutorial) {
            need(MapCities(_resources, _options.mapPath) >= 2, "a next city on the map");
            return;
        }
        const bool dragStep = id == Names::DragTutorial || id == Names::DragBoosterTutorial;
        // Other steps end here, which keeps their levels from being loaded for nothing.
        if (!dragStep && id != Names::GlobalTutorial) return;
        const auto offer = Offer(levelPath);
        if (!offer) return;
        if (id == Names::DragTutorial) {
            need(offer->pickUpDocks >= 1, "a loading dock with a crate pick-up");
            // Asked only when a dock exists, so a level without one gets one problem instead of
            // two.
            if (offer->pickUpDocks >= 1)
                need(offer->firstPickUpDockBought, "its first such dock bought at the start");
        } else if (id == Names::DragBoosterTutorial) {
            need(offer->pickUpDocks >= 2, "two loading docks with a crate pick-up");
        } else {
            need(offer->upgrades >= 1, "a global upgrade on sale");
        }
    }

    // An empty result is cached as well, so an unreadable level is tried once per run. The
    // returned reference stays valid when more levels are added, because std::map does not move
    // its elements.
    const std::optional<LevelOffer>& Offer(const std::string& levelPath) {
        auto it = _offers.find(levelPath);
        if (it == _offers.end())
            it = _offers.emplace(levelPath, ReadOffer(_resources, levelPath, _templates)).first;
        return it->second;
    }

    engine::Resources& _resources;
    const ContentValidatorOptions& _options;
    FileReport& _report;
    std::vector<GridObjectTemplateDesc> _templates;
    std::map<std::string, std::optional<LevelOffer>> _offers;
};

} // namespace

FileReport CheckTutorialConfig(engine::Resources& resources, const ContentValidatorOptions& options) {
    FileReport report{GameManagerSettings{}.defaultConfig, {}};
    std::string error;
    const auto config = Kiln::FTUE::LoadFTUEConfig(resources, report.file, error);
    // Without a configuration there is nothing to walk, so the loader's message becomes the only
    // problem.
    if (!config) {
        report.problems.push_back(error);
        return report;
    }
    ConfigCheck(resources, options, report).Run(*config);
    return report;
}
