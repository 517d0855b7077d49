// Live reload as a designer meets it in the window, headless: a level file or the map saved on disk is
// checked and the level restarts on it within a second, money and progress kept; a file that fails the
// checks leaves the game on its old data with the problems on a panel naming file and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "app/live_reload/content_watchers.h"
#include "app/sim/temporary_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/items/item.h"
#include "game/items/item_pool.h"
#include "game/level/packaging_playfield.h"
#include "game/products/product_repo.h"
#include "game/reload/live_reload.h"
#include "game/reload/reload_panel.h"
#include "game/startup/game_startup.h"
#include "game/state/current_game.h"
#include "game/state/game_manager.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/lazy.h"
#include "game/state/map_data.h"
#include "game/state/packaging_level_data.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kSecond = 60; // frames

class LiveReloadTest : public ::testing::Test {
protected:
    void Start(const std::function<std::unique_ptr<ContentWatch>(const fs::path&)>& watch) {
        content_ = folder_.path() / "content";
        fs::copy(CRATEWORKS_CONTENT_DIR, content_, fs::copy_options::recursive);
        GameStartOptions options;
        options.contentDir = content_.string();
        session_ = std::make_unique<GameSession>(std::move(options));
        ASSERT_TRUE(session_->RunUntilLevelLoaded());
        engine::GameObject* go = engine::GameObject::Create("LiveReload");
        session_->engine().DontDestroyOnLoad(go);
        reload_ = go->AddComponent<LiveReload>(watch(content_));
    }
    void Edit(const std::string& file, const std::function<void(Json&)>& change) {
        const fs::path path = content_ / "Resources" / file;
        Json json = Json::parse(std::ifstream(path));
        change(json);
        std::ofstream(path, std::ios::trunc) << json.dump(2);
    }
    // Steps up to `frames` frames until `done`; the frames it took, or -1.
    int StepUntil(int frames, const std::function<bool()>& done) {
        for (int i = 1; i <= frames; ++i) {
            session_->engine().Step(1.0 / 60.0);
            if (done()) return i;
        }
        return -1;
    }
    static PackagingLevelData* Played() {
        auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
        return playfield ? playfield->LevelData() : nullptr;
    }
    GameData& Game() { return session_->gameManager()->currentGameData; }

    TemporaryFolder folder_{"crateworks-reload-test"};
    fs::path content_;
    std::unique_ptr<GameSession> session_;
    LiveReload* reload_ = nullptr;
};

TEST_F(LiveReloadTest, ASavedLevelFileRestartsTheLevelOnItWithinASecondKeepingProgress) {
    const std::pair<const char*, std::function<std::unique_ptr<ContentWatch>(const fs::path&)>> watchers[] = {
        {"inotify", [](const fs::path& dir) { return std::make_unique<InotifyWatch>(dir); }},
        {"polling", [](const fs::path& dir) { return std::make_unique<PollingWatch>(dir); }},
    };
    for (const auto& [name, watch] : watchers) {
        SCOPED_TRACE(name);
        Start(watch);
        // Progress made in the level: money, deliveries, a gift claimed and dock 0 raised to level 3.
        CurrentGame::SetMoney(777.0);
        PackagingLevelData* before = Played();
        ASSERT_TRUE(before);
        before->totalDeliveries = 12;
        before->claimedMilestoneLevels = {10};
        for (const auto& record : Game().levelData->gridObjects)
            if (auto* dock = dynamic_cast<GODataTruckSupply*>(record.get()); dock && dock->index == 0)
                dock->SetLevel(3);
        const engine::Ref<PackagingPlayfield> old(Lazy::PlayField.As<PackagingPlayfield>());

        Edit("Levels/level1.json", [](Json& level) {
            level["gameData"]["nextLevelPrice"] = 1234.0;
            level["gameData"]["_milestoneContainer"]["_milestones"].back()["_rewards"][0]["_amount"] = 1234.0;
        });
        const int frames = StepUntil(kSecond, [] { return Played() && Played()->nextLevelPrice == 1234.0; });
        ASSERT_GT(frames, 0) << "the level was not restarted on the saved file within a second";
        EXPECT_EQ(reload_->reloads(), 1);
        EXPECT_FALSE(reload_->panel()->shown());
        EXPECT_NE(Lazy::PlayField.As<PackagingPlayfield>(), old.get()) << "the level did not restart";
        EXPECT_DOUBLE_EQ(CurrentGame::money(), 777.0);
        EXPECT_EQ(Played()->totalDeliveries, 12);
        EXPECT_EQ(Played()->claimedMilestoneLevels, std::vector<std::int32_t>{10});
        int dockLevel = -1;
        for (const auto& record : Game().levelData->gridObjects)
            if (auto* dock = dynamic_cast<GODataTruckSupply*>(record.get()); dock && dock->index == 0)
                dockLevel = dock->Level();
        EXPECT_EQ(dockLevel, 3);
        session_.reset();
        fs::remove_all(content_);
    }
}

TEST_F(LiveReloadTest, AFileThatFailsTheChecksLeavesTheOldDataAndNamesFileAndFieldUntilFixed) {
    Start([](const fs::path& dir) { return WatchContent(dir); });
    const engine::Ref<PackagingPlayfield> old(Lazy::PlayField.As<PackagingPlayfield>());
    const double price = Played()->nextLevelPrice;
    Edit("Levels/level1.json", [](Json& level) { level["gameData"]["nextLevelPrice"] = "cheap"; });
    ASSERT_GT(StepUntil(kSecond, [this] { return reload_->panel()->shown(); }), 0)
        << "no panel within a second";
    const std::string text = reload_->panel()->text();
    // The panel's words lie inside its box, and the box on the screen.
    std::map<std::string, engine::Rect> rects;
    for (auto* rect : session_->engine().FindObjectsOfType<engine::RectTransform>())
        rects[rect->gameObject()->name()] = rect->screenRect();
    const auto& screen = session_->engine().screen();
    const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max().x <= outer.max().x &&
               inner.max().y <= outer.max().y;
    };
    EXPECT_TRUE(inside(rects["Problems"], rects["Box"]));
    EXPECT_TRUE(inside(
        rects["Box"],
        engine::Rect{{0.0f, 0.0f}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}}));
    EXPECT_NE(text.find("Levels/level1: gameData.nextLevelPrice: expected number"), std::string::npos)
        << text;
    EXPECT_NE(text.find("1 problem"), std::string::npos) << text;
    // The game goes on with what it had: the same level, the same price, also when it loads a level again.
    StepUntil(kSecond, [] { return false; });
    EXPECT_EQ(Lazy::PlayField.As<PackagingPlayfield>(), old.get());
    EXPECT_EQ(Played()->nextLevelPrice, price);
    EXPECT_EQ(reload_->reloads(), 0);
    EXPECT_EQ(session_->gameManager()->GetLevelData(0)->Packaging()->nextLevelPrice, price)
        << "the game's reader took in the failed file";

    Edit("Levels/level1.json", [](Json& level) { level["gameData"]["nextLevelPrice"] = 2000.0; });
    ASSERT_GT(StepUntil(kSecond, [this] { return reload_->reloads() == 1; }), 0);
    EXPECT_FALSE(reload_->panel()->shown());
    EXPECT_TRUE(reload_->problems().empty());
}

TEST_F(LiveReloadTest, TheMapReloadsWithEachCitysStateKept) {
    Start([](const fs::path& dir) { return WatchContent(dir); });
    const MapItemState state = Game().mapData->ItemAt(0)->state;
    Edit("MapData.json", [](Json& map) { map["MapItems"][1]["Price"] = 2; });
    ASSERT_GT(StepUntil(kSecond, [this] { return reload_->reloads() == 1; }), 0)
        << (reload_->problems().empty() ? "" : reload_->problems().front());
    EXPECT_EQ(Game().mapData->ItemAt(1)->price, 2);
    EXPECT_EQ(Game().mapData->ItemAt(0)->state, state);
}

TEST_F(LiveReloadTest, ProductDefinitionsAndItemTemplatesAreReadAgain) {
    Start([](const fs::path& dir) { return WatchContent(dir); });
    Edit("ProductDefinitions/Apple.json", [](Json& product) { product["title"] = "Green apples"; });
    Edit("Items/Apple.json", [](Json& item) { item["scale"] = {2.0, 2.0, 2.0}; });
    ASSERT_GT(StepUntil(kSecond, [this] { return reload_->reloads() == 1; }), 0)
        << (reload_->problems().empty() ? "" : reload_->problems().front());
    const ProductDefinitionPtr apple = ProductRepo::Get("Apple", false);
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->title, "Green apples");
    Item* item = ItemPool::GetItem(apple);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->transform()->localScale, glm::vec3(2.0f)) << "an item was built from the old template";
}

} // namespace
