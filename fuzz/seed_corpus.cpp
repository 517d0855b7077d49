/*
 * Builds the starting inputs of a fuzz target, picked by name in SeedInputs. Many are asset texts
 * loaded through FuzzEngine(), some behind a leading byte that tells the target how to read the
 * rest. Others come from running the real writers, such as the preference store and the event log,
 * and are in places damaged on purpose. Writers that need files get a temporary folder, which is
 * read back and then deleted.
 */
#include "fuzz/seed_corpus.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/json/json_read.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/resources/resources.h"
#include "engine/time/clock.h"
#include "fuzz/fuzz_support.h"
#include "game/sim/input_tape.h"
#include "game/state/game_data.h"
#include "game/state/map_data.h"
#include "services/core/remote_config/remote_configuration.h"
#include "services/sdk/json_lines/service_event_log.h"

namespace fuzz {

namespace {

// A path that doesn't load is left out, so the result can be shorter than `paths` and positions
// need not match.
std::vector<std::string> Texts(const std::vector<std::string>& paths, const std::string& prefix = "") {
    std::vector<std::string> texts;
    for (const std::string& path : paths)
        if (auto text = FuzzEngine().resources().LoadText(path)) texts.push_back(prefix + *text);
    return texts;
}

std::string SavedFirstLevel() {
    engine::Resources& resources = FuzzEngine().resources();
    GameData game;
    game.levelData = LevelData::FromText(resources.LoadText("Levels/level1").value_or("{}"), "Levels/level1");
    game.levelData->PopulateInactiveGridObjects();
    game.mapData = std::make_shared<MapData>(MapData::FromMapJson(
        engine::json::ParseFile(resources.LoadText("MapData").value_or("{}"), "MapData"), "MapData"));
    return game.ToText();
}

// A store written by the game, then the same file damaged the ways that once lost a session's saves.
std::vector<std::string> PreferenceFiles() {
    // The process id keeps runs side by side apart. The folder lies outside ScratchFolder(), and
    // the sweep of ended processes skips its name, so this function clears it before and after
    // use.
    const auto folder =
        std::filesystem::temp_directory_path() / ("crateworks-fuzz-seeds-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    const auto file = folder / "prefs.sqlite3";
    {
        // The block ends the store's life before the file is read below and opened again by
        // SQLite.
        auto store = engine::SqlitePreferenceStore::Open(file);
        store->SetString("game-data", SavedFirstLevel().substr(0, 3000));
        store->SetInt("vibrate", 1);
        store->SetFloat("volume", 0.5f);
        store->Save();
    }
    std::vector<std::string> files{ReadFile(file)};
    std::string readOnly = files[0];
    // In SQLite's header this byte is the write version, where 1 stands for a rollback journal and
    // 2 for a write-ahead log. Only the copy is changed; the file on disk stays intact for the
    // next step.
    readOnly[18] = 3; // a write format SQLite doesn't know: it opens the file read-only
    files.push_back(readOnly);
    sqlite3* db = nullptr;
    // The trigger empties the table after each later insert, so a save succeeds and yet leaves
    // nothing. Rows already stored stay until then.
    if (sqlite3_open(file.string().c_str(), &db) == SQLITE_OK)
        sqlite3_exec(db, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;", nullptr,
                     nullptr, nullptr);
    // A failed open can still hand back a handle, and closing null does nothing, so this runs in
    // both cases. It also comes before the file is read.
    sqlite3_close(db);
    files.push_back(ReadFile(file));
    std::filesystem::remove_all(folder);
    return files;
}

// Each text of `paths` behind a byte that picks what the target reads it as.
std::vector<std::string> Picked(char pick, const std::vector<std::string>& paths,
                                std::vector<std::string> seeds = {}) {
    // The prefix is built by length because '\0' is a valid pick and must stay in the text as a
    // real byte.
    for (std::string& text : Texts(paths, std::string(1, pick)))
        seeds.push_back(std::move(text));
    return seeds;
}

std::vector<std::string> ServiceAssets() {
    engine::Resources& resources = FuzzEngine().resources();
    std::vector<std::string> seeds;
    // Byte 0 covers three folders, and bytes 1 to 3 one configuration each. The list is moved
    // through each call, so the seeds gather in one result.
    for (const char* folder : {"Initializers", "AnalyticsProviders", "AdProviders"})
        seeds = Picked('\0', resources.ListFolder(folder), std::move(seeds));
    seeds = Picked('\1', {"KilnConfigs/AppConfiguration"}, std::move(seeds));
    seeds = Picked('\2', {"KilnConfigs/AdjustAttribConfiguration"}, std::move(seeds));
    return Picked('\3', {"KilnConfigs/RemoteConfiguration"}, std::move(seeds));
}

// Lines as a stand-in service writes them, a line of another writer with members of the wrong kinds, and a
// last line torn by a crash.
std::string AnalyticsLines() {
    const auto folder = ScratchFolder() / "seed-analytics";
    std::filesystem::remove_all(folder);
    std::string text;
    {
        Kiln::Sdk::ServiceEventLog log(folder, "firebase");
        log.Line("event").Text("name", "LevelStarted_2").Object("parameters", {{"level", "2"}}).End();
        log.Line("user_property").Text("name", "last_rc_fetch").Text("value", "never").End();
        log.Line("revenue").Number("value", 0.025).Bool("rewarded", true).End();
        // The log is still open, so its lines are flushed before the file is read back.
        log.Flush();
        text = ReadFile(log.file());
    }
    std::filesystem::remove_all(folder);
    // The tail adds a complete line, an empty line, and one that stops inside a key with no
    // newline.
    return text + "{\"service\":5,\"utc\":\"abc\"}\n\n" + R"({"service":"adjust","seq":4,"ki)";
}

// A tape with every kind of event, as the simulator records them.
std::string Tape() {
    using Kind = engine::Input::EventKind;
    InputTape tape;
    tape.level = 2;
    tape.seed = 7;
    tape.frames = 600;
    const auto add = [&](std::int64_t frame, engine::Input::InputEvent event) {
        tape.events.push_back({frame, event});
    };
    add(10, {Kind::Press, 0, {270.5f, 480.0f}});
    add(11, {Kind::Move, 0, {300.25f, 512.125f}});
    add(12, {Kind::Release, 0, {300.25f, 512.125f}});
    add(40, {Kind::Press, 1, {12.0f, 900.0f}});
    add(41, {Kind::Release, 1, {0.0f, 0.0f}, engine::Key::Count, false});
    add(50, {Kind::Hover, -1, {100.0f, 100.0f}});
    add(60, {Kind::KeyDown, -1, {}, static_cast<engine::Key>(0)});
    add(61, {Kind::KeyUp, -1, {}, static_cast<engine::Key>(0)});
    return tape.ToText();
}

// Remote documents: the shipped defaults' keys with their texts, and values of every kind.
std::vector<std::string> RemoteDocuments() {
    Kiln::RemoteConfig::RemoteConfiguration shipped;
    if (auto asset = FuzzEngine().resources().LoadJson(Kiln::RemoteConfig::RemoteConfiguration::AssetPath))
        shipped.FromJson(*asset, "seed");
    engine::json::Json document = engine::json::Json::object();
    // Here each value is a string, whatever its kind; the second document brings real numbers, a
    // boolean and a nested list.
    for (const auto& variable : shipped.Variables)
        document[variable.Key] = variable.StringValue;
    return {document.dump(),
            R"({"IntRuleThreshold": 7, "AdSimFillRate": 0.75, "PreventIntAfterRewarded": false,)"
            R"( "FIRName": "price-test", "FIRVariant": "b", "Levels": [1, {"gift": 50}]})"};
}

// The stored document behind its time: fetched now, an hour ago and in the future, once for another address.
std::vector<std::string> StoredDocuments() {
    // The clock is read once, so the three times are exactly an hour apart. With two documents
    // this gives eight seeds, each a byte, the time in ticks, a newline and the document.
    const std::int64_t now = FuzzEngine().clock().UtcNow().ticks;
    const std::int64_t hour = 3600 * engine::DateTime::TicksPerSecond;
    std::vector<std::string> seeds;
    for (const std::string& document : RemoteDocuments()) {
        seeds.push_back('\0' + std::to_string(now) + '\n' + document);
        seeds.push_back('\0' + std::to_string(now - hour) + '\n' + document);
        seeds.push_back('\0' + std::to_string(now + hour) + '\n' + document);
        seeds.push_back('\1' + std::to_string(now) + '\n' + document);
    }
    return seeds;
}

} // namespace

std::vector<std::string> SeedInputs(const std::string& target) {
    engine::Resources& resources = FuzzEngine().resources();
    if (target == "saved_game") return {SavedFirstLevel()};
    if (target == "level") return Texts(resources.ListFolder("Levels"));
    if (target == "map_products") {
        // A plain "\0" literal would turn into an empty string here, so the zero byte is built by
        // length. The products' "\x01" converts as it stands.
        std::vector<std::string> seeds = Texts({"MapData"}, std::string(1, '\0'));
        for (std::string& product : Texts(resources.ListFolder("ProductDefinitions"), "\x01"))
            seeds.push_back(std::move(product));
        return seeds;
    }
    if (target == "item_templates") return Texts(resources.ListFolder("Items"));
    if (target == "stacking_config") return Texts({"Data/StackingConfig"});
    // Covers word and symbol operators, a dotted name, a call and a division by zero.
    if (target == "expression")
        return {"coins >= 3",          "(coins >= 3) and not flag", "coins == !flag",
                "shop.level ^ 2 > 10", "max(coins, 2) / 0 < 1",     "a xor b || c && !d"};
    if (target == "tutorial_state")
        return {std::string(1, '\0') + R"({"_contextVars": {"coins": "3", "flag": "True", "x.y": "0.5"}})",
                "\x01"
                R"([{"_actionId": "tap_truck", "_startPlaytime": 12.5, "_metadata": {"step": 1}}])"};
    if (target == "prefs_file") return PreferenceFiles();
    if (target == "ui_layout") return Texts(resources.ListFolder("UI"));
    if (target == "ad_config") return Texts({"KilnConfigs/AdConfiguration"});
    if (target == "service_assets") return ServiceAssets();
    if (target == "grid_object_templates")
        return Picked('\1', {"Templates/Actors/ForkliftEmployee"},
                      Picked('\0', resources.ListFolder("Templates/GridObjects")));
    if (target == "analytics_lines") return {AnalyticsLines()};
    if (target == "input_tape")
        return {Tape(), "crateworks-input 1 level 1 seed 1 frames 0\n",
                "crateworks-input 2 level 1 seed 1 frames 9 ads on\ncontent /a b\n2 press 0 1 2\n"};
    if (target == "remote_override") return RemoteDocuments();
    if (target == "remote_cache") return StoredDocuments();
    // An unknown name yields no seeds and no error.
    return {};
}

} // namespace fuzz
