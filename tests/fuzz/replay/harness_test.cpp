// The fuzz targets' own machinery: the folders a run by hand names, and the assets a target stands in for.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// A target run by hand as "fuzz_<target> CORPUS fuzz/regressions/<target>" stopped at once when a folder
// was missing, which git leaves out while it is empty.
TEST(FuzzHarness, MissingCorpusFoldersAreMadeAndNothingElseIsTouched) {
    const fs::path root = fuzz::ScratchFolder() / "harness-args";
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path crash = root / "crash-input";
    std::ofstream(crash) << "{}";
    std::string corpus = (root / "corpus").string();
    std::string regressions = (root / "regressions" / "ui_layout").string();
    std::string file = crash.string();
    std::string program = "fuzz_ui_layout";
    std::string flag = "-runs=10";
    char* argv[] = {program.data(), corpus.data(), flag.data(), regressions.data(), file.data()};

    fuzz::MakeMissingFolders(5, argv);

    EXPECT_TRUE(fs::is_directory(corpus));
    EXPECT_TRUE(fs::is_directory(regressions));
    EXPECT_TRUE(fs::is_regular_file(crash)) << "an input named to replay stays a file";
    EXPECT_FALSE(fs::exists(flag)) << "flags name no folder";
    EXPECT_FALSE(fs::exists(program));
    fs::remove_all(root);
}

// Other targets and the replaying tests read the shipped asset again once a target is done with it.
TEST(FuzzHarness, AnAssetOverrideStandsInForTheShippedAssetWhileItLives) {
    engine::Resources& resources = fuzz::FuzzEngine().resources();
    const std::string path = "KilnConfigs/AdConfiguration";
    const std::optional<std::string> shipped = resources.LoadText(path);
    ASSERT_TRUE(shipped.has_value());
    {
        const fuzz::AssetOverride asset(path, R"({"_useMediationAutoRefresh": true})");
        EXPECT_EQ(resources.LoadText(path), R"({"_useMediationAutoRefresh": true})");
        const fuzz::AssetOverride added("FuzzAssets/New", "[]");
        EXPECT_EQ(resources.ListFolder("FuzzAssets"), std::vector<std::string>{"FuzzAssets/New"});
    }
    EXPECT_EQ(resources.LoadText(path), shipped);
    EXPECT_FALSE(resources.Exists("FuzzAssets/New"));
    EXPECT_EQ(fs::read_symlink(fs::path(resources.contentDir()) / "Resources" / "Levels"),
              fs::path(CRATEWORKS_CONTENT_DIR) / "Resources" / "Levels")
        << "folders no target writes to stay links to the shipped ones";
}

} // namespace
