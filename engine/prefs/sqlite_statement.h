#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::sqlite {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// A prepared statement. Values are always bound, never spliced into the SQL text, so no key or value
// can change what a statement does.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);

    bool ok() const { return stmt_ != nullptr; }
    int prepareResult() const { return prepareResult_; }

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    // SQLITE_ROW, SQLITE_DONE or an error code (a failed bind is reported here, not run with a NULL).
    int Step();
    // Ready to run again with new values.
    void Reset();

    int ColumnType(int column) const { return sqlite3_column_type(stmt_.get(), column); }
    std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(stmt_.get(), column); }
    double ColumnDouble(int column) const { return sqlite3_column_double(stmt_.get(), column); }
    std::string ColumnText(int column) const;
    // The value's bytes as stored, whatever its type (numbers as their text; NULL as nothing).
    std::string ColumnBytes(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
    int prepareResult_ = SQLITE_MISUSE;
    int bindResult_ = SQLITE_OK;
};

// Runs SQL that carries no values (schema and transaction control).
int Exec(sqlite3* db, const char* sql);
std::string ErrorText(sqlite3* db);

} // namespace engine::sqlite
