#pragma once
#include <optional>
#include <string>

#include "game/state/game_data.h"
#include "game/state/saved_records_reuse.h"

// The saved game in the preference store. A stored game that can't be used is never lost: it is moved
// to a backup key and the last good save is tried instead. Every save first keeps the save it replaces
// under "game-data-previous", and a text that doesn't read back is never written.
class GameDataStore {
public:
    static constexpr const char* GameDataKey = "game-data";
    static constexpr const char* PreviousKey = "game-data-previous";
    static constexpr const char* UnreadableKey = "game-data-unreadable";

    // Works on the current engine's preference store and log.
    // True when either key holds a game, readable or not.
    bool HasStoredGame() const;
    // The stored game, or else the previous good save; empty when neither can be used. An unusable
    // "game-data" is moved under "game-data-unreadable" (or the first free "game-data-unreadable-<n>"),
    // and so is one the store holds as another kind of value than text.
    std::optional<GameData> Load();
    // Writes the game; false (and nothing changes) when the game has no level with cells or its text
    // doesn't read back. Also false when the preference store could not make it durable: the store keeps
    // it pending and writes it at the next save.
    bool Save(const GameData& game);

    // Keeps the text the last Load returned under "game-data-unreadable" (as an unusable one is kept),
    // for a game that read well but can't be played as stored.
    void SetAsideLoaded();

    // Why a game can't be used; empty when it can.
    static std::optional<std::string> Problem(const GameData& game);

private:
    std::optional<GameData> Read(const std::string& key);
    void MoveAside(const std::string& key);
    // Keeps `bytes` under the first free unreadable key and deletes `key`.
    void KeepAside(const std::string& key, const std::string& bytes);
    // A game the store could not read as text at all is kept aside before anything writes the key.
    void SetAsideWrongKind(const std::string& key);

    bool storedIsGood_ = false; // "game-data" holds a game this store read back or wrote
    std::string loadedFrom_;    // the key the last Load read its game from
    SavedRecordsReuse reuse_;   // the last save's grid object records and their text
};
