/*
 * Checks that the shipped offer data passes CheckOfferContent without a problem, and that four
 * deliberate mistakes are each reported with the exact text expected. The shipped folder is only
 * read; each mistake is made in a ContentCopy, which then gets its own Engine and Resources.
 * AllProblems flattens the reports into one list, so a result is compared as a whole: empty for
 * the shipped data, one entry for a broken copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "game/content/offer_checks.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Json;

const std::vector<std::string> kLevels = {"level1", "level2", "level3", "level4", "level5", "level6"};

std::vector<std::string> AllProblems(engine::Resources& resources) {
    std::vector<std::string> all;
    for (const FileReport& report : CheckOfferContent(resources, kLevels))
        all.insert(all.end(), report.problems.begin(), report.problems.end());
    return all;
}

// The shipped resources copied to a temporary folder, where a test changes one file.
class ContentCopy {
public:
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's copy.
    ContentCopy()
        : root_(fs::path(::testing::TempDir()) / ("crateworks-offers-" + std::to_string(::getpid()))) {
        // A folder left by an earlier process with the same id has to go first, since fs::copy
        // reports an error for a file that already exists.
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(fs::path(CRATEWORKS_CONTENT_DIR) / "Resources", root_ / "Resources",
                 fs::copy_options::recursive);
    }
    ~ContentCopy() { fs::remove_all(root_); }
    Json Read(const std::string& resource) const {
        std::ifstream in(root_ / "Resources" / (resource + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str());
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // Resources is built on the folder.
    void Write(const std::string& resource, const Json& json) const {
        std::ofstream(root_ / "Resources" / (resource + ".json")) << json.dump(2);
    }
    std::string dir() const { return root_.string(); }

private:
    fs::path root_;
};

TEST(OfferContent, TheShippedOffersAndLevelsAgree) {
    engine::Engine engine;
    engine::Resources resources(CRATEWORKS_CONTENT_DIR);
    EXPECT_EQ(AllProblems(resources), std::vector<std::string>{});
}

TEST(OfferContent, EachBrokenPromiseIsNamedByFileAndField) {
    struct Case {
        const char* what;
        std::function<void(const ContentCopy&)> breakIt;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a mascot level lacks a product's booster",
         [](const ContentCopy& copy) {
             Json level = copy.Read("Levels/level4");
             auto& boosters = level["gameData"]["availableBoosters"];
             for (auto it = boosters.begin(); it != boosters.end(); ++it)
                 if ((*it)["_id"] == "boost_milk") {
                     // Erasing can invalidate the iterator, so the loop must stop here and not
                     // advance it.
                     boosters.erase(it);
                     break;
                 }
             copy.Write("Levels/level4", level);
         },
         "Levels/level4: availableBoosters: no \"boost_milk\" for the mascot's product \"milk\""},
        {"the booster names another product",
         [](const ContentCopy& copy) {
             Json level = copy.Read("Levels/level3");
             for (auto& booster : level["gameData"]["availableBoosters"])
                 if (booster["_id"] == "boost_banana") booster["_effects"][0]["condition"] = "orange";
             copy.Write("Levels/level3", level);
         },
         "Levels/level3: availableBoosters[\"boost_banana\"]._effects[0].condition: expected the product id "
         "\"banana\""},
        {"the mascot's lists differ in length",
         [](const ContentCopy& copy) {
             Json mascot = copy.Read("Templates/Offers/Mascot");
             // Dropping the last model leaves the list one shorter than the products, with the
             // remaining pairs still lined up.
             mascot["models"].erase(mascot["models"].size() - 1);
             copy.Write("Templates/Offers/Mascot", mascot);
         },
         "Templates/Offers/Mascot: models: expected one model per product"},
        {"a place is no cell",
         [](const ContentCopy& copy) {
             Json places = copy.Read("Templates/Offers/OfferPlaces");
             // A cell is a pair, so a list with the single number 35 has a row and no column.
             places["mascotStartCell"] = Json::array({35});
             copy.Write("Templates/Offers/OfferPlaces", places);
         },
         "Templates/Offers/OfferPlaces: mascotStartCell: expected a cell [row, column] of whole numbers from "
         "0, got "
         "[35]"},
    };
    for (const Case& c : cases) {
        // Declared first, the copy is destroyed last, so its folder outlives the Resources that
        // reads from it. A new copy for each case keeps one mistake from showing up in the next.
        ContentCopy copy;
        c.breakIt(copy);
        engine::Engine engine;
        engine::Resources resources(copy.dir());
        // Comparing the whole list also fails when one mistake sets off a second report.
        EXPECT_EQ(AllProblems(resources), std::vector<std::string>{c.expected}) << c.what;
    }
}

} // namespace
