/*
 * Keeps preferences in an SQLite file behind a copy in memory. Opening checks the file, loads its
 * rows and proves that a commit works; from then on reads come from memory, and writes change
 * memory and wait for Save. Save puts the pending changes into one transaction, so the file takes
 * all of them or none. A file that fails for a lasting reason is moved aside and replaced by a
 * fresh one filled from memory, while a busy one is left alone. After a failed open db_ is null,
 * and the next Save tries to reconnect.
 */
#include "engine/prefs/sqlite_preference_store.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "engine/core/engine.h"
#include "engine/prefs/corrupt_file.h"

namespace engine {

namespace {
// The numbers are stored in the kind column, so they are part of the file format: renumbering
// would make existing rows read as another type.
enum class Kind : std::int64_t { Int = 0, Float = 1, String = 2 };

// The one table, exactly as created; an existing file must hold this and nothing else (no trigger, index,
// view or constraint that could change or drop what a save writes).
constexpr const char* PrefsTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
// The name SQLite itself gives to the index behind the primary key; CheckExactSchema expects to
// find it.
constexpr const char* PrefsKeyIndex = "sqlite_autoindex_prefs_1";
static_assert(SqlitePreferenceStore::SchemaVersion == 1, "CreateSchema writes the schema version");
// Serves new and existing keys alike. Kind is replaced together with value, so a key can change
// its type.
constexpr const char* UpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
// Written and deleted in one transaction at open: proves the file takes a commit, leaves nothing behind.
constexpr const char* WriteProbeKey = "\x01prefs-write-probe";
// How long SQLite waits for another connection's lock before a call answers busy; an open or a
// save can block for that long.
constexpr int BusyTimeoutMs = 2000;

// The store may be opened before any engine exists (the app opens it, then hands it over).
Log& PrefsLog() {
    if (Engine::HasCurrent()) return Engine::Current().log();
    static Log standalone;
    return standalone;
}

// SQLite's integrity report can run to many lines; the log gets the start of it.
std::string OneLine(std::string text) {
    constexpr std::size_t MaxLength = 160;
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > MaxLength) text = text.substr(0, MaxLength) + "...";
    return text;
}

// Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff = 5, which is SQLITE_BUSY.
bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Failures that say nothing about the file: it is in use, the disk is full, memory ran out. A later save
// may well succeed, so the file stays where it is.
bool IsPassing(int code) {
    const int primary = code & 0xff;
    return IsBusy(code) || primary == SQLITE_FULL || primary == SQLITE_NOMEM;
}

// Looks at the entry itself and doesn't follow a symlink, so a dangling link counts as existing.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

const char* TypeName(int type) {
    switch (type) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a float";
    case SQLITE_TEXT:
        return "text";
    case SQLITE_BLOB:
        return "a BLOB";
    default:
        return "NULL";
    }
}

void LogNotSaved(const std::string& file, const std::string& reason) {
    PrefsLog().Error("[PREFS] Could not create preference file {0} ({1}); preferences of this run will not "
                     "be saved",
                     file, reason);
}
} // namespace

// Each path returns a store, even when the file can't be used; such a store works from memory, and
// its Save goes through Reconnect.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& path) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path));
    std::error_code ec;
    // An error here isn't reported on its own: without the folder, TryOpen fails and that failure
    // is logged.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    // Filled apart from the store, so each outcome below decides whether the rows that were read
    // are taken over.
    Loaded loaded;
    auto failure = store->TryOpen(&loaded);
    if (!failure) {
        store->values_ = std::move(loaded.values);
        store->unreadable_ = std::move(loaded.unreadable);
        return store;
    }
    const std::string file = path.string();
    // Rows read before the lock was met are dropped and the file is not touched. Reconnect later
    // refuses to write over values this run hasn't seen.
    if (IsBusy(failure->code)) {
        PrefsLog().Error(
            "[PREFS] Preference file {0} is in use by another program ({1}); preferences of this "
            "run will not be saved",
            file, failure->reason);
        return store;
    }
    // No file came into being, so there is nothing to move aside.
    if (!Exists(path)) {
        LogNotSaved(file, failure->reason);
        return store;
    }
    // Whatever could still be read goes into the fresh file, so a store that merely refuses writes loses
    // nothing of the player's.
    store->values_ = std::move(loaded.values);
    store->unreadable_ = std::move(loaded.unreadable);
    // StartFresh marks each value in values_ as pending, so this Save writes the rescued ones at
    // once. The unreadable ones are not written; they stay in memory and in the file moved aside.
    if (store->StartFresh("is unreadable (" + failure->reason + ")") && !store->values_.values().empty())
        store->Save();
    return store;
}

// Moves the current file away and opens an empty one in its place. On success all of values_ is
// pending and the caller still has to write it; on failure the store is left without a connection.
bool SqlitePreferenceStore::StartFresh(const std::string& reason) {
    const std::string file = path_.string();
    // The connection has to be gone before the rename, or it would still refer to the file that
    // was moved.
    Close(true);
    std::string moveError;
    auto movedTo = MoveAsideCorruptFile(path_, moveError);
    if (!movedTo) {
        PrefsLog().Error("[PREFS] Preference file {0} {1} and could not be moved aside ({2}); preferences of "
                         "this run will not be saved",
                         file, reason, moveError);
        return false;
    }
    // Set before the new file is opened, so the path is known even if that open fails.
    movedAsidePath_ = *movedTo;
    PrefsLog().Error("[PREFS] Preference file {0} {1}; moved it to {2} and started a fresh store", file,
                     reason, movedTo->string());
    // Null because there is nothing to load: values_ already holds this run's state and must not
    // be replaced.
    if (auto again = TryOpen(nullptr)) {
        LogNotSaved(file, again->reason);
        return false;
    }
    // The pending set is rebuilt, because the new file lacks what earlier saves wrote. With a
    // saved before and b still pending, both a and b are now pending. A pending deletion drops
    // out, as its row is not in the new file.
    pendingClear_ = true;
    pendingKeys_.clear();
    for (const auto& [key, value] : values_.values())
        pendingKeys_.insert(key);
    return true;
}

// Called by Save when there is no connection. True means that db_ is open and may be written.
bool SqlitePreferenceStore::Reconnect() {
    Loaded found;
    const auto failure = TryOpen(&found);
    if (!failure) {
        // The file holds nothing that this run's values could overwrite.
        if (found.empty()) return true;
        // Values this run never read (the file was busy at open): writing this run's state over them
        // could replace the player's progress with a fresh game, so this run saves nothing.
        Close(false);
        PrefsLog().Error("[PREFS] Preferences not saved: preference file {0} holds values this run could not "
                         "read when it started",
                         path_.string());
        return false;
    }
    // A lock or a missing folder may be gone by the next save, so nothing is moved and the changes
    // stay pending.
    if (IsBusy(failure->code) || !Exists(path_)) {
        PrefsLog().Error("[PREFS] Preferences not saved: preference file {0} can't be opened ({1})",
                         path_.string(), failure->reason);
        return false;
    }
    return StartFresh("is unreadable (" + failure->reason + ")");
}

// Statements go before the connection, since SQLite can't fully close one that still has prepared
// statements. Calling this with no connection open does no harm.
void SqlitePreferenceStore::Close(bool keepFileAsIs) {
    upsert_ = {};
    deleteKey_ = {};
    deleteAll_ = {};
    // A file about to be moved aside is kept as it was found: closing must not fold the log into it.
    if (db_ && keepFileAsIs) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db_.reset();
}

// Runs its steps in order; after the first failure the rest are skipped and the connection is
// closed. A null loaded skips reading the rows. Otherwise loaded may hold rows even when a later
// step fails, and Open uses them to rescue what it can.
std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::TryOpen(Loaded* loaded) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path_.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before rc is checked: SQLite usually hands back a handle even when the open
    // fails, and that handle must be closed and carries the error text.
    db_.reset(raw);
    std::optional<OpenFailure> failure;
    if (rc != SQLITE_OK) failure = OpenFailure{rc, sqlite::ErrorText(db_.get())};
    if (!failure) {
        sqlite3_extended_result_codes(db_.get(), 1);
        sqlite3_busy_timeout(db_.get(), BusyTimeoutMs);
        failure = CheckOrCreateSchema();
    }
    // Rows are read before the exact schema check, so a file refused for an extra trigger, say,
    // still gives up its values.
    if (!failure && loaded) failure = LoadValues(*loaded);
    if (!failure) failure = CheckExactSchema();
    if (!failure) {
        // Prepared only now, because preparing fails unless the table exists. ProveWritable below
        // needs the first two.
        upsert_ = sqlite::Statement(db_.get(), UpsertSql);
        deleteKey_ = sqlite::Statement(db_.get(), "DELETE FROM prefs WHERE key = ?1");
        deleteAll_ = sqlite::Statement(db_.get(), "DELETE FROM prefs");
        for (auto* s : {&upsert_, &deleteKey_, &deleteAll_})
            if (!failure && !s->ok()) failure = OpenFailure{s->prepareResult(), sqlite::ErrorText(db_.get())};
    }
    // The journal first: the write probe then commits as every save does, without a disk flush of its own.
    if (!failure) ChooseJournal();
    if (!failure) failure = ProveWritable();
    if (failure) {
        Close(true); // closed before the file may be moved
        return failure;
    }
    return std::nullopt;
}

// Sorts files by user_version. Zero with an empty schema is a new file and gets the table; zero
// with anything in it belongs to another program; any number but SchemaVersion is refused. For a
// file of the right version it checks just the columns that LoadValues depends on and leaves the
// rest to CheckExactSchema.
std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::CheckOrCreateSchema() {
    sqlite3* db = db_.get();
    auto lastFailure = [db](int code) { return OpenFailure{code, sqlite::ErrorText(db)}; };
    // Each query is finished before the next runs, so no read is left open when the schema is written.
    int rc = SQLITE_OK;
    // Both helpers report through rc, which must be checked straight after each call: an empty
    // string or a 0 may also mean that the query failed.
    auto queryText = [&](const char* sql) {
        sqlite::Statement q(db, sql);
        rc = q.Step();
        return rc == SQLITE_ROW ? q.ColumnText(0) : std::string();
    };
    auto queryInt = [&](const char* sql) {
        sqlite::Statement q(db, sql);
        rc = q.Step();
        return rc == SQLITE_ROW ? q.ColumnInt(0) : 0;
    };

    const std::string verdict = queryText("PRAGMA quick_check");
    if (rc != SQLITE_ROW) return lastFailure(rc);
    // Damage is reported as a row of text and not as an error code, so a code is supplied here.
    // SQLITE_CORRUPT is not a passing failure, so the file gets moved aside.
    if (verdict != "ok") return OpenFailure{SQLITE_CORRUPT, "integrity check: " + OneLine(verdict)};

    const std::int64_t userVersion = queryInt("PRAGMA user_version");
    if (rc != SQLITE_ROW) return lastFailure(rc);
    // A database SQLite has just created has version 0.
    if (userVersion == 0) {
        const std::int64_t objects = queryInt("SELECT count(*) FROM sqlite_schema");
        if (rc != SQLITE_ROW) return lastFailure(rc);
        if (objects != 0)
            return OpenFailure{SQLITE_FORMAT, "it holds tables of another program, not preferences"};
        // Table and version are committed together. A table left with version 0 would be taken for
        // another program's at the next open.
        const std::string create =
            std::string("BEGIN IMMEDIATE;") + PrefsTableSql + ";PRAGMA user_version = 1;COMMIT;";
        if ((rc = sqlite::Exec(db, create.c_str())) != SQLITE_OK) {
            OpenFailure f = lastFailure(rc);
            // Autocommit is off while a transaction is open, so this rolls back only when there is
            // one. The failure is captured first, because the ROLLBACK replaces the connection's
            // error text.
            if (!sqlite3_get_autocommit(db)) sqlite::Exec(db, "ROLLBACK");
            return f;
        }
        return std::nullopt;
    }
    if (userVersion != SchemaVersion)
        return OpenFailure{SQLITE_FORMAT, "schema version " + std::to_string(userVersion) +
                                              " is not version " + std::to_string(SchemaVersion)};

    // Column name and primary-key flag, in table order.
    sqlite::Statement columns(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    const std::pair<const char*, std::int64_t> expected[] = {{"key", 1}, {"kind", 0}, {"value", 0}};
    std::size_t seen = 0;
    while ((rc = columns.Step()) == SQLITE_ROW) {
        // The bounds test comes first, so a fourth column is refused without reading past the end
        // of expected.
        if (seen >= std::size(expected) || columns.ColumnText(0) != expected[seen].first ||
            columns.ColumnInt(1) != expected[seen].second)
            return OpenFailure{SQLITE_FORMAT, "table \"prefs\" does not have the columns key, kind, value"};
        ++seen;
    }
    if (rc != SQLITE_DONE) return lastFailure(rc);
    // Too few columns. A missing table ends here as well, since it yields no rows.
    if (seen != std::size(expected))
        return OpenFailure{SQLITE_FORMAT, "table \"prefs\" does not have the columns key, kind, value"};
    return std::nullopt;
}

// Accepts two entries and no others: the table and its automatic index. The table's SQL is
// compared as text, so a different spacing is enough to fail. SQLite stores no SQL for an
// automatic index, hence the test for NULL.
std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::CheckExactSchema() {
    sqlite::Statement objects(db_.get(), "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name");
    bool table = false, index = false;
    int rc;
    while ((rc = objects.Step()) == SQLITE_ROW) {
        const std::string type = objects.ColumnText(0), name = objects.ColumnText(1);
        if (type == "table" && name == "prefs" && objects.ColumnText(3) == PrefsTableSql)
            table = true;
        else if (type == "index" && name == PrefsKeyIndex && objects.ColumnText(2) == "prefs" &&
                 objects.ColumnType(3) == SQLITE_NULL)
            index = true;
        else
            return OpenFailure{SQLITE_FORMAT,
                               "the schema holds " + type + " \"" + name + "\", which is not this store's"};
    }
    if (rc != SQLITE_DONE) return OpenFailure{rc, sqlite::ErrorText(db_.get())};
    if (!table || !index) return OpenFailure{SQLITE_FORMAT, "the schema is not exactly this store's"};
    return std::nullopt;
}

// A write-protected file can still open, because SQLite falls back to read-only; only a real
// commit shows that saves will work.
std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::ProveWritable() {
    sqlite3* db = db_.get();
    int rc = sqlite::Exec(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        upsert_.Reset();
        rc = upsert_.Bind(1, WriteProbeKey).Bind(2, std::int64_t{0}).Bind(3, std::int64_t{0}).Step();
        // Reset at once, so that the statement is no longer active when the transaction commits.
        upsert_.Reset();
        if (rc == SQLITE_DONE) {
            deleteKey_.Reset();
            rc = deleteKey_.Bind(1, WriteProbeKey).Step();
            deleteKey_.Reset();
        }
        // A finished statement answers SQLITE_DONE and a finished COMMIT SQLITE_OK, so rc is
        // SQLITE_OK below only if each step went through.
        if (rc == SQLITE_DONE) rc = sqlite::Exec(db, "COMMIT");
    }
    if (rc == SQLITE_OK) return std::nullopt;
    OpenFailure failure{rc, "it does not take a write: " + sqlite::ErrorText(db)};
    if (!sqlite3_get_autocommit(db)) sqlite::Exec(db, "ROLLBACK");
    return failure;
}

// SQLite answers with the mode now in force, which may not be the one asked for, so the text is
// compared. In WAL mode with NORMAL, a power cut can lose the latest commits but leaves the
// database consistent.
void SqlitePreferenceStore::ChooseJournal() {
    sqlite::Statement mode(db_.get(), "PRAGMA journal_mode = WAL");
    const bool wal = mode.Step() == SQLITE_ROW && mode.ColumnText(0) == "wal";
    // Without the log (a file system that refuses it), the rollback journal needs full sync to stay whole.
    sqlite::Exec(db_.get(), wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL");
}

// Rows are added as they are read, so an error midway leaves the earlier ones in loaded for Open
// to rescue.
std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::LoadValues(Loaded& loaded) {
    MemoryPreferenceStore& into = loaded.values;
    sqlite::Statement rows(db_.get(), "SELECT key, kind, value FROM prefs");
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        const std::string key = rows.ColumnText(0);
        // The type is taken before the value, because SQLite no longer defines it once reading has
        // converted the column.
        const int type = rows.ColumnType(2);
        const std::int64_t number = rows.ColumnInt(2);
        // A row that fits its kind continues with the next one. A break, or a kind outside the
        // enum, leads to the unreadable handling below.
        switch (static_cast<Kind>(rows.ColumnInt(1))) {
        case Kind::Int:
            // SQLite integers have 64 bits: 3000000000 is valid in the file but above INT_MAX
            // (2147483647), so it is kept as unreadable and not cut down.
            if (type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
                into.SetInt(key, static_cast<int>(number));
                continue;
            }
            break;
        case Kind::Float:
            // SQLite keeps NaN as NULL.
            if (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL) {
                into.SetFloat(key, type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                       : static_cast<float>(rows.ColumnDouble(2)));
                continue;
            }
            break;
        case Kind::String:
            if (type == SQLITE_TEXT) {
                into.SetString(key, rows.ColumnText(2));
                continue;
            }
            break;
        }
        // Kept as found: the key reads as missing, and whoever owns it can still set the bytes aside.
        loaded.unreadable[key] = rows.ColumnBytes(2);
        PrefsLog().Warning(
            "[PREFS] Preference file {0}: key \"{1}\" holds {2}, not the kind of value its row "
            "names; it reads as missing and is left as it is until the key is written",
            path_.string(), key, TypeName(type));
    }
    if (rc != SQLITE_DONE) return OpenFailure{rc, sqlite::ErrorText(db_.get())};
    return std::nullopt;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return values_.GetInt(key, defaultValue);
}
float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return values_.GetFloat(key, defaultValue);
}
std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return values_.GetString(key, defaultValue);
}

// Only memory changes here. Save writes whatever values_ holds at that moment, so setting 1, 2 and
// then 3 between two saves writes just the 3.
void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    values_.SetInt(key, value);
    Changed(key);
}
void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    values_.SetFloat(key, value);
    Changed(key);
}
void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_.SetString(key, value);
    Changed(key);
}
std::optional<std::string> SqlitePreferenceStore::UnreadableValue(const std::string& key) const {
    const auto it = unreadable_.find(key);
    if (it == unreadable_.end()) return std::nullopt;
    return it->second;
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    // An unreadable row counts as present, because it is still in the file and has to be deleted
    // there. A key known to neither map needs no write.
    if (!values_.HasKey(key) && !unreadable_.count(key)) return;
    values_.DeleteKey(key);
    Changed(key);
}
// Keys pending from before are dropped, since the clear covers them. Setting a, clearing and then
// setting b makes the next save empty the table and write b.
void SqlitePreferenceStore::DeleteAll() {
    values_.DeleteAll();
    unreadable_.clear();
    pendingKeys_.clear();
    pendingClear_ = true;
}

// True means that nothing is left pending. On failure the pending marks stay, so no change is
// forgotten.
bool SqlitePreferenceStore::Save() {
    if (!db_ && !Reconnect()) return false;
    if (!pendingClear_ && pendingKeys_.empty()) return true;
    if (WriteChanges()) {
        pendingKeys_.clear();
        pendingClear_ = false;
        return true;
    }
    // Code and text are read before the resets and the ROLLBACK, which would overwrite them.
    const int code = sqlite3_extended_errcode(db_.get());
    const std::string reason = sqlite::ErrorText(db_.get());
    for (auto* s : {&upsert_, &deleteKey_, &deleteAll_})
        s->Reset();
    if (!sqlite3_get_autocommit(db_.get())) sqlite::Exec(db_.get(), "ROLLBACK");
    // The changes stay pending, so the next save tries them again.
    PrefsLog().Error("[PREFS] Could not save preferences to {0} ({1}); nothing of this save was written",
                     path_.string(), reason);
    if (IsPassing(code)) return false;
    // A file that refuses a commit for any other reason would refuse every later one too: it goes aside
    // like an unreadable file and this run's values are written whole to a fresh one.
    if (!StartFresh("does not take a write (" + reason + ")")) return false;
    // StartFresh has marked all of values_ as pending, so this writes the whole store and not just
    // the keys of the failed save.
    if (!WriteChanges()) {
        PrefsLog().Error("[PREFS] Could not save preferences to the fresh file {0} ({1})", path_.string(),
                         sqlite::ErrorText(db_.get()));
        if (!sqlite3_get_autocommit(db_.get())) sqlite::Exec(db_.get(), "ROLLBACK");
        return false;
    }
    pendingKeys_.clear();
    pendingClear_ = false;
    return true;
}

// On false the transaction may still be open: Save reads the error first and then rolls back.
bool SqlitePreferenceStore::WriteChanges() {
    if (sqlite::Exec(db_.get(), "BEGIN IMMEDIATE") != SQLITE_OK) return false;
    // The clear runs before the keys, or it would wipe the rows just written.
    if (pendingClear_) {
        deleteAll_.Reset();
        if (deleteAll_.Step() != SQLITE_DONE) return false;
    }
    const auto& values = values_.values();
    for (const std::string& key : pendingKeys_) {
        // A pending key that values_ no longer holds was deleted, so its row goes too.
        auto it = values.find(key);
        if (it != values.end()) {
            if (!WriteValue(key, it->second)) return false;
            continue;
        }
        deleteKey_.Reset();
        if (deleteKey_.Bind(1, key).Step() != SQLITE_DONE) return false;
    }
    return sqlite::Exec(db_.get(), "COMMIT") == SQLITE_OK;
}

// Both number types widen without loss, int to 64 bits and float to double, so LoadValues gets the
// same value back: 0.1f is stored as about 0.100000001 and narrows to 0.1f again.
bool SqlitePreferenceStore::WriteValue(const std::string& key, const MemoryPreferenceStore::Value& value) {
    upsert_.Reset();
    upsert_.Bind(1, key);
    if (auto* i = std::get_if<int>(&value))
        upsert_.Bind(2, static_cast<std::int64_t>(Kind::Int)).Bind(3, static_cast<std::int64_t>(*i));
    else if (auto* f = std::get_if<float>(&value))
        upsert_.Bind(2, static_cast<std::int64_t>(Kind::Float)).Bind(3, static_cast<double>(*f));
    else
        upsert_.Bind(2, static_cast<std::int64_t>(Kind::String)).Bind(3, std::get<std::string>(value));
    return upsert_.Step() == SQLITE_DONE;
}

} // namespace engine
