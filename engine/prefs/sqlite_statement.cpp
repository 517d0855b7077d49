/*
 * Wraps SQLite's C calls so that a failed prepare or bind is remembered in the statement and comes
 * out of Step as its result code. Callers can therefore chain Bind calls and check once. A run
 * goes bind, Step, read columns, Reset; column values belong to the row that the last Step
 * returned with SQLITE_ROW.
 */
#include "engine/prefs/sqlite_statement.h"

namespace engine::sqlite {

Statement::Statement(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    prepareResult_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    stmt_.reset(raw);
    if (prepareResult_ != SQLITE_OK) stmt_.reset();
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during this call, so the caller's buffer need
    // not live until Step.
    const int rc =
        sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    // The first failure is kept until Reset; a later good bind must not hide it.
    if (rc != SQLITE_OK && bindResult_ == SQLITE_OK) bindResult_ = rc;
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_.get(), index, value);
    if (rc != SQLITE_OK && bindResult_ == SQLITE_OK) bindResult_ = rc;
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    const int rc = sqlite3_bind_double(stmt_.get(), index, value);
    if (rc != SQLITE_OK && bindResult_ == SQLITE_OK) bindResult_ = rc;
    return *this;
}

int Statement::Step() {
    // SQLITE_MISUSE covers a default-constructed statement and SQL that prepares without error but
    // holds no statement, such as a lone comment.
    if (!stmt_) return prepareResult_ == SQLITE_OK ? SQLITE_MISUSE : prepareResult_;
    if (bindResult_ != SQLITE_OK) return bindResult_;
    return sqlite3_step(stmt_.get());
}

void Statement::Reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_.get());
    // sqlite3_reset keeps bound values, so without this a parameter left unbound in the next run
    // would reuse the old one.
    sqlite3_clear_bindings(stmt_.get());
    bindResult_ = SQLITE_OK;
}

std::string Statement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
    const int bytes = sqlite3_column_bytes(stmt_.get(), column); // after the text call, as SQLite asks
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

std::string Statement::ColumnBytes(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_.get(), column));
    const int size = sqlite3_column_bytes(stmt_.get(), column); // after the blob call, as SQLite asks
    return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

} // namespace engine::sqlite
