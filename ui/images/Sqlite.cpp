/*
 * Wraps the SQLite C API. TSqliteDb owns a connection and TSqliteStatement owns a statement
 * prepared on it. Every failing call is turned into ESqliteError carrying SQLite's message. A
 * statement keeps only the raw connection pointer, so the TSqliteDb must outlive every statement
 * prepared from it.
 */
#include "ui/images/Sqlite.h"

#include <utility>

namespace kv {
namespace {

// A null connection means SQLite could not even allocate one, so there is no handle to ask for a
// message.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw ESqliteError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

TSqliteDb::TSqliteDb(const std::string& path) {
    // SQLITE_OPEN_URI lets the path also be a "file:" URI, besides a plain file name or
    // ":memory:".
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // The open call can hand back a handle even when it fails, and that handle must still be
        // closed; closing a null handle does nothing.
        sqlite3_close(db_);
        throw ESqliteError("Nie można otworzyć bazy " + path + ": " + message);
    }
    // Result codes returned from this connection afterwards carry extended detail instead of only
    // the primary code.
    sqlite3_extended_result_codes(db_, 1);
}

TSqliteDb::~TSqliteDb() { sqlite3_close(db_); }

void TSqliteDb::Exec(std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases SQLite's buffer.
        const std::string message = error ? error : "?";
        sqlite3_free(error);
        throw ESqliteError(message + " [" + text + "]");
    }
}

TSqliteStatement TSqliteDb::Prepare(std::string_view sql) { return TSqliteStatement(db_, sql); }

std::int64_t TSqliteDb::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int TSqliteDb::Changes() const { return sqlite3_changes(db_); }

TSqliteStatement::TSqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        Fail(db, std::string(sql));
    // Text holding only whitespace or comments prepares without error but yields no statement.
    if (stmt_ == nullptr) throw ESqliteError("Puste polecenie SQL");
}

TSqliteStatement::~TSqliteStatement() { sqlite3_finalize(stmt_); }

TSqliteStatement::TSqliteStatement(TSqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

TSqliteStatement& TSqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the viewed storage need not live until the
    // statement runs.
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(db_, "bind");
    return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
    return *this;
}

TSqliteStatement& TSqliteStatement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(db_, "bind");
    return *this;
}

TSqliteStatement& TSqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) Fail(db_, "bind");
    return *this;
}

bool TSqliteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Any code other than ROW or DONE throws with the statement's SQL text; Fail never returns, so
    // no return value is needed here.
    Fail(db_, sqlite3_sql(stmt_));
}

// The result is not checked, because Step has already raised any failure of the last step.
void TSqliteStatement::Reset() { sqlite3_reset(stmt_); }

int TSqliteStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }
std::string TSqliteStatement::ColumnName(int column) const { return sqlite3_column_name(stmt_, column); }
int TSqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
std::int64_t TSqliteStatement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
double TSqliteStatement::Float(int column) const { return sqlite3_column_double(stmt_, column); }

std::string TSqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The length comes from sqlite3_column_bytes, read after the text conversion, so embedded NUL
    // bytes are kept.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::string TSqliteStatement::Blob(int column) const {
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    // A zero-length BLOB also gives a null pointer, so both NULL and empty values come back as an
    // empty string.
    return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

}  // namespace kv
