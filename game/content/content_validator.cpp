/*
 * Runs the content checks one after another and gathers their findings in one ContentReport.
 * Product definitions come first, because the level checks need the products they collect. Most
 * steps append a FileReport for what they read; playfield, offer and asset findings come later and
 * join the report that has the same file name, or open a new one. Exceptions caught while parsing
 * or reading become problem lines, so one bad file doesn't keep the others from being checked.
 */
#include "game/content/content_validator.h"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "game/content/asset_checks.h"
#include "game/content/level_checks.h"
#include "game/content/offer_checks.h"
#include "game/content/route_checks.h"
#include "game/content/tutorial_checks.h"
#include "game/items/item_templates.h"
#include "game/items/stacking_config.h"
#include "game/level/income_boost.h"
#include "game/state/map_data.h"

namespace json = engine::json;

namespace {

// Parses a resource as JSON; the problem goes into the report when it is missing or not JSON.
std::optional<json::Json> LoadJson(engine::Resources& resources, FileReport& report) {
    const auto text = resources.LoadText(report.file);
    if (!text) {
        report.problems.push_back(report.file + ": missing");
        return std::nullopt;
    }
    // A parse error becomes a problem line here, so callers only have to test for an empty result.
    try {
        return json::ParseFile(*text, report.file);
    } catch (const std::exception& error) {
        report.problems.push_back(error.what());
        return std::nullopt;
    }
}

// "Levels/Harbor" gives "Harbor". Without a slash the search returns npos, and npos + 1 wraps to
// 0, so the whole path comes back.
std::string AssetName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// Works in two passes: the first reads each definition and checks its id, the second checks
// references between products, which may point to a file read later.
void CheckProductDefinitions(engine::Resources& resources, ContentReport& report,
                             ProductDefinitionFiles& products) {
    const auto paths = resources.ListFolder(ProductDefinitionFile::Folder);
    std::map<std::string, std::string> idOwners; // product id -> asset
    for (const std::string& path : paths) {
        FileReport file{path, {}};
        if (auto parsed = LoadJson(resources, file)) {
            try {
                ProductDefinitionFile definition;
                definition.assetName = AssetName(path);
                definition.FromJson(*parsed, path);
                // An empty id is reported and never entered in idOwners, so two products without
                // an id aren't also reported as duplicates of each other.
                if (definition.productId.empty())
                    file.problems.push_back(path + ": _productData._productId: a product needs an id");
                else if (const auto [it, fresh] =
                             idOwners.emplace(definition.productId, definition.assetName);
                         !fresh)
                    file.problems.push_back(path +
                                            ": _productData._productId: " + Quoted(definition.productId) +
                                            " is also the id of " + Quoted(it->second));
                // A definition with an id problem is still stored, so products and levels that
                // refer to it don't get follow-on errors. One whose reading threw never gets here.
                products.emplace(definition.assetName, std::move(definition));
            } catch (const std::exception& error) {
                file.problems.push_back(error.what());
            }
        }
        report.files.push_back(std::move(file));
    }
    // Conversion targets, item templates and crates, once every definition is known.
    std::set<std::string> crates;
    // A crate is known only by being some product's conversion target; the set is therefore
    // complete only after all definitions have been gone through.
    for (const auto& [name, definition] : products)
        if (definition.conversionTarget && !definition.conversionTarget->empty())
            crates.insert(*definition.conversionTarget);
    // Relies on the report holding only product files so far. A file from another folder with the
    // same last name part would be found in products as well.
    for (auto& file : report.files) {
        const auto found = products.find(AssetName(file.file));
        // Files that failed to parse or read have no definition and already carry their problem.
        if (found == products.end()) continue;
        const ProductDefinitionFile& definition = found->second;
        const auto& target = definition.conversionTarget;
        // A target that is present but empty counts the same as none.
        const bool packs = target && !target->empty();
        if (packs && !products.count(*target))
            file.problems.push_back(file.file + ": _conversionTarget: no product definition " +
                                    Quoted(*target));
        // Say "Apple" packs into "AppleCrate": the crate has no target of its own but is in
        // crates, so it passes. A "Pear" with no target that nothing packs into is reported.
        if (!packs && !crates.count(definition.assetName))
            file.problems.push_back(file.file +
                                    ": _conversionTarget: a raw product needs the crate it packs into (no "
                                    "product packs into this one, so it is no crate either)");
        if (definition.productItemPrefab.empty())
            file.problems.push_back(file.file + ": productItemPrefab: a product needs an item template");
        else if (!resources.Exists(definition.productItemPrefab))
            file.problems.push_back(file.file + ": productItemPrefab: no item template " +
                                    Quoted(definition.productItemPrefab));
    }
}

// Every item template file reads as one.
void CheckItemTemplates(engine::Resources& resources, ContentReport& report) {
    // The description is thrown away after reading; all that counts is whether FromJson throws.
    for (const std::string& path : resources.ListFolder("Items")) {
        FileReport file{path, {}};
        if (auto parsed = LoadJson(resources, file)) {
            try {
                ItemTemplateDesc desc;
                desc.FromJson(*parsed, path);
            } catch (const std::exception& error) {
                file.problems.push_back(error.what());
            }
        }
        report.files.push_back(std::move(file));
    }
}

void CheckStackingConfig(engine::Resources& resources, ContentReport& report) {
    using Kiln::Idle::ItemVisualization::StackingConfig;
    FileReport file{StackingConfig::DefaultResource, {}};
    if (auto parsed = LoadJson(resources, file)) {
        try {
            // Thrown inside the try, so a file that isn't an object is reported like other read
            // errors and FromJson never sees it.
            if (!parsed->is_object())
                throw json::JsonError(file.file + ": expected object, got " + json::KindName(*parsed));
            StackingConfig config;
            config.FromJson(*parsed, file.file);
        } catch (const std::exception& error) {
            file.problems.push_back(error.what());
        }
    }
    report.files.push_back(std::move(file));
}

// The playfield's checks (templates named, routes reachable) under the file each problem names.
void AddPlayfieldProblems(ContentReport& report, engine::Resources& resources,
                          const std::vector<std::string>& levelNames) {
    for (const std::string& problem : CheckPlayfieldContent(resources, levelNames)) {
        // The text before the first colon is the file name, so these problem lines must start with
        // it. Without a colon the whole line would be taken as the name.
        const std::string file = problem.substr(0, problem.find(':'));
        auto it = std::find_if(report.files.begin(), report.files.end(),
                               [&](const FileReport& f) { return f.file == file; });
        if (it == report.files.end()) {
            report.files.push_back(FileReport{file, {}});
            // push_back may move the vector's storage and leave the old iterator dangling, so it
            // is taken anew from the end.
            it = std::prev(report.files.end());
        }
        it->problems.push_back(problem);
    }
}

// Named sprites and clips: problems join the report of the file that names them (a file only this check
// reads gets a report of its own).
void AddAssetProblems(ContentReport& report, engine::Resources& resources,
                      const std::vector<std::string>& levelNames) {
    for (AssetSource& source : CheckNamedAssets(resources, levelNames)) {
        auto it = std::find_if(report.files.begin(), report.files.end(),
                               [&](const FileReport& f) { return f.file == source.file; });
        if (it == report.files.end()) {
            // The name is copied and the problem list moved. A source without problems gets a
            // report too, so the file still shows up as checked.
            report.files.push_back(FileReport{source.file, std::move(source.problems)});
            continue;
        }
        it->problems.insert(it->problems.end(), source.problems.begin(), source.problems.end());
    }
}

// The map must list one city per level; the size test compares counts only, not names or order.
void CheckMap(engine::Resources& resources, const ContentValidatorOptions& options, ContentReport& report) {
    FileReport file{options.mapPath, {}};
    if (auto parsed = LoadJson(resources, file)) {
        try {
            const MapData map = MapData::FromMapJson(*parsed, options.mapPath);
            if (map.mapItemDataList.size() != options.levelNames.size())
                file.problems.push_back(
                    options.mapPath + ": MapItems: " + std::to_string(map.mapItemDataList.size()) +
                    " cities, but the game lists " + std::to_string(options.levelNames.size()) + " levels");
            for (const auto& item : map.mapItemDataList) {
                // The position comes from the item's own index, not from a loop counter.
                const std::string at = options.mapPath + ": MapItems[" + std::to_string(item->index) + "]";
                if (item->name.empty()) file.problems.push_back(at + ".CityName: a city needs a name");
                if (item->price < 1) file.problems.push_back(at + ".Price: a city costs at least one key");
            }
        } catch (const std::exception& error) {
            file.problems.push_back(error.what());
        }
    }
    report.files.push_back(std::move(file));
}

// Two stages: type names first, on the raw JSON, then the records read from it. Both are given
// file.problems through the context, which is how the first stage can stop the second.
void CheckLevel(engine::Resources& resources, const std::string& path, const ContentValidatorOptions& options,
                const ProductDefinitionFiles& products, FileReport& file) {
    const auto parsed = LoadJson(resources, file);
    if (!parsed) return;
    const LevelCheckContext context{path, products, options.baseForkliftCount, file.problems};
    CheckLevelTypeNames(*parsed, context);
    if (!file.problems.empty()) return; // records can't be read as intended until their types are right
    try {
        auto level = std::make_shared<LevelData>();
        level->FromJson(*parsed, path);
        // Reached only when FromJson got through, so the record checks work on a fully read level.
        CheckLevelRecords(*level, context);
    } catch (const std::exception& error) {
        file.problems.push_back(error.what());
    }
}

void CheckLevels(engine::Resources& resources, const ContentValidatorOptions& options,
                 const ProductDefinitionFiles& products, ContentReport& report) {
    std::set<std::string> listed;
    for (const std::string& name : options.levelNames) {
        const std::string path = "Levels/" + name;
        // Noted before the level is checked, so a listed level that turns out broken isn't also
        // reported as unlisted below.
        listed.insert(path);
        FileReport file{path, {}};
        CheckLevel(resources, path, options, products, file);
        report.files.push_back(std::move(file));
    }
    // Looks from the other side: a level file in the folder that the game doesn't list is a
    // problem in itself, and its content isn't read.
    for (const std::string& path : resources.ListFolder("Levels"))
        if (!listed.count(path))
            report.files.push_back({path, {path + ": not in the game's list of levels"}});
}

} // namespace

// An empty report is ok, since all_of is true for an empty range.
bool ContentReport::ok() const {
    return std::all_of(files.begin(), files.end(), [](const FileReport& f) { return f.ok(); });
}

std::size_t ContentReport::problemCount() const {
    std::size_t count = 0;
    for (const auto& file : files)
        count += file.problems.size();
    return count;
}

// Files keep the order in which they were added. Problem lines are copied as they are, without a
// prefix, so each has to name its file already.
std::vector<std::string> ContentReport::Lines() const {
    std::vector<std::string> lines;
    for (const auto& file : files) {
        if (file.ok())
            lines.push_back(file.file + ": ok");
        else
            lines.insert(lines.end(), file.problems.begin(), file.problems.end());
    }
    return lines;
}

ContentReport ValidateContent(engine::Resources& resources, const ContentValidatorOptions& options) {
    ContentReport report;
    ProductDefinitionFiles products;
    CheckProductDefinitions(resources, report, products);
    CheckItemTemplates(resources, report);
    CheckStackingConfig(resources, report);
    report.files.push_back(FileReport{IncomeBoost::File, IncomeBoost::Problems(resources)});
    // From here to the level checks, each step adds reports without looking for an existing one;
    // the merging steps follow once those reports are there.
    CheckMap(resources, options, report);
    CheckLevels(resources, options, products, report);
    AddPlayfieldProblems(report, resources, options.levelNames);
    // Offer problems may concern files that were already reported, so they are appended there to
    // keep one report per file.
    for (FileReport& offers : CheckOfferContent(resources, options.levelNames)) {
        auto it = std::find_if(report.files.begin(), report.files.end(),
                               [&](const FileReport& f) { return f.file == offers.file; });
        if (it == report.files.end())
            report.files.push_back(std::move(offers));
        else
            it->problems.insert(it->problems.end(), offers.problems.begin(), offers.problems.end());
    }
    report.files.push_back(CheckTutorialConfig(resources, options));
    // Runs last, so that asset problems can join the reports of all the earlier checks, the
    // tutorial's included.
    AddAssetProblems(report, resources, options.levelNames);
    return report;
}
