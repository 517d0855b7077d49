#pragma once
#include <filesystem>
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
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr int SchemaVersion = 1;

    // Opens or creates the file. A file that can't be read as this store's database is moved aside to
    // "<file>.corrupt-<n>", reported as an error in the engine log, and replaced by a fresh store.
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
    void Save() override;

    const std::filesystem::path& path() const { return path_; }
    // True when the file found at Open was unreadable and had to be moved aside, so the player's
    // earlier settings and progress are not in this store.
    bool recoveredFromCorruption() const { return !movedAsidePath_.empty(); }
    const std::filesystem::path& movedAsidePath() const { return movedAsidePath_; }
    // False when no file could be opened or created at all; values then live only until the store dies.
    bool persistent() const { return db_ != nullptr; }

private:
    struct OpenFailure {
        int code;
        std::string reason;
    };
    explicit SqlitePreferenceStore(std::filesystem::path path) : path_(std::move(path)) {}
    // Empty on success.
    std::optional<OpenFailure> TryOpen();
    std::optional<OpenFailure> CheckOrCreateSchema();
    std::optional<OpenFailure> LoadValues();
    bool WriteChanges();
    bool WriteValue(const std::string& key, const MemoryPreferenceStore::Value& value);
    void Changed(const std::string& key) { pendingKeys_.insert(key); }

    std::filesystem::path path_;
    std::filesystem::path movedAsidePath_;
    sqlite::Database db_; // declared before the statements so they are finalized first
    sqlite::Statement upsert_;
    sqlite::Statement deleteKey_;
    sqlite::Statement deleteAll_;
    MemoryPreferenceStore values_;
    std::set<std::string> pendingKeys_; // set or deleted since the last save
    bool pendingClear_ = false;
};

} // namespace engine
