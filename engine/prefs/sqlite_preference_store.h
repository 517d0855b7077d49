#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/sqlite_statement.h"

namespace engine {

// The preference store on disk: one SQLite file. Values live in memory; Save writes every change since
// the last save in one transaction, so a crash leaves either the old or the new state, never a mix.
// Changes not saved are gone when the store is reopened.
//
// Durability: the file runs in write-ahead-log mode with synchronous=NORMAL. A committed save survives the
// program being killed at any moment (the log is in the operating system's hands once the commit returns);
// a power cut or system crash can undo the last saves since the log was last checkpointed, but never tears
// one, and the saved game keeps its previous good save beside the current one. This costs no disk flush
// per save, which a rollback journal with full sync needs several of.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr int SchemaVersion = 1;

    // Opens or creates the file. A file that can't be used as this store's database (unreadable, another
    // schema than exactly this store's, or one that refuses a write) is moved aside byte for byte to
    // "<file>.corrupt-<n>", reported as an error in the engine log, and replaced by a fresh store that takes
    // over whatever values could still be read from it.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& path);

    bool HasKey(const std::string& key) const override { return values_.HasKey(key); }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    // When the file stops taking writes (not merely busy or out of disk space), it is moved aside like an
    // unreadable one at open and every value held in memory is written to a fresh file; true when the
    // values are then on disk.
    bool Save() override;
    // A row whose value is not of the kind its row says (a BLOB where text belongs) is left in the file as
    // it is until its key is written or deleted.
    std::optional<std::string> UnreadableValue(const std::string& key) const override;

    const std::filesystem::path& path() const { return path_; }
    // True when a file that could not be used had to be moved aside (at open or at a save), so the
    // player's earlier settings and progress may not all be in this store.
    bool recoveredFromCorruption() const { return !movedAsidePath_.empty(); }
    const std::filesystem::path& movedAsidePath() const { return movedAsidePath_; }
    // False when no file could be opened or created at all; values then live only until the store dies.
    bool persistent() const { return db_ != nullptr; }

private:
    struct OpenFailure {
        int code;
        std::string reason;
    };
    // What a file held: the values it could read, and the raw bytes of the rows it could not.
    struct Loaded {
        MemoryPreferenceStore values;
        std::map<std::string, std::string> unreadable;
        bool empty() const { return values.values().empty() && unreadable.empty(); }
    };
    explicit SqlitePreferenceStore(std::filesystem::path path) : path_(std::move(path)) {}
    // Opens the file and proves it is this store's and takes a write; empty on success. The values it
    // holds go to `loaded` as far as they could be read, even when the file fails a later check.
    std::optional<OpenFailure> TryOpen(Loaded* loaded);
    std::optional<OpenFailure> CheckOrCreateSchema();
    std::optional<OpenFailure> CheckExactSchema();
    std::optional<OpenFailure> LoadValues(Loaded& into);
    std::optional<OpenFailure> ProveWritable();
    void ChooseJournal();
    void Close(bool keepFileAsIs);
    // Moves the file aside and opens a fresh one with every value in memory pending; false when either
    // step fails (logged).
    bool StartFresh(const std::string& reason);
    // At a save with no open file: opens it again, or starts fresh when it is there but unusable.
    bool Reconnect();
    bool WriteChanges();
    bool WriteValue(const std::string& key, const MemoryPreferenceStore::Value& value);
    void Changed(const std::string& key) {
        pendingKeys_.insert(key);
        unreadable_.erase(key); // its row is replaced or deleted at the next save
    }

    std::filesystem::path path_;
    std::filesystem::path movedAsidePath_;
    sqlite::Database db_; // declared before the statements so they are finalized first
    sqlite::Statement upsert_;
    sqlite::Statement deleteKey_;
    sqlite::Statement deleteAll_;
    MemoryPreferenceStore values_;
    std::map<std::string, std::string> unreadable_; // key -> bytes of a row of the wrong kind
    std::set<std::string> pendingKeys_;             // set or deleted since the last save
    bool pendingClear_ = false;
};

} // namespace engine
