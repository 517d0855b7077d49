/*
 * Plays the game manager through whole application runs: fresh starts, restarts over stored
 * preferences, saves, money, level changes, and the loader that swaps the playfield scene. Most
 * tests create a GameRun, start the manager, change its currentGameData, step frames and then read
 * the stored text back, so they check what a restart would find and not just what is in memory.
 * Stored values that a start should meet must be written before Start, which loads them. The
 * TestPlayfield records are shared by all runs and reset by each new GameRun, so they describe the
 * latest one.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <locale>
#include <unistd.h>

#include "engine/input/input.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/presentation/haptics.h"
#include "engine/scene/scene_manager.h"
#include "game/state/current_game.h"
#include "game/state/game_manager_hooks.h"
#include "game/state/go_data_truck_supply.h"
#include "game/state/level_loader.h"
#include "game/state/packaging_level_data.h"
#include "game_fixture.h"

namespace {

using Ids = std::vector<std::string>;

TEST(GameManagerStart, FreshGameLoadsTheFirstLevelAndSavesOnceItIsInPlace) {
    GameRun run;
    engine::LogCapture log(run.engine.log());
    // A locale built with a facet of its own has no name and reports "*", so the "C" below can
    // only come from the manager.
    std::locale::global(std::locale(std::locale::classic(), new std::numpunct<char>()));
    // Created by hand and not through Start, which would run the loading frames at once and leave
    // no moment to pause before the level is in place.
    GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    EXPECT_EQ(std::locale().name(), "C") << "the process runs in the invariant culture";
    run.engine.SendApplicationPause(true); // before the level is in place: nothing is saved
    EXPECT_FALSE(run.engine.prefs().HasKey("game-data"));
    run.Run(12);

    EXPECT_EQ(run.analytics.EventIds(), (Ids{"LevelStarted_0"})) << "once, when the level is in place";
    ASSERT_EQ(TestPlayfield::loadedLevels.size(), 1u);
    // Compares pointers: the playfield plays the very object the manager saves, so progress made
    // in play reaches the save without copying.
    EXPECT_EQ(TestPlayfield::loadedLevels[0], manager->currentGameData.levelData);
    EXPECT_GE(TestPlayfield::loadFrame, TestPlayfield::registeredFrame + 1)
        << "the level is handed over a frame later";
    EXPECT_EQ(run.engine.scenes().GetActiveScene()->name(), "Playfield");
    EXPECT_TRUE(log.Contains("A0"));
    EXPECT_TRUE(log.Contains("[DEBUG] Loaded fresh level. _productData is null: False"));
    EXPECT_TRUE(log.Contains("[DEBUG] Loaded upgrade: forklift_2, forklift, False,"));

    EXPECT_TRUE(manager->levelLoaded());
    EXPECT_EQ(Lazy::gameManager.get(), manager);
    EXPECT_EQ(run.engine.time().targetFrameRate, 60);
    EXPECT_EQ(run.engine.prefs().GetInt("user-rated"), 1);
    EXPECT_EQ(CurrentGame::money(), 300.0);
    EXPECT_EQ(run.engine.prefs().GetString("MoneyDouble"), "300");
    // Read back from the stored text, so this checks what was written and not the manager's own
    // copy.
    const GameData saved = GameData::FromText(run.engine.prefs().GetString("game-data"), "game-data");
    EXPECT_EQ(saved.levelNo, 0);
    EXPECT_EQ(saved.levelData->Packaging()->cityName, "Porto");
    ASSERT_EQ(saved.mapData->mapItemDataList.size(), 6u);
    EXPECT_EQ(saved.mapData->mapItemDataList[0]->state, MapItemState::Current);
    EXPECT_EQ(saved.mapData->mapItemDataList[1]->state, MapItemState::Locked);
}

TEST(GameManagerStart, SaveLoadsInAFreshEngineOverTheSameStore) {
    // The process id keeps test processes running side by side from sharing one file.
    const auto file = std::filesystem::path(::testing::TempDir()) /
                      ("crateworks-state-" + std::to_string(::getpid()) + ".sqlite3");
    std::filesystem::remove(file);
    {
        // This run lives in a block of its own, so its store is closed before the second run opens
        // the same file.
        GameRun first(engine::SqlitePreferenceStore::Open(file));
        GameManager* manager = first.Start();
        auto* level = manager->currentGameData.levelData->Packaging();
        level->totalDeliveries = 17;
        level->purchasedUpgrades.push_back("forklift_2");
        manager->currentGameData.keysCollected = 1;
        // The cast to a reference throws if the second grid object is not a truck supply, so a
        // changed level file shows here and not as a wrong level number.
        dynamic_cast<GODataTruckSupply&>(*manager->currentGameData.levelData->gridObjects[1]).SetLevel(4);
        CurrentGame::SetMoney(1234.5);
        first.engine.SendApplicationPause(true);
    }
    GameRun second(engine::SqlitePreferenceStore::Open(file));
    engine::LogCapture log(second.engine.log());
    GameManager* manager = second.Start();
    EXPECT_TRUE(log.Contains("[DEBUG] Loaded exising data"));
    EXPECT_EQ(second.analytics.EventIds(), (Ids{"LevelStarted_0"})) << "no fresh game this time";
    const auto* level = manager->currentGameData.levelData->Packaging();
    EXPECT_EQ(level->totalDeliveries, 17);
    EXPECT_EQ(level->purchasedUpgrades, (std::vector<std::string>{"forklift_2"}));
    EXPECT_EQ(manager->currentGameData.keysCollected, 1);
    EXPECT_EQ(dynamic_cast<GODataTruckSupply&>(*manager->currentGameData.levelData->gridObjects[1]).Level(),
              4);
    EXPECT_EQ(CurrentGame::money(), 1234.5);
    std::filesystem::remove(file);
}

// A good save of the shipped first level, for the corruption cases to start from.
std::string GoodSaveText() {
    // Start also runs the frames of the load, after which the first save has been made; the text
    // is copied out before the run is destroyed.
    GameRun run;
    run.Start();
    return run.engine.prefs().GetString("game-data");
}

TEST(GameManagerStart, UnreadableStoredGameStartsFreshAndIsKeptAside) {
    std::string zeroWidth = GoodSaveText();
    const auto at = zeroWidth.find("\"width\":13");
    ASSERT_NE(at, std::string::npos);
    // Replaces the 10 characters of "width":13 and nothing else. The text stays valid JSON with
    // every field present, so only the check on the number of cells (0 x 36) can refuse it.
    zeroWidth.replace(at, 10, "\"width\":0");
    // Each text fails at a different point: cut-off JSON, a missing type name, a grid without
    // cells, a missing level, the wrong kind of root, and widths below and above the range of 0 to
    // 256. The log must name the spot.
    const struct Case {
        std::string text;
        const char* logged;
    } cases[] = {
        {"{\"levelNo\": 2, \"levelData\": {", "invalid JSON"},
        {R"({"levelNo":0,"levelData":{"width":5,"height":5,"gameData":{"cityName":"x"}}})", "$type"},
        {zeroWidth, "0 x 36 cells"},
        {R"({"levelNo": 3, "keysCollected": 2})", "levelData: missing"},
        {R"([1, 2, 3])", "expected object"},
        {R"({"levelNo":0,"levelData":{"width":-13,"height":36,"gameData":{"$type":"PackagingLevelData, Crateworks"}}})",
         "levelData.width: expected integer from 0 to 256"},
        {R"({"levelNo":0,"levelData":{"width":100000,"height":100000}})",
         "levelData.width: expected integer from 0 to 256"},
    };
    for (const Case& c : cases) {
        GameRun run;
        engine::LogCapture log(run.engine.log());
        run.engine.prefs().SetString("game-data", c.text);
        // The usual key for unreadable saves is taken beforehand, so the new text has to go to the
        // next free name, ending in -1, and the older one must survive.
        run.engine.prefs().SetString("game-data-unreadable", "an older unreadable save");
        GameManager* manager = run.Start();

        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error)) << c.text;
        EXPECT_EQ(run.engine.prefs().GetString("game-data-unreadable"), "an older unreadable save");
        EXPECT_EQ(run.engine.prefs().GetString("game-data-unreadable-1"), c.text)
            << "kept, never overwritten";
        EXPECT_EQ(run.analytics.EventIds(), (Ids{"LevelStarted_0"})) << "a fresh game, started once";
        EXPECT_EQ(manager->currentGameData.levelNo, 0);
        const GameData saved = GameData::FromText(run.engine.prefs().GetString("game-data"), "game-data");
        // 13 is the width in the shipped first level, and none of the broken texts holds a width
        // that could be loaded with it.
        EXPECT_EQ(saved.levelData->width, 13) << "the fresh game is saved in its place";
        EXPECT_FALSE(run.engine.prefs().HasKey("game-data-previous"))
            << "the unreadable text is no good save";
    }
}

// Writes `bytes` under `key` as a BLOB, as another program editing the preference file might.
void StoreAsBlob(const std::filesystem::path& file, const std::string& key, const std::string& bytes) {
    // Goes to SQLite directly because the preference store offers text and would not write this
    // kind of value. A failed ASSERT leaves only this helper, and the calling test goes on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, 2, ?2)", -1, &insert, nullptr),
              SQLITE_OK);
    // Lengths are passed explicitly, so a zero byte inside the value does not end it, and
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    // The statement has to be finalized first: sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// A saved game the preference file holds as a BLOB can't be read as text; its bytes are kept aside like
// those of any unreadable save, and the next save can't overwrite them.
TEST(GameManagerStart, AStoredGameOfAnotherKindThanTextIsKeptAsideNamingTheKey) {
    const std::string good = GoodSaveText();
    GameData older = GameData::FromText(good, "game-data");
    // The count of keys marks which save was loaded: 3 means the previous save, 0 a fresh game.
    older.keysCollected = 3;
    // The length of 2 is needed because the first added byte is zero and would end a plain C
    // string. With these bytes at the end, a copy cut at the zero or converted as text would no
    // longer equal the original.
    const std::string blob = good + std::string("\0\xff", 2);
    for (const bool withPrevious : {false, true}) {
        SCOPED_TRACE(withPrevious ? "with a previous save" : "alone");
        const auto file = std::filesystem::path(::testing::TempDir()) /
                          ("crateworks-blob-" + std::to_string(::getpid()) + ".sqlite3");
        std::filesystem::remove(file);
        {
            // Opening the store creates the file and its table, which StoreAsBlob needs for its
            // insert. The block closes the store again before SQLite is used directly.
            auto prefs = engine::SqlitePreferenceStore::Open(file);
            if (withPrevious) prefs->SetString("game-data-previous", older.ToText());
            prefs->Save();
        }
        StoreAsBlob(file, "game-data", blob);
        {
            // The run ends before the file is opened again, so the checks after it see what
            // reached the disk and not what the store held in memory.
            GameRun run(engine::SqlitePreferenceStore::Open(file));
            engine::LogCapture log(run.engine.log());
            GameManager* manager = run.Start();
            EXPECT_TRUE(log.Contains("game-data: stored as another kind of value than text",
                                     engine::LogLevel::Error));
            EXPECT_EQ(manager->currentGameData.keysCollected, withPrevious ? 3 : 0);
        }
        const auto reopened = engine::SqlitePreferenceStore::Open(file);
        EXPECT_EQ(reopened->GetString("game-data-unreadable"), blob) << "kept byte for byte";
        EXPECT_EQ(GameData::FromText(reopened->GetString("game-data"), "game-data").keysCollected,
                  withPrevious ? 3 : 0);
        std::filesystem::remove(file);
    }
}

TEST(GameManagerSave, EverySaveKeepsThePreviousGoodSave) {
    GameRun run;
    GameManager* manager = run.Start();
    // The save made by the start, with 0 deliveries; the next save, with 5, moves it to the
    // previous key.
    const std::string first = run.engine.prefs().GetString("game-data");
    manager->currentGameData.levelData->Packaging()->totalDeliveries = 5;
    manager->SaveGameData();
    EXPECT_EQ(run.engine.prefs().GetString("game-data-previous"), first);
    const std::string second = run.engine.prefs().GetString("game-data");
    EXPECT_NE(second, first);

    // The current save gets damaged: the next start continues from the one before it.
    run.engine.prefs().SetString("game-data", second.substr(0, second.size() / 2));
    // A store of its own reads the same current preferences. Half of the second text can't be
    // parsed, so it falls back to the first save: 0 deliveries and not 5.
    GameDataStore store;
    const auto loaded = store.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->levelData->Packaging()->totalDeliveries, 0);
    EXPECT_EQ(run.engine.prefs().GetString("game-data-unreadable"), second.substr(0, second.size() / 2));
}

int StoredDeliveries(const engine::PreferenceStore& prefs) {
    // Parses the stored text anew on each call, so progress that exists only in memory does not
    // count.
    return GameData::FromText(prefs.GetString("game-data"), "game-data")
        .levelData->Packaging()
        ->totalDeliveries;
}

// Play between the level-flow steps is saved every 30 s of game time, so a kill loses at most that much.
TEST(GameManagerSave, PlayIsSavedEveryThirtySecondsOfGameTime) {
    GameRun run;
    GameManager* manager = run.Start();
    auto* level = manager->currentGameData.levelData->Packaging();
    level->totalDeliveries = 9;
    manager->EarnCurrency(50.0, {}, false);
    // RunSeconds adds one frame to what it is asked for: 29 s are 1741 frames, and the second
    // below adds 61. That makes 1802, just past the 1800 frames of 30 s.
    run.RunSeconds(29.0);
    EXPECT_EQ(StoredDeliveries(run.engine.prefs()), 0) << "earning is no save point";
    EXPECT_EQ(run.engine.prefs().GetString("MoneyDouble"), "300");
    run.RunSeconds(1.0);
    EXPECT_EQ(StoredDeliveries(run.engine.prefs()), 9);
    EXPECT_EQ(run.engine.prefs().GetString("MoneyDouble"), "350");

    level->totalDeliveries = 10;
    run.engine.time().timeScale = 2.0; // the game clock runs at twice the frames' pace
    // At twice the speed 14 s are 841 frames, about 28 s of game time, so no save is due yet. The
    // 67 frames after them bring it to about 30.3 s.
    run.RunSeconds(14.0);
    EXPECT_EQ(StoredDeliveries(run.engine.prefs()), 9);
    run.RunSeconds(1.1);
    EXPECT_EQ(StoredDeliveries(run.engine.prefs()), 10);
}

// A purchase is saved at the end of the frame it is made in, with whatever it bought.
TEST(GameManagerSave, APurchaseIsSavedAtTheEndOfItsFrame) {
    GameRun run;
    GameManager* manager = run.Start();
    // Paying comes first and the upgrade is added afterwards, as buying code may do. A save made
    // inside ChangeCurrency would hold the spent money without the upgrade.
    ASSERT_TRUE(manager->ChangeCurrency(-100.0));
    manager->currentGameData.levelData->Packaging()->purchasedUpgrades.push_back("forklift_2");
    EXPECT_EQ(run.engine.prefs().GetString("MoneyDouble"), "300") << "not before the frame ends";
    run.Run(1);
    EXPECT_EQ(run.engine.prefs().GetString("MoneyDouble"), "200");
    const GameData saved = GameData::FromText(run.engine.prefs().GetString("game-data"), "game-data");
    EXPECT_EQ(saved.levelData->Packaging()->purchasedUpgrades, (std::vector<std::string>{"forklift_2"}));

    // A run given no store of its own keeps its preferences in memory, and that store counts its
    // saves; the cast throws if this ever changes.
    auto& store = dynamic_cast<engine::MemoryPreferenceStore&>(run.engine.prefs());
    const int saves = store.saveCount();
    // Only 200 is left, so this purchase is refused.
    EXPECT_FALSE(manager->ChangeCurrency(-1000.0));
    manager->EarnCurrency(5.0, {}, false);
    run.Run(1);
    EXPECT_EQ(store.saveCount(), saves) << "a refused purchase or an earning saves nothing";
}

TEST(GameManagerSave, LevelWithoutCellsIsNeverSaved) {
    GameRun run;
    GameManager* manager = run.Start();
    engine::LogCapture log(run.engine.log());
    const std::string before = run.engine.prefs().GetString("game-data");
    // One dimension of 0 is enough for a grid without cells; the width stays as it was.
    manager->currentGameData.levelData->height = 0;
    CurrentGame::SetMoney(42.0);
    manager->SaveGameData();
    EXPECT_TRUE(log.Contains("Invalid level data. Save skipped!", engine::LogLevel::Error));
    EXPECT_EQ(run.engine.prefs().GetString("game-data"), before);
    EXPECT_EQ(run.engine.prefs().GetString("MoneyDouble"), "42") << "the money is saved in every case";

    // A level that is missing altogether must be refused just the same, without being
    // dereferenced.
    manager->currentGameData.levelData = nullptr;
    manager->SaveGameData();
    EXPECT_EQ(run.engine.prefs().GetString("game-data"), before);
}

// A store whose disk refuses writes until told otherwise.
class RefusingStore final : public engine::MemoryPreferenceStore {
public:
    bool refuse = false;
    // Only the write to disk is refused: values set before it stay readable in memory. While
    // refusing, the base class is not called, so its count of saves stands still.
    bool Save() override { return !refuse && MemoryPreferenceStore::Save(); }
};

TEST(GameManagerSave, AFailedSaveIsReportedAndDoneAtTheNextSavePoint) {
    auto owned = std::make_unique<RefusingStore>();
    // Taken before ownership moves into the run; the pointer is good for as long as the run lives.
    RefusingStore* store = owned.get();
    GameRun run(std::move(owned));
    GameManager* manager = run.Start();
    engine::LogCapture log(run.engine.log());
    store->refuse = true;
    manager->currentGameData.levelData->Packaging()->totalDeliveries = 7;
    EXPECT_FALSE(manager->SaveGameData());
    EXPECT_TRUE(log.Contains("Save failed", engine::LogLevel::Error));
    store->refuse = false;
    const int savesBefore = store->saveCount();
    // Nothing has asked for a save since the refusal ended, so the higher count comes from the
    // pause alone.
    run.engine.SendApplicationPause(true); // the next save point
    EXPECT_GT(store->saveCount(), savesBefore);
    EXPECT_TRUE(manager->SaveGameData());
    const GameData saved = GameData::FromText(store->GetString("game-data"), "game-data");
    EXPECT_EQ(saved.levelData->Packaging()->totalDeliveries, 7);
}

TEST(GameManagerSave, AGameWithANumberJsonCannotHoldIsNotSaved) {
    GameRun run;
    GameManager* manager = run.Start();
    engine::LogCapture log(run.engine.log());
    const std::string before = run.engine.prefs().GetString("game-data");
    // JSON has no way to write NaN. The save is refused as a whole, the log names the field by its
    // path, and the stored game stays as it was.
    manager->currentGameData.levelData->Packaging()->nextLevelPrice = std::nan("");
    EXPECT_FALSE(manager->SaveGameData());
    EXPECT_TRUE(log.Contains("game-data: levelData.gameData.nextLevelPrice", engine::LogLevel::Error));
    EXPECT_EQ(run.engine.prefs().GetString("game-data"), before);
}

// Stands in for the display of floating texts and keeps each request, so a test can check what
// would be shown without a HUD.
class RecordingFloatingTexts final : public IFloatingTexts {
public:
    std::vector<FloatingTextRequest> requests;
    void ShowFloatingText(const FloatingTextRequest& request) override { requests.push_back(request); }
};

TEST(GameManagerCurrency, EarningAddsMoneyWithFeedbackAndRefusesNothingToEarn) {
    GameRun run;
    GameManager* manager = run.Start();
    RecordingFloatingTexts texts;
    GameManagerHooks::floatingTexts = &texts;
    const auto& haptics = engine::GetHaptics();
    // Pulses are counted from here, so any played during the start don't matter.
    const auto pulsesBefore = haptics.played().total();

    // NaN is false in every comparison, so a plain check for amounts of zero or less lets it
    // through; once added, it would turn the money into NaN for good.
    for (double nothing : {0.0, -5.0, std::nan("")})
        manager->EarnCurrency(nothing, {1, 0, 2}, true);
    EXPECT_EQ(CurrentGame::money(), 300.0);
    EXPECT_EQ(haptics.played().total(), pulsesBefore) << "not even a haptic pulse";
    EXPECT_TRUE(texts.requests.empty());

    // The money grows by the full 12.7, while the text shows whole units and drops the rest: 12,
    // not 13.
    manager->EarnCurrency(12.7, {1, 0, 2}, true);
    EXPECT_DOUBLE_EQ(CurrentGame::money(), 312.7);
    EXPECT_EQ(haptics.played().total(), pulsesBefore + 1);
    EXPECT_EQ(haptics.played().back().kind, engine::HapticKind::LightImpact);
    ASSERT_EQ(texts.requests.size(), 1u);
    const FloatingTextRequest& money = texts.requests[0];
    EXPECT_EQ(money.prefix, "+$");
    EXPECT_EQ(money.amount, 12);
    EXPECT_TRUE(money.showIcon);
    EXPECT_EQ(money.worldPosition, glm::vec3(1, 0, 2));
    EXPECT_EQ(money.templateName, "FloatingText");
    EXPECT_EQ(std::tuple(money.hudYOffset, money.offset, money.offsetX, money.duration),
              std::tuple(20.f, 50.f, 0.f, 0.6f));

    manager->EarnCurrency(5.0, {}, false);
    EXPECT_EQ(texts.requests.size(), 1u) << "no text without animation";

    const double moneyBefore = CurrentGame::money();
    // Shows a text only: no money and no pulse. The amount is cut in the same way, 3.9 to 3, and
    // the text has no icon and is shifted sideways by 20.
    manager->PlayXpParticles(3.9, {0, 0, 0}, true);
    EXPECT_EQ(CurrentGame::money(), moneyBefore);
    EXPECT_EQ(haptics.played().total(), pulsesBefore + 2) << "only the two earnings pulsed";
    ASSERT_EQ(texts.requests.size(), 2u);
    EXPECT_EQ(texts.requests[1].prefix, "+");
    EXPECT_EQ(texts.requests[1].amount, 3);
    EXPECT_FALSE(texts.requests[1].showIcon);
    EXPECT_EQ(texts.requests[1].offsetX, 20.f);
}

TEST(GameManagerCurrency, SpendingRefusesToGoBelowZero) {
    GameRun run;
    GameManager* manager = run.Start();
    CurrentGame::SetMoney(100.0);
    // One hundredth too much is refused and takes nothing, not even the 100 that is there. Exactly
    // 100 is allowed below and leaves 0, so the limit itself can be spent.
    EXPECT_FALSE(manager->ChangeCurrency(-100.01));
    EXPECT_EQ(CurrentGame::money(), 100.0);
    EXPECT_TRUE(manager->HasCurrency(100.0));
    EXPECT_FALSE(manager->HasCurrency(100.01));
    EXPECT_TRUE(manager->ChangeCurrency(-100.0));
    EXPECT_EQ(CurrentGame::money(), 0.0);
    // NaN is no amount below zero either, so it has to be refused in its own right.
    EXPECT_FALSE(manager->ChangeCurrency(std::nan("")));
}

TEST(GameManagerCurrency, AGameStartedFromAStoredAmountBelowZeroEarnsFromZero) {
    GameRun run;
    engine::LogCapture log(run.engine.log());
    // Stored before Start, which reads it. Were -50 kept, earning 25 would still leave the money
    // below zero.
    run.engine.prefs().SetString("MoneyDouble", "-50");
    GameManager* manager = run.Start();
    EXPECT_TRUE(log.Contains("MoneyDouble", engine::LogLevel::Error));
    EXPECT_EQ(CurrentGame::money(), 0.0);
    manager->EarnCurrency(25.0, {}, false);
    EXPECT_EQ(CurrentGame::money(), 25.0);
    manager->SaveGameData();
    EXPECT_EQ(run.engine.prefs().GetString("MoneyDouble"), "25");
}

TEST(GameManagerCurrency, VibrateSwitchedOffBeforeARestartSilencesEarning) {
    GameRun run;
    // Writes only the stored flag, as an earlier session would have left it. The haptics are still
    // on at this point, so it is the start that has to carry the setting over to them.
    run.engine.prefs().SetInt("vibrate-state", 0);
    ASSERT_TRUE(engine::GetHaptics().enabled());
    GameManager* manager = run.Start();
    const auto pulsesBefore = engine::GetHaptics().played().total();
    manager->EarnCurrency(10.0, {}, false);
    EXPECT_EQ(engine::GetHaptics().played().total(), pulsesBefore);
    EXPECT_EQ(CurrentGame::money(), 310.0);
}

TEST(GameManagerLevels, FinishingLevelZeroMovesToTheNextLevel) {
    GameRun run;
    GameManager* manager = run.Start();
    manager->currentGameData.levelNo = 1; // a caller that advances the number itself
    CurrentGame::SetMoney(5000.0);
    CurrentGame::SaveMoney();
    // Drops the LevelStarted_0 of the start, so the list below holds only what finishing the level
    // raises.
    run.analytics.events.clear();

    manager->FinishLevel();
    EXPECT_EQ(manager->currentGameData.levelNo, 0) << "the number stays with the level in play";
    run.RunSeconds(1.9);
    EXPECT_EQ(manager->currentGameData.levelNo, 0);
    EXPECT_EQ(CurrentGame::money(), 5000.0);
    EXPECT_EQ(TestPlayfield::confettiCount, 1);
    EXPECT_TRUE(run.analytics.events.empty()) << "the confetti plays for 1.5 s first";
    // By now 115 frames have run and nothing has changed. These 19 take the run to about 2.2 s,
    // past the moment of the change, and the 12 after them let the next level load.
    run.RunSeconds(0.3);
    run.Run(12);

    EXPECT_EQ(run.analytics.EventIds(), (Ids{"LevelFinished", "LevelFinished_0", "LevelStarted_1"}));
    const auto& finished = run.analytics.events[0];
    ASSERT_TRUE(finished.Parameter("levelNo"));
    EXPECT_EQ(*finished.Parameter("levelNo"), "0");
    ASSERT_TRUE(finished.Parameter("playtime"));
    // The play time is sent as text, and a decimal comma from the device's language must not get
    // into it.
    EXPECT_EQ(finished.Parameter("playtime")->find(','), std::string::npos);
    // This event carries the level in its name and has no parameters; the first one carries it as
    // a parameter.
    EXPECT_FALSE(run.analytics.events[1].Parameters.has_value());

    // Money does not move on with the player: the 5000 are gone and the next city begins with the
    // same 300 as a fresh game.
    EXPECT_EQ(CurrentGame::money(), 300.0);
    EXPECT_TRUE(manager->NextLevelAchieved());
    EXPECT_EQ(manager->currentGameData.levelData->Packaging()->cityName, "Lyon");
    EXPECT_EQ(manager->currentGameData.mapData->mapItemDataList[1]->state, MapItemState::Current);
    // One load for each level, and the second was handed the object that the manager now holds.
    ASSERT_EQ(TestPlayfield::loadedLevels.size(), 2u);
    EXPECT_EQ(TestPlayfield::loadedLevels[1], manager->currentGameData.levelData);
    EXPECT_EQ(run.engine.FindObjectsOfType<TestPlayfield>().size(), 1u) << "the old playfield scene is gone";
    const GameData saved = GameData::FromText(run.engine.prefs().GetString("game-data"), "game-data");
    EXPECT_EQ(saved.levelNo, 1);
    EXPECT_EQ(saved.levelData->Packaging()->cityName, "Lyon");
    EXPECT_EQ(run.engine.prefs().GetString("MoneyDouble"), "300");
}

// A level change happens whole or not at all: a next level that isn't listed or can't be read leaves the
// level in play under its own number, and the save says so.
TEST(GameManagerLevels, ANextLevelThatCanNotBeLoadedChangesNothing) {
    // The first case asks for an index one past the end of the default list, which counts from 0.
    // The second has a list entry for which there is no file, so it fails only when the file is
    // read.
    const struct Case {
        std::vector<std::string> levels;
        int next;
        const char* logged;
    } cases[] = {
        {GameManagerSettings{}.levelDataNames, 6, "[LEVEL] There is no level 6"},
        {{"level1", "no-such-level"}, 1, "Cannot find the JSON file"},
    };
    for (const Case& c : cases) {
        GameRun run;
        GameManagerSettings settings;
        settings.levelDataNames = c.levels;
        GameManager* manager = run.Start(settings);
        engine::LogCapture log(run.engine.log());
        // Holds the pointer, so the check below shows that the very same level object is still in
        // play and not a reloaded copy.
        const LevelDataPtr current = manager->currentGameData.levelData;
        manager->currentGameData.levelNo = c.next;
        manager->FinishLevel();
        // Long enough to pass the moment at which the level would have changed, just after 2 s.
        run.RunSeconds(2.5);
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error)) << c.next;
        EXPECT_TRUE(log.Contains("level 0 stays in play", engine::LogLevel::Error));
        EXPECT_EQ(manager->currentGameData.levelData, current);
        // The test had moved the number to the next level itself; the failed change has to put it
        // back.
        EXPECT_EQ(manager->currentGameData.levelNo, 0);
        EXPECT_FALSE(manager->NextLevelAchieved());
        EXPECT_EQ(TestPlayfield::loadedLevels.size(), 1u);
        EXPECT_EQ(GameData::FromText(run.engine.prefs().GetString("game-data"), "game-data").levelNo, 0);
    }
}

// A stored number outside the level list never plays one city's data under another's number.
TEST(GameManagerStart, AStoredLevelNumberOutsideTheListStartsTheNearestLevelFromItsOwnFile) {
    const std::string good = GoodSaveText(); // level 0's data
    for (const int stored : {-1, 9}) {
        GameData game = GameData::FromText(good, "game-data");
        game.levelNo = stored;
        game.keysCollected = 2;
        // Kept as text because the start must set exactly this aside, before the corrected game is
        // saved in its place.
        const std::string text = game.ToText();
        GameRun run;
        engine::LogCapture log(run.engine.log());
        run.engine.prefs().SetString("game-data", text);
        GameManager* manager = run.Start();

        // -1 goes to the first level and 9 to the last. The city is then compared with that
        // level's own file, since the save holds level 0's data under the wrong number.
        const int nearest = stored < 0 ? 0 : manager->levelCount() - 1;
        EXPECT_EQ(manager->currentGameData.levelNo, nearest);
        EXPECT_EQ(manager->currentGameData.levelData->Packaging()->cityName,
                  manager->GetLevelData(nearest)->Packaging()->cityName);
        EXPECT_EQ(manager->currentGameData.keysCollected, 2) << "the player's keys stay";
        EXPECT_TRUE(log.Contains("stored level number " + std::to_string(stored), engine::LogLevel::Error));
        EXPECT_EQ(run.engine.prefs().GetString("game-data-unreadable"), text) << "kept aside";
        EXPECT_EQ(GameData::FromText(run.engine.prefs().GetString("game-data"), "game-data").levelNo,
                  nearest);
    }
}

TEST(GameManagerLevels, DeveloperKeysChangeMoneyTimeAndLevel) {
    GameRun run;
    GameManager* manager = run.Start();
    EXPECT_FALSE(run.engine.input().multiTouchEnabled);
    auto& input = run.engine.input();
    input.PressKey(engine::Key::Space);
    run.Run(3);
    // Space adds 100,000 to the starting 300. The X pressed next adds 10,000,000 on top.
    EXPECT_EQ(CurrentGame::money(), 100300.0);
    input.PressKey(engine::Key::X);
    input.PressKey(engine::Key::RightArrow);
    run.Run(3);
    EXPECT_EQ(CurrentGame::money(), 10100300.0);
    EXPECT_EQ(run.engine.time().timeScale, 2.0);
    // Brings the game clock back to normal speed, so the wait below is as long in game time as in
    // frames.
    input.PressKey(engine::Key::LeftArrow);
    input.PressKey(engine::Key::P);
    run.Run(3);
    EXPECT_EQ(run.engine.time().timeScale, 1.0);
    EXPECT_EQ(manager->currentGameData.levelNo, 0) << "moves with the next level's data";
    // P finishes the level in the ordinary way, so the change comes only after the same delay of
    // about 2 s, followed by the frames of the load.
    run.RunSeconds(2.0);
    run.Run(12);
    EXPECT_EQ(manager->currentGameData.levelNo, 1);
    EXPECT_EQ(manager->currentGameData.levelData->Packaging()->cityName, "Lyon");
}

TEST(LevelLoaderTest, OneLoadAtATimeAndUnknownScenesLoadNothing) {
    engine::Engine engine;
    TestPlayfield::ResetRecords();
    TestPlayfield::RegisterScene(engine);
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<LevelLoader>();
    auto level = std::make_shared<LevelData>(2, 2, nullptr);
    int callbacks = 0;
    // The load that runs adds 1 and the refused one would add 10, so a count of 1 shows both that
    // the first finished once and that the second was dropped and not queued.
    EXPECT_TRUE(loader->Load(level, [&] { ++callbacks; }));
    EXPECT_FALSE(loader->Load(level, [&] { callbacks += 10; })) << "a load already runs";
    for (int i = 0; i < 10; ++i)
        engine.Step();
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(loader->loading());

    EXPECT_TRUE(loader->Load(level, [&] { ++callbacks; }));
    // Checked before any frame is stepped: the entry is emptied within Load itself, so nobody can
    // reach the old playfield while its scene is being replaced.
    EXPECT_FALSE(Lazy::PlayField) << "emptied while the previous playfield goes";
    for (int i = 0; i < 10; ++i)
        engine.Step();
    EXPECT_EQ(callbacks, 2);
    // The second load replaces the scene of the first; were it added beside it, two playfields
    // would be found.
    EXPECT_EQ(engine.FindObjectsOfType<TestPlayfield>().size(), 1u);

    loader->playfieldSceneName = "NoSuchScene";
    // Load returns true because it has only accepted the request; the unknown name shows later.
    // The callback is then never called, and loading() falls back to false, so the loader does not
    // stay blocked for later loads.
    EXPECT_TRUE(loader->Load(level, [&] { ++callbacks; }));
    for (int i = 0; i < 5; ++i)
        engine.Step();
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(loader->loading());
}

} // namespace
