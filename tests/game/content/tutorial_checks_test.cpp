/*
 * Runs the tutorial configuration check against the shipped resources and against copies that are
 * each altered in one way, then compares the problem lines it reports. Each row of the big table
 * gets a fresh TutorialCopy, its write step changes files in that folder, and Check then reads
 * them back from disk, so all writing has to come before Check. Action makes one entry as JSON
 * text, and Actions wraps a list of them into a whole configuration, which leaves the shipped
 * actions out of the result. A row passes when exactly one problem comes back and it begins with
 * the expected text.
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
#include "game/content/tutorial_checks.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Json;

// The shipped resources in a temporary folder, with the tutorial configuration (and a level) to be
// written by each case.
class TutorialCopy {
public:
    // The process id keeps test programs that run at the same time out of each other's folder.
    // Within one process the path is the same each time, so two copies must not exist together:
    // the second would wipe the first. Clearing first also removes what a crashed run left behind.
    TutorialCopy()
        : root_(fs::path(::testing::TempDir()) / ("crateworks-tutorial-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        // The recursive copy creates the Resources folder itself but not its parent, so the root
        // has to exist first.
        fs::create_directories(root_);
        fs::copy(fs::path(CRATEWORKS_CONTENT_DIR) / "Resources", root_ / "Resources",
                 fs::copy_options::recursive);
    }
    ~TutorialCopy() { fs::remove_all(root_); }

    fs::path File(const std::string& resource) const { return root_ / "Resources" / (resource + ".json"); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and a
    // following Check sees the whole text. Earlier content is replaced, not added to.
    void Write(const std::string& resource, const std::string& text) const {
        std::ofstream(File(resource)) << text;
    }
    // Reads the file whole, lets `change` alter the parsed tree in place and writes it back over
    // the same file. The rest of the shipped level or map data stays in place, so a row can break
    // one detail of otherwise real content.
    void Edit(const std::string& resource, const std::function<void(Json&)>& change) const {
        std::stringstream text;
        text << std::ifstream(File(resource)).rdbuf();
        Json json = Json::parse(text.str());
        change(json);
        Write(resource, json.dump(2));
    }
    // The configuration holding only `actions` (the field layout's array, as JSON text).
    void Actions(const std::string& actions) const {
        Write("FTUE/DefaultConfig", R"({"_actions":)" + actions + "}");
    }
    // Builds new Resources on each call, over the folder that contains Resources and not Resources
    // itself, just as the shipped content folder is passed below.
    FileReport Check() const {
        engine::Resources resources(root_.string());
        return CheckTutorialConfig(resources, ContentValidatorOptions{});
    }

private:
    fs::path root_;
};

// Returns one action as JSON text. The formula is written even when empty, while metadata is left
// out for an empty level. Level "9" gives "_metadata":[{"key":"level","value":"9"}], with the
// number kept as a string.
std::string Action(const std::string& id, const std::string& trigger, const std::string& formula = "",
                   const std::string& level = "") {
    Json action = {{"_actionId", id}, {"_trigger", trigger}, {"_dependencyFormula", formula}};
    if (!level.empty()) action["_metadata"] = Json::array({{{"key", "level"}, {"value", level}}});
    return action.dump();
}

std::string Joined(const FileReport& report) {
    std::string text;
    for (const auto& line : report.problems)
        text += line + "\n";
    return text;
}

TEST(TutorialChecks, TheShippedConfigurationPasses) {
    engine::Engine engine;
    engine::Resources resources(CRATEWORKS_CONTENT_DIR);
    const FileReport report = CheckTutorialConfig(resources, ContentValidatorOptions{});
    EXPECT_EQ(report.file, "FTUE/DefaultConfig");
    EXPECT_TRUE(report.ok()) << Joined(report);
}

// One row of the table. `what` only labels failures, and `write` receives the fresh copy and
// leaves it in the state to be checked.
struct Refusal {
    const char* what;
    std::function<void(const TutorialCopy&)> write;
    std::string expected; // a whole problem line starts with it, or empty: no problem at all
};

TEST(TutorialChecks, RefusesWhatTheGameCannotRunNamingTheField) {
    engine::Engine engine;
    // The text is taken by value and captured by value because the returned function runs later,
    // in the loop, when the string built for the row no longer exists.
    const auto only = [](std::string actions) {
        return [actions](const TutorialCopy& c) { c.Actions(actions); };
    };
    // Misspelt names such as "drag_tutorail" are the input under test and must match the expected
    // text letter for letter. The row with an empty expectation is the counterpart: "map_tutorial"
    // is accepted as a trigger because another action in the same configuration has that id.
    const std::vector<Refusal> refusals = {
        {"missing", [](auto& c) { fs::remove(c.File("FTUE/DefaultConfig")); }, "FTUE/DefaultConfig: missing"},
        {"not JSON", [](auto& c) { c.Write("FTUE/DefaultConfig", "{"); }, "FTUE/DefaultConfig"},
        {"a field of the wrong kind", only(R"([{"_actionId":"map_tutorial","_repeats":"yes"}])"),
         "FTUE/DefaultConfig: _actions[0]._repeats"},
        {"an unknown action id", only("[" + Action("drag_tutorail", "start_tutorial") + "]"),
         R"(FTUE/DefaultConfig: _actions[0]._actionId: "drag_tutorail" is no action the game knows)"},
        {"an action id given twice",
         only("[" + Action("map_tutorial", "map_trigger") + "," + Action("map_tutorial", "init_tutorial") +
              "]"),
         R"(FTUE/DefaultConfig: _actions[1]._actionId: "map_tutorial" is given twice)"},
        {"an unknown trigger", only("[" + Action("drag_tutorial", "start_tutorail") + "]"),
         R"(FTUE/DefaultConfig: _actions[0]._trigger: "start_tutorail" is neither a trigger the game fires)"},
        {"a trigger that is another action's id",
         only("[" + Action("tutorial_completed", "map_tutorial") + "," +
              Action("map_tutorial", "map_trigger") + "]"),
         ""},
        {"a prerequisite that does not parse",
         only("[" + Action("drag_tutorial", "start_tutorial", "!(drag_completed") + "]"),
         R"(FTUE/DefaultConfig: _actions[0]._dependencyFormula: "!(drag_completed" does not parse)"},
        {"a prerequisite reading an unknown name",
         only("[" + Action("global_tutorial", "global_upgrades_trigger", "milestone_buton_clicked") + "]"),
         R"(FTUE/DefaultConfig: _actions[0]._dependencyFormula: "milestone_buton_clicked" reads "milestone_buton_clicked")"},
        {"a level the game lacks", only("[" + Action("drag_tutorial", "start_tutorial", "", "9") + "]"),
         R"(FTUE/DefaultConfig: _actions[0]._metadata.level: "9" is no level from 1 to 6)"},
        {"the drag lesson on a level whose first pick-up dock is not bought",
         [](auto& c) {
             // The action names no level, yet the expected line speaks of Levels/level1, so that
             // is the level file to alter.
             c.Actions("[" + Action("drag_tutorial", "start_tutorial") + "]");
             c.Edit("Levels/level1", [](Json& j) { j["gridObjects"][0]["_level"] = 0; });
         },
         R"(FTUE/DefaultConfig: _actions[0]: "drag_tutorial" needs its first such dock bought at the start, which Levels/level1 does not provide)"},
        {"the drag lesson on a level without a pick-up dock",
         [](auto& c) {
             c.Actions("[" + Action("drag_tutorial", "start_tutorial") + "]");
             c.Edit("Levels/level1", [](Json& j) {
                 // Empties the nodes of every record that has them, so no dock with a pick-up is
                 // left. The contains test keeps the loop from adding the member to other objects.
                 for (Json& record : j["gridObjects"])
                     if (record.contains("actionNodes")) record["actionNodes"] = Json::array();
             });
         },
         R"(FTUE/DefaultConfig: _actions[0]: "drag_tutorial" needs a loading dock with a crate pick-up)"},
        {"the mascot's drag on a level with one pick-up dock",
         [](auto& c) {
             c.Actions("[" + Action("drag_booster_tutorial", "drag_booster_trigger", "", "1") + "]");
             // Only the second grid object loses its nodes, so one pick-up dock remains and the
             // message must ask for two.
             c.Edit("Levels/level1", [](Json& j) { j["gridObjects"][1]["actionNodes"] = Json::array(); });
         },
         R"(FTUE/DefaultConfig: _actions[0]: "drag_booster_tutorial" needs two loading docks with a crate pick-up)"},
        {"the upgrades lesson on a level that sells none",
         [](auto& c) {
             c.Actions("[" + Action("global_tutorial", "global_upgrades_trigger", "", "2") + "]");
             // The key has to match the level file exactly: another spelling would add a new
             // member and leave the upgrades on sale.
             c.Edit("Levels/level2", [](Json& j) { j["gameData"]["availableUpdgrades"] = Json::array(); });
         },
         R"(FTUE/DefaultConfig: _actions[0]: "global_tutorial" needs a global upgrade on sale, which Levels/level2)"},
        {"the map lesson with one city",
         [](auto& c) {
             c.Actions("[" + Action("map_tutorial", "map_trigger") + "]");
             // Keeps the first map entry alone, so no city follows it.
             c.Edit("MapData", [](Json& j) { j["MapItems"] = Json::array({j["MapItems"][0]}); });
         },
         R"(FTUE/DefaultConfig: _actions[0]: "map_tutorial" needs a next city on the map)"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        TutorialCopy copy;
        refusal.write(copy);
        const FileReport report = copy.Check();
        // Rows that expect no problem leave here, before the code below indexes into a list that
        // should be empty.
        if (refusal.expected.empty()) {
            EXPECT_TRUE(report.ok()) << Joined(report);
            continue;
        }
        // Fatal on purpose of the next line, which reads element 0. It also catches a single
        // mistake that is reported twice, and a failure here ends the test without running the
        // later rows.
        ASSERT_EQ(report.problems.size(), 1u) << Joined(report);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The text after the prefix, such as the parser's own words for the "not JSON" row,
        // stays free.
        EXPECT_EQ(report.problems[0].rfind(refusal.expected, 0), 0u) << report.problems[0];
    }
}

} // namespace
