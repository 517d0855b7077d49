/*
 * Checks a preference store that holds values in memory and writes them to a SQLite file on Save.
 * The fixture opens a store in a fresh folder; tests change values, save, and call Reopen to see
 * what reached the disk, while RunSql and StoredKeys go to the file directly. Three kinds of
 * trouble are told apart: a locked file is left alone, a file with the wrong content or layout is
 * moved to a .corrupt-N name and replaced, and single rows of the wrong type stay where they are.
 * Tests drop the store before altering its file, except where a live store is meant to meet the
 * change.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "temp_folder.h"

using engine::SqlitePreferenceStore;

namespace {

// Direct access to the file, as another program (or a damaged disk) would touch it.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // SQLite allocated the message, so it goes back through sqlite3_free, which accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Reads the keys straight from the file, in SQLite's own order. If the file can't be opened or has
// no prefs table the list stays empty, and it is the caller's comparison that fails.
std::vector<std::string> StoredKeys(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::vector<std::string> keys;
    if (sqlite3_open(file.string().c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &stmt, nullptr);
        // stmt is null when the query can't be prepared. The byte count gives each key its full
        // length, so an embedded NUL does not cut it short.
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    // Closed after a failed open as well, since sqlite3_open usually hands out a handle even then.
    sqlite3_close(db);
    return keys;
}

// Members are built from top to bottom: the log capture comes before the store, so it catches the
// messages of the first Open. Destruction runs the other way, so the store is gone before its
// folder is deleted.
class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    void Reopen() {
        // Assigning without this reset would open the new store while the old one still held the
        // file.
        store.reset(); // closes the file, dropping anything not saved
        store = SqlitePreferenceStore::Open(file);
    }
    engine::Engine engine;
    engine::LogCapture log{engine.log()};
    TempFolder folder;
    // The nested folder does not exist yet, so Open has to create it.
    std::filesystem::path file = folder.path() / "nested" / "prefs.sqlite3";
    std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(file);
};

TEST_F(SqlitePreferenceStoreTest, EveryKindOfValueSurvivesReopening) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"negative", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"negative-zero", -0.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"largest", std::numeric_limits<float>::max()},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"nan", std::numeric_limits<float>::quiet_NaN()}};
    // The text with the embedded NUL is built with its length, since a plain literal would end at
    // the NUL.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"json", R"({"_contextVars":{"drag_completed":"True"}})"},
        {"utf8", "Grüße 倉庫"},
        {"embedded-nul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')}};
    ASSERT_TRUE(store->persistent());
    for (auto& [k, v] : ints)
        store->SetInt("i-" + k, v);
    for (auto& [k, v] : floats)
        store->SetFloat("f-" + k, v);
    for (auto& [k, v] : strings)
        store->SetString("s-" + k, v);
    store->Save();
    Reopen();

    EXPECT_FALSE(store->recoveredFromCorruption());
    // The default 7 is none of the stored numbers, so a key that was lost can't pass for one that
    // was read.
    for (auto& [k, v] : ints)
        EXPECT_EQ(store->GetInt("i-" + k, 7), v) << k;
    for (auto& [k, v] : floats) {
        const float read = store->GetFloat("f-" + k, 7.0f);
        // NaN does not equal itself, so it needs isnan. The others are compared by their bits,
        // which tells -0.0 from 0.0 where == would not.
        if (std::isnan(v))
            EXPECT_TRUE(std::isnan(read)) << k;
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(v)) << k;
    }
    for (auto& [k, v] : strings)
        EXPECT_EQ(store->GetString("s-" + k, "default"), v) << k;
    // Saving and reopening a healthy file must not log anything under this tag.
    EXPECT_FALSE(log.Contains("[PREFS]"));
}

TEST_F(SqlitePreferenceStoreTest, OnlyWhatWasSavedSurvivesReopening) {
    store->SetInt("saved", 1);
    store->SetString("changed-later", "saved value");
    store->Save();
    store->SetInt("unsaved", 2);
    store->SetString("changed-later", "unsaved value");
    // The file already holds this key, so an unsaved deletion is forgotten on reopening and the
    // key reads 1 again.
    store->DeleteKey("saved");
    Reopen();

    EXPECT_EQ(store->GetInt("saved"), 1);
    EXPECT_EQ(store->GetString("changed-later"), "saved value");
    EXPECT_FALSE(store->HasKey("unsaved"));
}

// A file that refuses a commit part way keeps nothing of that save, is kept aside as it was, and the whole
// state held in memory goes to a fresh file; a file that is merely busy is retried at the next save.
TEST_F(SqlitePreferenceStoreTest, AFileThatRefusesACommitIsKeptAsideAndTheStateGoesToAFreshFile) {
    store->SetInt("before", 1);
    // This key is not changed again before the refused save, so finding it in the fresh file shows
    // that the whole state was written and not just the latest changes.
    store->SetInt("kept", 5);
    ASSERT_TRUE(store->Save());
    // The second write of the next save is refused, after the first has gone through.
    RunSql(file, "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'zz-refused'"
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    store->SetInt("aa-accepted", 2);
    store->SetInt("zz-refused", 3);
    store->DeleteKey("before");
    EXPECT_TRUE(store->Save());

    EXPECT_TRUE(log.Contains(file.string() + " does not take a write (refused)", engine::LogLevel::Error));
    const std::filesystem::path aside = file.string() + ".corrupt-1";
    EXPECT_EQ(store->movedAsidePath(), aside);
    // The old file still has "before" and lacks "aa-accepted": the deletion and the first write
    // were undone together with the refused one.
    EXPECT_EQ(StoredKeys(aside), (std::vector<std::string>{"before", "kept"}));
    EXPECT_EQ(StoredKeys(file), (std::vector<std::string>{"aa-accepted", "kept", "zz-refused"}));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock without changing anything, so the store finds the file
    // busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("while-busy", 4);
    EXPECT_FALSE(store->Save()); // waits out the busy timeout
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A busy file is not treated as a damaged one: nothing more is put aside, and the new value
    // waits in memory for the next save.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-2"));
    EXPECT_TRUE(store->Save());

    Reopen();
    EXPECT_EQ(store->GetInt("aa-accepted"), 2);
    EXPECT_EQ(store->GetInt("zz-refused"), 3);
    EXPECT_EQ(store->GetInt("while-busy"), 4);
    EXPECT_EQ(store->GetInt("kept"), 5);
    EXPECT_FALSE(store->HasKey("before"));
}

TEST_F(SqlitePreferenceStoreTest, DeletionsArePersistedBySave) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2.5f);
    store->SetString("c", "three");
    store->Save();

    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    store->Save();
    Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetFloat("b"), 2.5f);

    store->DeleteAll();
    // Set after the clear but before the save, so the store has to keep the order of the two: the
    // old rows go, this one stays.
    store->SetInt("after-clear", 4);
    EXPECT_FALSE(store->HasKey("c"));
    store->Save();
    Reopen();
    EXPECT_EQ(StoredKeys(file), std::vector<std::string>{"after-clear"});
    EXPECT_EQ(store->GetInt("after-clear"), 4);
}

TEST_F(SqlitePreferenceStoreTest, KeysAndValuesWithSqlInThemAreStoredLiterally) {
    // Quotes, a statement separator, a comment marker and the wildcards of LIKE and GLOB come back
    // unchanged only if keys are never taken for SQL or for patterns.
    const std::vector<std::string> keys = {"it's", "say \"hi\"", "a;b", "x'); DROP TABLE prefs; --", "%_*",
                                           ""};
    for (const auto& key : keys)
        store->SetString(key, key + "'; DELETE FROM prefs; --");
    store->Save();
    Reopen();

    // std::string compares bytes as unsigned values, as SQLite's default collation does, so both
    // lists have the same order.
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(StoredKeys(file), sorted);
    for (const auto& key : keys)
        EXPECT_EQ(store->GetString(key), key + "'; DELETE FROM prefs; --") << key;
    // A mere prefix of the stored key "it's" must not match it.
    EXPECT_FALSE(store->HasKey("it"));
}

TEST_F(SqlitePreferenceStoreTest, AKeyReadAsAnotherKindAnswersTheDefault) {
    store->SetInt("int", 5);
    store->SetFloat("float", 1.5f);
    store->SetString("string", "7");
    store->Save();
    Reopen();

    // Values are not converted between kinds, even where they could be: the string "7" read as an
    // int gives the default -1, not 7.
    EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("string", -1), -1);
    EXPECT_EQ(store->GetFloat("string", -1.0f), -1.0f);
    // The mismatched reads above leave the key and its value in place.
    EXPECT_TRUE(store->HasKey("string"));
    // Writing another kind replaces the value and its kind.
    store->SetFloat("int", 2.0f);
    store->Save();
    Reopen();
    EXPECT_EQ(store->GetFloat("int"), 2.0f);
    EXPECT_EQ(store->GetInt("int", -1), -1);
}

// A row whose value is not of the kind its row names (another program wrote a BLOB) is no value of this
// store's, but it is the player's: it stays in the file as found until its key is written or deleted.
TEST_F(SqlitePreferenceStoreTest, AValueOfAnotherKindIsKeptAsFoundUntilItsKeyIsWritten) {
    store->SetString("text", "kept");
    store->Save();
    // Closed before the rows are added from outside, so the next Open meets them while loading.
    store.reset();
    RunSql(file,
           "INSERT INTO prefs VALUES ('blob', 2, X'7B2200FF'), ('word', 0, 'abc'), ('gone', 1, X'01');");
    store = SqlitePreferenceStore::Open(file);
    ASSERT_FALSE(store->recoveredFromCorruption());
    // The first value has a NUL as its third byte, so its string is built with the explicit length
    // 4.
    const struct Case {
        const char* key;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"blob", std::string("{\"\0\xff", 4), "a BLOB"}, {"word", "abc", "text"}, {"gone", "\x01", "a BLOB"}};
    for (const Case& c : cases) {
        // Such a row counts as absent for HasKey, yet UnreadableValue still hands out its bytes.
        EXPECT_FALSE(store->HasKey(c.key)) << c.key;
        EXPECT_EQ(store->UnreadableValue(c.key), c.bytes) << c.key;
        EXPECT_TRUE(
            log.Contains(std::string("\"") + c.key + "\" holds " + c.logged, engine::LogLevel::Warning))
            << c.key;
    }
    EXPECT_EQ(store->UnreadableValue("text"), std::nullopt);

    store->SetInt("other", 1);
    store->Save();
    Reopen();
    EXPECT_EQ(store->UnreadableValue("blob"), cases[0].bytes) << "a save of other keys leaves the row alone";

    store->SetString("blob", "{}");
    store->DeleteKey("gone");
    // Writing or deleting a key drops its unreadable value at once, before any save.
    EXPECT_EQ(store->UnreadableValue("blob"), std::nullopt);
    EXPECT_EQ(store->UnreadableValue("gone"), std::nullopt);
    store->Save();
    Reopen();
    EXPECT_EQ(store->GetString("blob"), "{}");
    // "gone" was deleted and "blob" now holds a proper string, while "word" was never written, so
    // its row has come through both saves.
    EXPECT_EQ(StoredKeys(file), (std::vector<std::string>{"blob", "other", "text", "word"}));
    EXPECT_EQ(store->UnreadableValue("word"), "abc");
}

// Another program holding the file is no sign of damage: the file is left alone, nothing is written to it.
// (Waits out the store's busy timeout, about two seconds.)
TEST_F(SqlitePreferenceStoreTest, AFileLockedByAnotherProgramIsLeftAlone) {
    store->SetInt("saved-earlier", 1);
    store->Save();
    store.reset();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    // Unlike BEGIN IMMEDIATE in the test above, this lock also keeps the store from reading, so
    // Open can't learn what the file holds.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    store = SqlitePreferenceStore::Open(file);
    EXPECT_FALSE(store->persistent());
    EXPECT_FALSE(store->recoveredFromCorruption());
    EXPECT_TRUE(log.Contains(file.string(), engine::LogLevel::Error));
    // The store still takes values in memory, and Save returns false to tell the caller that they
    // did not reach the file.
    store->SetInt("while-locked", 2);
    EXPECT_FALSE(store->Save());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Free again, but it holds what this run never read: this run's state must not replace it.
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(log.Contains("holds values this run could not read", engine::LogLevel::Error));

    Reopen();
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt-1"));
    EXPECT_EQ(store->GetInt("saved-earlier"), 1);
    EXPECT_FALSE(store->HasKey("while-locked"));
}

// No file could be made at start (its folder was in the way); once it can be, the next save writes the
// whole state of the run.
TEST_F(SqlitePreferenceStoreTest, AStoreThatCouldNotBeCreatedSavesOnceItCan) {
    store.reset();
    const auto blocked = folder.path() / "blocked";
    WriteBytes(blocked, {'x'}); // a file where the store's folder should be
    const auto inside = blocked / "prefs.sqlite3";
    store = SqlitePreferenceStore::Open(inside);
    EXPECT_FALSE(store->persistent());
    // Held in memory while there is no file, so the later Save can write it without the key being
    // set again.
    store->SetString("progress", "level 2");
    EXPECT_FALSE(store->Save());

    std::filesystem::remove(blocked);
    std::filesystem::create_directories(blocked);
    EXPECT_TRUE(store->Save());
    // The new store opens before the assignment destroys the old one, so it reads what Save
    // committed and not something written on closing.
    store = SqlitePreferenceStore::Open(inside);
    EXPECT_EQ(store->GetString("progress"), "level 2");
}

// A file that is not this store's database is kept under a new name and a working store replaces it.
class UnreadablePreferenceFileTest : public SqlitePreferenceStoreTest {
protected:
    // Call this right after opening the store on a damaged file. original is the damaged content,
    // which must be found byte for byte under the new name, and n is the number at the end of that
    // name, which goes up with each file put aside in the same folder.
    void ExpectMovedAsideAndReplaced(const std::vector<char>& original, int n) {
        const std::filesystem::path expected = file.string() + ".corrupt-" + std::to_string(n);
        ASSERT_TRUE(store->recoveredFromCorruption());
        EXPECT_EQ(store->movedAsidePath(), expected);
        EXPECT_EQ(ReadBytes(expected), original);
        EXPECT_TRUE(log.Contains(file.string(), engine::LogLevel::Error));
        EXPECT_TRUE(log.Contains(expected.string(), engine::LogLevel::Error));
        ASSERT_TRUE(store->persistent());

        store->SetString("fresh", "works");
        store->Save();
        // Drops the messages about the recovery, so the last check sees only those of the second
        // opening.
        log.Clear();
        Reopen();
        EXPECT_FALSE(store->recoveredFromCorruption());
        EXPECT_EQ(store->GetString("fresh"), "works");
        EXPECT_FALSE(log.Contains("[PREFS]"));
    }
};

TEST_F(UnreadablePreferenceFileTest, RandomBytesAreMovedAsideWithoutOverwritingEarlierOnes) {
    engine::Random random(7);
    // The second pass spoils the working file that replaced the first one. The name ending in 1 is
    // taken by then, so the number has to move on to 2.
    for (int n = 1; n <= 2; ++n) {
        store.reset();
        std::vector<char> bytes(4096);
        for (char& b : bytes)
            b = static_cast<char>(random.Range(0, 256));
        WriteBytes(file, bytes);
        store = SqlitePreferenceStore::Open(file);
        ExpectMovedAsideAndReplaced(bytes, n);
    }
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt-1"));
}

TEST_F(UnreadablePreferenceFileTest, ADatabaseWithDamagedPagesIsMovedAside) {
    // 200 values of 100 bytes make at least 20000 bytes, well over the 8192 asserted below, so
    // there is data beyond the first 4096 bytes to damage.
    for (int i = 0; i < 200; ++i)
        store->SetString("key-" + std::to_string(i), std::string(100, 'v'));
    store->Save();
    store.reset();
    std::vector<char> bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 8192u);
    engine::Random random(3);
    // With its start intact the file still looks like a database, and the damage shows only when
    // later pages are read.
    for (std::size_t i = 4096; i < bytes.size(); ++i) // the header page stays whole
        bytes[i] = static_cast<char>(random.Range(0, 256));
    WriteBytes(file, bytes);

    store = SqlitePreferenceStore::Open(file);
    ExpectMovedAsideAndReplaced(bytes, 1);
}

TEST_F(UnreadablePreferenceFileTest, DatabasesWithAnotherLayoutAreMovedAside) {
    // The second layout has version 1 but no kind column, and the third has that column but
    // version 9, so neither a familiar version nor familiar columns are enough alone.
    const std::vector<std::pair<const char*, const char*>> layouts = {
        {"another program's tables", "CREATE TABLE scores (name TEXT, points INTEGER);"},
        {"prefs table with other columns",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT); PRAGMA user_version = 1;"},
        {"a schema version this build doesn't know",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
         " PRAGMA user_version = 9;"},
    };
    int n = 0;
    for (auto& [what, sql] : layouts) {
        SCOPED_TRACE(what);
        store.reset();
        // Removes only the main file. Those put aside by earlier passes stay, so the expected
        // number runs from 1 to 3.
        std::filesystem::remove(file);
        RunSql(file, sql);
        const std::vector<char> bytes = ReadBytes(file);
        store = SqlitePreferenceStore::Open(file);
        ExpectMovedAsideAndReplaced(bytes, ++n);
    }
}

// Files that read well but would not keep a save: found at open, kept aside as they were, and what could
// be read of them is carried into the fresh file, so nothing of the player's is lost.
TEST_F(UnreadablePreferenceFileTest, FilesThatWouldNotKeepASaveAreKeptAsideWithTheirValuesCarriedOver) {
    // Each entry spoils a closed, healthy file that already holds "progress". The stored row
    // itself is left as it is, so its value can still be read.
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"a header that makes SQLite open it read-only",
         [&] {
             std::vector<char> bytes = ReadBytes(file);
             bytes[18] = 3; // a write format this SQLite doesn't know
             WriteBytes(file, bytes);
         }},
        {"a trigger that drops every row written",
         [&] { RunSql(file, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;"); }},
        {"an extra index", [&] { RunSql(file, "CREATE INDEX by_kind ON prefs (kind);"); }},
        {"a constraint the store never declared",
         [&] {
             // writable_schema lets the stored table definition be rewritten in place. The added
             // check accepts "progress", with its 8 characters, but would refuse a key of 99 or
             // more.
             RunSql(file, "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs"
                          " (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value CHECK (length(key)"
                          " < 99))' WHERE name = 'prefs';");
         }},
    };
    int n = 0;
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        store.reset();
        std::filesystem::remove(file);
        store = SqlitePreferenceStore::Open(file);
        store->SetString("progress", "level 3");
        ASSERT_TRUE(store->Save());
        store.reset();
        damage();
        // Read after the damage, because the file put aside must equal the damaged one and not the
        // healthy one.
        const std::vector<char> bytes = ReadBytes(file);
        store = SqlitePreferenceStore::Open(file);
        EXPECT_EQ(store->GetString("progress"), "level 3");
        ExpectMovedAsideAndReplaced(bytes, ++n);
        // The helper has saved and reopened in between, so this second check shows that the value
        // is in the fresh file and not only in memory.
        EXPECT_EQ(store->GetString("progress"), "level 3");
    }
}

} // namespace
