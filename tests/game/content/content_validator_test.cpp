/*
 * Checks that the shipped game content passes validation and that damaged copies are rejected with
 * a message naming the file and the field. Each damaged case copies the content to a temporary
 * folder, changes something there, validates the copy and searches the report lines for expected
 * fragments. The shipped content itself is never written to. A table holds the damage cases, so a
 * new validator rule can be covered by adding a row. A last test covers a level that looks odd but
 * has to be accepted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "game/content/content_validator.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Json;

std::string Joined(const ContentReport& report) {
    std::string text;
    for (const auto& line : report.Lines())
        text += line + "\n";
    return text;
}

TEST(ContentValidator, ShippedContentPasses) {
    engine::Engine engine;
    engine::Resources resources(CRATEWORKS_CONTENT_DIR);
    const ContentReport report = ValidateContent(resources);
    EXPECT_TRUE(report.ok()) << Joined(report);
    // Definitions, items, stacking, the income boost, map, six levels, the tutorial configuration; then the
    // layouts, the two template folders' files and the names in the game's code, which only the asset check
    // reads.
    ASSERT_EQ(report.files.size(), resources.ListFolder("ProductDefinitions").size() +
                                       resources.ListFolder("Items").size() + 1 + 1 + 1 + 6 + 1 +
                                       resources.ListFolder("UI").size() +
                                       resources.ListFolder("Templates/Actors").size() +
                                       resources.ListFolder("Templates/GridObjects").size() +
                                       resources.ListFolder("Templates/Offers").size() + 1);
    EXPECT_EQ(report.Lines().back(), "game code: ok");
}

// A copy of the shipped content in a temporary folder, with one file changed.
class BrokenCopy {
public:
    // The process id keeps test processes running side by side apart. Within one process the path
    // is the same each time, so two copies must not be alive together: the second constructor
    // would wipe the first one's files.
    BrokenCopy()
        : root_(fs::path(::testing::TempDir()) / ("crateworks-content-" + std::to_string(::getpid()))) {
        // Clears what an aborted run with the same process id may have left, so that no stale file
        // gets validated.
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Sprites and sounds are copied along with the data because validation also looks up the
        // assets that the data and the game code name.
        for (const char* folder : {"Resources", "Sprites", "Audio"})
            fs::copy(fs::path(CRATEWORKS_CONTENT_DIR) / folder, root_ / folder, fs::copy_options::recursive);
    }
    ~BrokenCopy() { fs::remove_all(root_); }

    // Takes a resource name such as "Levels/level1", without folder root or extension. Remove
    // below differs: it wants the path from the content root with its extension.
    fs::path File(const std::string& resource) const { return root_ / "Resources" / (resource + ".json"); }
    Json Read(const std::string& resource) const {
        std::ifstream in(File(resource));
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str());
    }
    void Write(const std::string& resource, const std::string& text) const {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a following Validate reads it.
        std::ofstream(File(resource)) << text;
    }
    // A shipped sprite or clip taken away ("Sprites/UI/Coin.png").
    void Remove(const std::string& file) const { ASSERT_TRUE(fs::remove(root_ / file)) << file; }
    // Reads the whole file, lets the callback alter the parsed value and writes everything back.
    // The layout of the text may change, the untouched values do not. It needs a file that parses;
    // to plant broken JSON, use Write.
    void Edit(const std::string& resource, const std::function<void(Json&)>& change) const {
        Json json = Read(resource);
        change(json);
        Write(resource, json.dump(2));
    }
    // Builds new Resources for every call, so nothing loaded earlier can hide an edit made since.
    ContentReport Validate() const {
        engine::Resources resources(root_.string());
        return ValidateContent(resources);
    }

private:
    fs::path root_;
};

// One row of the damage table: a label for failure messages, the change to make, and the text the
// report has to contain. The copy is passed as const because the damage is done to files on disk,
// not to the object.
struct Breakage {
    const char* what;
    std::function<void(const BrokenCopy&)> apply;
    std::vector<std::string> expected; // every one appears in a single problem line
};

Json& Milestones(Json& level) {
    return level["gameData"]["_milestoneContainer"]["_milestones"];
}

TEST(ContentValidator, RejectsBrokenCopiesNamingFileAndField) {
    engine::Engine engine;
    // Most rows change one value so that a single rule is put to the test. The paths in the
    // expected text use the positions of entries in the shipped files, so reordering those files
    // means updating the rows.
    const std::vector<Breakage> breakages = {
        {"payload without $type",
         [](auto& c) { c.Edit("Levels/level2", [](Json& j) { j["gameData"].erase("$type"); }); },
         {"Levels/level2: gameData.$type: missing"}},
        {"dock without $type",
         [](auto& c) { c.Edit("Levels/level3", [](Json& j) { j["gridObjects"][0].erase("$type"); }); },
         {"Levels/level3: gridObjects[0].$type: missing"}},
        {"wrong module in $type",
         [](auto& c) {
             // The type name before the comma is left plausible and the module after it is wrong,
             // so a check of the first half alone would miss this.
             c.Edit("Levels/level1", [](Json& j) { j["gameData"]["$type"] = "PackagingLevelData, Other"; });
         },
         {"Levels/level1: gameData.$type: expected"}},
        {"level milestones out of order",
         [](auto& c) { c.Edit("Levels/level1", [](Json& j) { Milestones(j)[1]["_level"] = 5; }); },
         {"Levels/level1: gameData._milestoneContainer._milestones[1]._level"}},
        {"dock milestones out of order",
         [](auto& c) {
             // Entry 2 gets level 1, which breaks the rising order; the message must point at the
             // entry itself, not just at the dock.
             c.Edit("Levels/level4",
                    [](Json& j) { j["gridObjects"][1]["milestones"]["_milestones"][2]["_level"] = 1; });
         },
         {"Levels/level4: gridObjects[1].milestones._milestones[2]._level"}},
        {"level milestone without reward",
         [](auto& c) {
             // The list stays present but empty, which must be refused just like an absent reward.
             c.Edit("Levels/level5", [](Json& j) { Milestones(j)[0]["_rewards"] = Json::array(); });
         },
         {"Levels/level5: gameData._milestoneContainer._milestones[0]._rewards"}},
        {"unknown product",
         [](auto& c) {
             // Only the name changes here and the id is left alone. The next row does the
             // opposite, so the two checks are told apart by the field they report.
             c.Edit("Levels/level2", [](Json& j) { j["gameData"]["_productData"][1]["name"] = "Kiwi"; });
         },
         {"Levels/level2: gameData._productData[1].name", "\"Kiwi\""}},
        {"product id mismatch",
         [](auto& c) {
             c.Edit("Levels/level2", [](Json& j) { j["gameData"]["_productData"][1]["id"] = "kiwi"; });
         },
         {"Levels/level2: gameData._productData[1].id"}},
        {"raw product without conversion target",
         [](auto& c) {
             // The damage is in the definition, but the expected line belongs to the level that
             // uses the product and mentions the definition as the cause.
             c.Edit("ProductDefinitions/Banana", [](Json& j) { j["_conversionTarget"] = nullptr; });
         },
         {"Levels/level2: gameData._productData[1].name", "no conversion target",
          "ProductDefinitions/Banana"}},
        {"conversion target without definition",
         [](auto& c) {
             // The target is a proper string, so only looking up whether "Pear" has a definition
             // can find this.
             c.Edit("ProductDefinitions/Apple", [](Json& j) { j["_conversionTarget"] = "Pear"; });
         },
         {"ProductDefinitions/Apple: _conversionTarget", "\"Pear\""}},
        {"product definition with a wrong $type",
         [](auto& c) {
             c.Edit("ProductDefinitions/Milk",
                    [](Json& j) { j["$type"] = "ProductDefinitionWJ, Crateworks"; });
         },
         {"ProductDefinitions/Milk: $type"}},
        {"too few forklift records",
         [](auto& c) {
             c.Edit("Levels/level1", [](Json& j) {
                 auto& records = j["gridObjects"];
                 // Walks from the back, so the last forklift record is removed and the positions
                 // of the records before it stay as they were. The test comes before the
                 // decrement, which keeps the unsigned index from being used below zero: with 3
                 // records it visits 2, 1, 0 and stops.
                 for (std::size_t i = records.size(); i-- > 0;)
                     if (records[i]["gridObjectType"] == 2) {
                         records.erase(i);
                         // Exactly one record goes, leaving 2 where the level's upgrades can ask
                         // for 3.
                         break;
                     }
             });
         },
         {"Levels/level1: gridObjects: the forklift count can reach 3 but only 2"}},
        {"map shorter than the level list",
         [](auto& c) { c.Edit("MapData", [](Json& j) { j["MapItems"].erase(5); }); },
         {"MapData: MapItems: 5 cities", "6 levels"}},
        {"duplicate upgrade id",
         [](auto& c) {
             c.Edit("Levels/level5", [](Json& j) {
                 auto& upgrades = j["gameData"]["availableUpdgrades"];
                 // Entry 3 takes the id of entry 0, and the later of the two is the one reported.
                 upgrades[3]["_id"] = upgrades[0]["_id"];
             });
         },
         {"Levels/level5: gameData.availableUpdgrades[3]._id: duplicate id"}},
        {"booster id taken by an upgrade",
         [](auto& c) {
             c.Edit("Levels/level6", [](Json& j) {
                 // Upgrades and boosters share one set of ids, so the clash is reported on the
                 // booster and the line also names the upgrade that holds the id.
                 j["gameData"]["availableBoosters"][2]["_id"] = j["gameData"]["availableUpdgrades"][0]["_id"];
             });
         },
         {"Levels/level6: gameData.availableBoosters[2]._id: duplicate id", "availableUpdgrades[0]"}},
        {"member of the wrong kind",
         [](auto& c) { c.Edit("Levels/level1", [](Json& j) { j["gridObjects"][0]["col"] = "one"; }); },
         {"Levels/level1: gridObjects[0].col", "expected integer"}},
        {"misspelt stat key",
         [](auto& c) {
             c.Edit("Levels/level2", [](Json& j) {
                 // A string of the right kind in the right place; only comparing it with the known
                 // stat keys shows the slip.
                 j["gameData"]["availableUpdgrades"][0]["_effects"][0]["modifiers"][0]["statId"] =
                     "forklift_cnt";
             });
         },
         {"Levels/level2: gameData.availableUpdgrades[0]._effects[0].modifiers[0].statId",
          "\"forklift_cnt\""}},
        {"condition naming no product of the level",
         [](auto& c) {
             c.Edit("Levels/level3", [](Json& j) {
                 // The condition has to name a product of this very level, and "kiwi" is none of
                 // them.
                 j["gameData"]["availableUpdgrades"][4]["_effects"][0]["condition"] = "kiwi";
             });
         },
         {"Levels/level3: gameData.availableUpdgrades[4]._effects[0].condition"}},
        {"first booster is not the parking assistant",
         [](auto& c) {
             c.Edit("Levels/level1", [](Json& j) {
                 // The rule is about position: the booster at index 0 must carry the
                 // parking_assistant stat, whatever the others do.
                 j["gameData"]["availableBoosters"][0]["_effects"][0]["modifiers"][0]["statId"] =
                     "truck_cooldown";
             });
         },
         {"Levels/level1: gameData.availableBoosters[0]._effects", "parking_assistant"}},
        {"docks out of order",
         [](auto& c) { c.Edit("Levels/level1", [](Json& j) { j["gridObjects"][1]["index"] = 0; }); },
         {"Levels/level1: gridObjects[1].index"}},
        {"truck entry cell outside the grid",
         [](auto& c) { c.Edit("Levels/level2", [](Json& j) { j["height"] = 30; }); },
         {"Levels/level2: height", "row 34, column 6"}},
        {"level file that is not JSON",
         [](auto& c) { c.Write("Levels/level4", "{\"width\": 13, \"height\": "); },
         {"Levels/level4", "invalid JSON"}},
        {"missing level file",
         [](auto& c) { fs::remove(c.File("Levels/level6")); },
         {"Levels/level6: missing"}},
        {"product whose item template is missing",
         [](auto& c) {
             c.Edit("ProductDefinitions/Apple", [](Json& j) { j["productItemPrefab"] = "Items/Kiwi"; });
         },
         {"ProductDefinitions/Apple: productItemPrefab: no item template \"Items/Kiwi\""}},
        {"raw product that packs into no crate",
         [](auto& c) {
             // The same kind of edit as in the Banana row above, but this time the line expected
             // is the one filed under the definition itself. One fault can thus give several
             // problem lines.
             c.Edit("ProductDefinitions/Apple", [](Json& j) { j["_conversionTarget"] = nullptr; });
         },
         {"ProductDefinitions/Apple: _conversionTarget: a raw product needs the crate it packs into"}},
        {"stacking configuration with a number no double holds",
         [](auto& c) { c.Write("Data/StackingConfig", R"({"AnimDuration": 0.5, "MaxSpeed": 1e999})"); },
         {"Data/StackingConfig: MaxSpeed: invalid JSON: number overflow"}},
        {"item template with a number no double holds",
         [](auto& c) { c.Write("Items/Apple", R"({"scale": [1, 1e999, 1]})"); },
         {"Items/Apple: scale[1]: invalid JSON: number overflow"}},
        {"item template with a wrong kind",
         [](auto& c) { c.Edit("Items/Banana", [](Json& j) { j["children"] = "leaf"; }); },
         {"Items/Banana: children: expected array"}},
        {"a grid far too large to allocate",
         [](auto& c) {
             c.Edit("Levels/level1", [](Json& j) {
                 // Together these ask for 10,000,000,000 cells. The range check on the field must
                 // refuse them before a grid of that size is built.
                 j["width"] = 100000;
                 j["height"] = 100000;
             });
         },
         {"Levels/level1: width: expected integer from 0 to 256, got 100000"}},
        {"a cell index whose sum with a node offset would overflow",
         [](auto& c) { c.Edit("Levels/level1", [](Json& j) { j["gridObjects"][0]["row"] = 2147483647; }); },
         {"Levels/level1: gridObjects[0].row: expected integer from -256 to 256"}},
        {"dock naming a missing template",
         [](auto& c) { c.Edit("Levels/level2", [](Json& j) { j["gridObjects"][1]["prefabName"] = "Dok"; }); },
         {"Levels/level2: gridObjects[1] (prefabName 'Dok'): no such template"}},
        {"truck parking place that can't be reached",
         [](auto& c) {
             // The parking cell itself stays walkable, so the only thing left to report is the
             // missing route. The diagonal neighbours are blocked too, which leaves no way in
             // whichever moves the search allows.
             c.Edit("Levels/level3", [](Json& j) {
                 // the first dock's parking cell (row 32, column 1) walled in on all eight sides
                 for (int row = 31; row <= 33; ++row)
                     for (int col = 0; col <= 2; ++col)
                         if (row != 32 || col != 1)
                             j["gridObjects"].push_back(Json{{"col", col},
                                                             {"row", row},
                                                             {"isWalkable", false},
                                                             {"prefabName", "Wall"},
                                                             {"gridObjectType", 0}});
             });
         },
         {"Levels/level3: gridObjects[", "TruckArriveWithHelperNode at row 32, col 1",
          "no route from the entry cell"}},
        {"layout names a sprite that is not shipped",
         [](auto& c) { c.Remove("Sprites/UI/Coin.png"); },
         {"UI/MainHud: MainCanvas/DockPopup/BuyButton/Coin.image.sprite: no sprite \"UI/Coin\" is shipped",
          "Sprites/UI/Coin.png"}},
        {"template names a clip that is not shipped",
         [](auto& c) {
             c.Edit("Templates/GridObjects/LoadingDock",
                    [](Json& j) { j["constructionSound"] = "hammering"; });
         },
         {"Templates/GridObjects/LoadingDock: constructionSound: no sound clip \"hammering\"",
          "Audio/hammering.wav"}},
        {"upgrade icon with no sprite",
         [](auto& c) {
             c.Edit("Levels/level1",
                    [](Json& j) { j["gameData"]["availableUpdgrades"][0]["_iconName"] = "rocket"; });
         },
         {"Levels/level1: gameData.availableUpdgrades[0]._iconName: no sprite \"UpgradeIcons/rocket\""}},
        {"the game's own sound taken away",
         [](auto& c) { c.Remove("Audio/UI/MenuOpen.wav"); },
         {"game code: HudSounds::MenuOpen: no sound clip \"UI/MenuOpen\"", "Audio/UI/MenuOpen.wav"}},
        {"the key fanfare taken away",
         [](auto& c) { c.Remove("Audio/UI/KeyCollected.wav"); },
         {"game code: HudSounds::KeyCollected: no sound clip \"UI/KeyCollected\"",
          "Audio/UI/KeyCollected.wav"}},
        {"level file outside the level list",
         [](auto& c) { fs::copy_file(c.File("Levels/level1"), c.File("Levels/level7")); },
         {"Levels/level7: not in the game's list of levels"}},
    };
    for (const Breakage& breakage : breakages) {
        // Made anew for each row and deleted at the end of the pass, so damage never adds up and
        // the shared path is free again for the next row.
        BrokenCopy copy;
        breakage.apply(copy);
        const ContentReport report = copy.Validate();
        // An EXPECT, so that one failing row does not keep the rest of the table from running.
        EXPECT_FALSE(report.ok()) << breakage.what;
        const auto lines = report.Lines();
        // All fragments of a row must stand in the same line; finding them scattered over
        // different lines would not show that the message ties file, field and cause together.
        // Further problem lines are allowed, since one fault may trigger several checks.
        const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return std::all_of(breakage.expected.begin(), breakage.expected.end(),
                               [&](const std::string& part) { return line.find(part) != std::string::npos; });
        });
        EXPECT_TRUE(named) << breakage.what << " gave:\n" << Joined(report);
    }
}

// What the game itself copes with is no content fault: a wall standing on the trucks' entry cell (the
// search starts there whatever stands on it).
TEST(ContentValidator, AcceptsAWallOnTheEntryCell) {
    engine::Engine engine;
    BrokenCopy copy;
    copy.Edit("Levels/level1", [](Json& j) {
        // Row 34, column 6 is the trucks' entry cell. The wall is appended at the end, so the
        // positions of the shipped records do not shift.
        j["gridObjects"].push_back(Json{
            {"col", 6}, {"row", 34}, {"isWalkable", false}, {"prefabName", "Wall"}, {"gridObjectType", 0}});
    });
    const ContentReport report = copy.Validate();
    EXPECT_TRUE(report.ok()) << Joined(report);
}

} // namespace
