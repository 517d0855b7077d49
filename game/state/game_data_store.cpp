/*
 * Moves a game between memory and two preference keys, the current save and the one before it.
 * Load tries the current key first, then the previous one, and moves aside what it can't use. Save
 * checks and prints the game, reads back the changed parts, shifts the stored text to the previous
 * key and only then writes the new text. The two share a flag saying the current key is known to
 * be good, which spares Save from parsing the old text again.
 */
#include "game/state/game_data_store.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/prefs/preference_store.h"
#include "game/state/packaging_level_data.h"

namespace json = engine::json;

namespace {
engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().prefs();
}
engine::Log& Log() {
    return engine::Engine::Current().log();
}
} // namespace

// The order matters, because the later tests read through levelData. A missing map is not counted
// as a problem.
std::optional<std::string> GameDataStore::Problem(const GameData& game) {
    if (!game.levelData) return "levelData: missing";
    if (!game.levelData->HasCells())
        return "levelData: a level of " + std::to_string(game.levelData->width) + " x " +
               std::to_string(game.levelData->height) + " cells";
    if (!game.levelData->Packaging()) return "levelData.gameData: missing";
    return std::nullopt;
}

bool GameDataStore::HasStoredGame() const {
    // UnreadableValue covers a key stored as something other than text, which HasKey does not
    // report.
    for (const char* key : {GameDataKey, PreviousKey})
        if (Prefs().HasKey(key) || Prefs().UnreadableValue(key)) return true;
    return false;
}

std::optional<GameData> GameDataStore::Read(const std::string& key) {
    if (!Prefs().HasKey(key)) return std::nullopt;
    const std::string text = Prefs().GetString(key);
    // Parse errors and unusable games both become an empty result. The stored text is left alone
    // here; the caller decides whether to move it.
    try {
        GameData game = GameData::FromText(text, key);
        if (auto problem = Problem(game)) {
            Log().Error("[DEBUG] Stored game can't be used: {0}: {1}", key, *problem);
            return std::nullopt;
        }
        return game;
    } catch (const std::exception& error) {
        Log().Error("[DEBUG] Stored game can't be read: {0}", error.what());
        return std::nullopt;
    }
}

void GameDataStore::MoveAside(const std::string& key) {
    KeepAside(key, Prefs().GetString(key));
}

void GameDataStore::KeepAside(const std::string& key, const std::string& bytes) {
    std::string backup = UnreadableKey;
    // Looks for a free name so that no earlier backup is overwritten: with "game-data-unreadable"
    // and "game-data-unreadable-1" taken, it stops at "game-data-unreadable-2".
    for (int n = 1; Prefs().HasKey(backup) || Prefs().UnreadableValue(backup); ++n)
        backup = std::string(UnreadableKey) + "-" + std::to_string(n);
    // The copy is set before the original is deleted, so the store holds the bytes under one key
    // or the other throughout.
    Prefs().SetString(backup, bytes);
    Prefs().DeleteKey(key);
    Prefs().Save();
    Log().Warning("[DEBUG] The unreadable stored game was kept under \"{0}\".", backup);
}

void GameDataStore::SetAsideWrongKind(const std::string& key) {
    if (Prefs().HasKey(key)) return;
    const std::optional<std::string> bytes = Prefs().UnreadableValue(key);
    if (!bytes) return;
    Log().Error("[DEBUG] Stored game can't be read: {0}: stored as another kind of value than text", key);
    KeepAside(key, *bytes);
}

std::optional<GameData> GameDataStore::Load() {
    loadedFrom_.clear();
    // Must come before the reads: Read treats such a key as absent, so the value would be passed
    // over in silence.
    SetAsideWrongKind(GameDataKey);
    SetAsideWrongKind(PreviousKey);
    if (auto game = Read(GameDataKey)) {
        storedIsGood_ = true;
        loadedFrom_ = GameDataKey;
        return game;
    }
    if (Prefs().HasKey(GameDataKey)) MoveAside(GameDataKey);
    if (auto previous = Read(PreviousKey)) {
        Log().Warning("[DEBUG] Continuing from the previous save \"{0}\".", PreviousKey);
        // storedIsGood_ is not raised here, since it speaks only of the current key.
        loadedFrom_ = PreviousKey;
        return previous;
    }
    if (Prefs().HasKey(PreviousKey)) MoveAside(PreviousKey);
    return std::nullopt;
}

void GameDataStore::SetAsideLoaded() {
    // Does nothing when the last Load found no game, or on a second call, since loadedFrom_ is
    // cleared below.
    if (loadedFrom_.empty() || !Prefs().HasKey(loadedFrom_)) return;
    MoveAside(loadedFrom_);
    if (loadedFrom_ == GameDataKey) storedIsGood_ = false;
    loadedFrom_.clear();
}

bool GameDataStore::Save(const GameData& game) {
    if (Problem(game)) return false;
    SetAsideWrongKind(GameDataKey);
    SetAsideWrongKind(PreviousKey);
    std::string text;
    try {
        // The stored text is the game's tree printed. Printing loses nothing when every number is finite
        // (NaN and infinities would print as null) and every text is UTF-8 (dump refuses anything else), so
        // reading the tree back proves what reading the text back would, without parsing it again.
        // What did not change since the last save keeps its printed text and is not read back again.
        reuse_.Prepare(game);
        if (auto field = reuse_.FirstNonFiniteNumber(GameDataKey)) {
            Log().Error("[DEBUG] Save skipped: {0}: a number that can't be written as JSON", *field);
            return false;
        }
        text = reuse_.Print();
        const bool readsBack = reuse_.ReadBackChanged([](const json::Json& changed) {
            GameData readBack;
            json::ReadValue(changed, readBack, GameDataKey);
            if (auto problem = Problem(readBack)) {
                Log().Error("[DEBUG] Save skipped: the written game doesn't read back: {0}", *problem);
                return false;
            }
            return true;
        });
        if (!readsBack) return false;
        // Remembered only after the read-back passed, so text that failed it is not reused by a
        // later save.
        reuse_.Keep(game);
    } catch (const std::exception& error) {
        Log().Error("[DEBUG] Save skipped: the written game doesn't read back: {0}", error.what());
        return false;
    }
    // When the flag is down, as on a first save without a Load, the old text is read to judge it.
    // A good one replaces the previous save; a bad one is moved aside, which leaves the previous
    // save untouched.
    if (Prefs().HasKey(GameDataKey)) {
        if (storedIsGood_ || Read(GameDataKey))
            Prefs().SetString(PreviousKey, Prefs().GetString(GameDataKey));
        else
            MoveAside(GameDataKey);
    }
    Prefs().SetString(GameDataKey, text);
    storedIsGood_ = true; // what the store holds in memory, and writes at its next save
    // The store already holds the new text in memory, so after a false here a Load in the same run
    // reads the new game, not the old one.
    if (!Prefs().Save()) {
        Log().Error("[DEBUG] Save failed: the preference store could not write the game; it is written "
                    "again at the next save");
        return false;
    }
    return true;
}
