/*
 * Checks how assets under the Resources folder of a content directory are found, loaded, cached
 * and listed, and how object templates are looked up by path. The fixture builds its own content
 * folder and points an Engine at it; tests add files with Put and ask resources() for them by a
 * path relative to Resources and without extension. Loaded texts are cached, so a file changed
 * after its first load needs ClearCache to be seen. A path that leads out of the folder is refused
 * with a logged error, whichever call receives it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"
#include "engine/time/clock.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

// A content folder of the test's own under the system's temporary folder.
class ResourcesTest : public ::testing::Test {
protected:
    // content_ is declared before engine_ and so is ready when MakeOptions uses it. The random
    // number keeps the folders of parallel runs apart.
    ResourcesTest()
        : content_(fs::temp_directory_path() /
                   ("crateworks-resources-" + std::to_string(std::random_device{}()))),
          engine_(MakeOptions(content_)) {}
    ~ResourcesTest() override { fs::remove_all(content_); }

    // Creates the Resources folder as well, so it is there before the engine is constructed.
    static engine::Engine::Options MakeOptions(const fs::path& content) {
        fs::create_directories(content / "Resources");
        engine::Engine::Options options;
        options.contentDir = content.string();
        return options;
    }

    // relative starts at the content folder, not at Resources, so a test can also place files
    // outside Resources. An existing file is replaced.
    void Put(const std::string& relative, const std::string& text) {
        const fs::path file = content_ / relative;
        fs::create_directories(file.parent_path());
        // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before the next call.
        std::ofstream(file, std::ios::binary) << text;
    }

    engine::Resources& resources() { return engine_.resources(); }

    fs::path content_;
    engine::Engine engine_;
};

TEST_F(ResourcesTest, LoadsTextAssetsByPathWithoutExtension) {
    Put("Resources/Levels/level1.json", R"({"width": 3})");
    Put("Resources/Notes/readme.txt", "hello");
    Put("Resources/Data/blob.bytes", std::string("a\0b", 3));
    Put("Resources/Both/x.json", "json wins");
    Put("Resources/Both/x.txt", "txt");

    EXPECT_EQ(resources().LoadText("Levels/level1"), R"({"width": 3})");
    EXPECT_EQ(resources().LoadText("Notes/readme"), "hello");
    EXPECT_EQ(resources().LoadText("Data/blob"), std::string("a\0b", 3));
    // Both files answer to the same path, and the .json one is preferred.
    EXPECT_EQ(resources().LoadText("Both/x"), "json wins");
    EXPECT_FALSE(resources().LoadText("Levels/level2").has_value());
    EXPECT_FALSE(resources().LoadText("Levels/level1.json").has_value()); // paths carry no extension
    EXPECT_EQ(resources().contentDir(), content_.string());
}

TEST_F(ResourcesTest, CachesTextsUntilCleared) {
    Put("Resources/KilnConfigs/AppConfiguration.json", "first");
    EXPECT_EQ(resources().LoadText("KilnConfigs/AppConfiguration"), "first");
    // The file on disk changes here, but the text loaded above is still the one returned.
    Put("Resources/KilnConfigs/AppConfiguration.json", "second");
    EXPECT_EQ(resources().LoadText("KilnConfigs/AppConfiguration"), "first");
    resources().ClearCache();
    EXPECT_EQ(resources().LoadText("KilnConfigs/AppConfiguration"), "second");
}

TEST_F(ResourcesTest, LoadJsonParsesAndLogsBrokenFilesByName) {
    Put("Resources/MapData.json", R"({"MapItems": [{"CityName": "Oslo"}]})");
    Put("Resources/Levels/broken.json", R"({"width": )");
    LogCapture log(engine_.log());

    const auto map = resources().LoadJson("MapData");
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ((*map)["MapItems"][0]["CityName"], "Oslo");
    EXPECT_TRUE(log.lines().empty());

    EXPECT_FALSE(resources().LoadJson("Levels/broken").has_value());
    // The message names the file with the extension that was found, then the field being read,
    // then the place of the error.
    EXPECT_TRUE(log.Contains("[RESOURCES] Levels/broken.json: width: invalid JSON: parse error at line 1",
                             LogLevel::Error));

    EXPECT_FALSE(resources().LoadJson("Levels/missing").has_value());
    // Still the one line from the broken file above.
    EXPECT_EQ(log.lines().size(), 1u); // a missing asset is the caller's to report

    // A number no double holds is refused like a syntax error, never escaping as the library's exception.
    Put("Resources/Data/StackingConfig.json", R"({"AnimDuration": 0.5, "MaxSpeed": 1e999})");
    EXPECT_FALSE(resources().LoadJson("Data/StackingConfig").has_value());
    EXPECT_TRUE(log.Contains("[RESOURCES] Data/StackingConfig.json: MaxSpeed: invalid JSON: number overflow",
                             LogLevel::Error));
}

TEST_F(ResourcesTest, ListsEveryAssetOfAFolderSortedByName) {
    Put("Resources/ProductDefinitions/juice.json", "{}");
    Put("Resources/ProductDefinitions/apple.json", "{}");
    Put("Resources/ProductDefinitions/apple.png", "");
    Put("Resources/ProductDefinitions/Zebra.txt", "");
    Put("Resources/ProductDefinitions/.hidden", "");
    Put("Resources/ProductDefinitions/nested/deep.json", "{}");
    Put("Resources/root.json", "{}");

    // The two apple files share one entry because extensions are dropped; the hidden file and the
    // nested folder are left out. Sorting goes by byte value, which puts the capital Z before the
    // small letters.
    const std::vector<std::string> expected = {"ProductDefinitions/Zebra", "ProductDefinitions/apple",
                                               "ProductDefinitions/juice"};
    EXPECT_EQ(resources().ListFolder("ProductDefinitions"), expected);
    EXPECT_EQ(resources().ListFolder("ProductDefinitions/"), expected);
    EXPECT_EQ(resources().ListFolder(""), (std::vector<std::string>{"root"}));
    EXPECT_TRUE(resources().ListFolder("UpgradeIcons").empty());
    for (const std::string& path : resources().ListFolder("ProductDefinitions"))
        EXPECT_TRUE(resources().Exists(path)) << path;
}

TEST_F(ResourcesTest, ExistsForAssetsOfAnyKindOnly) {
    Put("Resources/UpgradeIcons/speed.png", "");
    Put("Resources/Levels/level1.json", "{}");
    EXPECT_TRUE(resources().Exists("UpgradeIcons/speed"));
    EXPECT_TRUE(resources().Exists("Levels/level1"));
    EXPECT_FALSE(resources().Exists("Levels/level9"));
    EXPECT_FALSE(resources().Exists("Levels")); // a folder is not an asset
    // An image exists as an asset, but it is not one of the text kinds.
    EXPECT_FALSE(resources().LoadText("UpgradeIcons/speed").has_value());
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheResourcesFolder) {
    Put("secret.json", R"({"password": 1})"); // beside Resources/, where "../secret" would reach
    // Registered under the bare name so that the lookup by last segment would find it for
    // "../secret" if the path were not refused first.
    engine_.templates().Register(
        "secret", [](engine::Transform* parent) { return engine::GameObject::Create("secret", parent); });
    const std::string absolute = (content_ / "secret").string();
    // Covers parent steps at the start and in the middle, a backslash, which is an ordinary file
    // name character on POSIX systems, an absolute path and a drive letter.
    for (const std::string& path :
         {std::string("../secret"), std::string("Levels/../../secret"), std::string("..\\secret"), absolute,
          std::string("C:/secret"), std::string()}) {
        SCOPED_TRACE(path);
        // A new capture for each path, so the count below starts from zero.
        LogCapture log(engine_.log());
        EXPECT_FALSE(resources().LoadText(path).has_value());
        EXPECT_FALSE(resources().LoadJson(path).has_value());
        EXPECT_FALSE(resources().Exists(path));
        EXPECT_EQ(resources().InstantiateTemplate(path), nullptr);
        // One refusal for each of the four calls above.
        EXPECT_EQ(log.Count("Refused resource path"), 4u);
    }
    LogCapture log(engine_.log());
    EXPECT_TRUE(resources().ListFolder("..").empty());
    EXPECT_TRUE(log.Contains("Refused resource path \"..\"", LogLevel::Error));
}

TEST_F(ResourcesTest, InstantiatesTemplatesByFullPathThenLastSegment) {
    auto registerNamed = [&](const std::string& templateName, const std::string& objectName) {
        // objectName is captured by value because the stored function is called after
        // registerNamed has returned, when a reference would dangle.
        engine_.templates().Register(templateName, [objectName](engine::Transform* parent) {
            return engine::GameObject::Create(objectName, parent);
        });
    };
    registerNamed("FTUE/Guides/Arrow", "arrow");
    registerNamed("MapPopup", "map popup");
    registerNamed("Popups/Settings", "full settings");
    registerNamed("Settings", "bare settings");
    auto* parent = engine::GameObject::Create("canvas");

    auto* arrow = resources().InstantiateTemplate("FTUE/Guides/Arrow", parent->transform());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->name(), "arrow");
    EXPECT_EQ(arrow->transform()->parent(), parent->transform());

    // Nothing is registered under the full path, so the last segment, "MapPopup", is tried.
    auto* map = resources().InstantiateTemplate("UI/MapPopup");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name(), "map popup");
    // The full path is registered too, so it wins over the bare "Settings".
    EXPECT_EQ(resources().InstantiateTemplate("Popups/Settings")->name(), "full settings");
    // FindTemplate returns the name that matched in the registry, not the path it was asked for.
    EXPECT_EQ(resources().FindTemplate("Other/Settings"), "Settings");

    LogCapture log(engine_.log());
    // Neither "Popups/Missing" nor "Missing" is registered, so the result is null and the error
    // quotes the path as requested.
    EXPECT_EQ(resources().InstantiateTemplate("Popups/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("No template registered for \"Popups/Missing\"", LogLevel::Error));
}

} // namespace
