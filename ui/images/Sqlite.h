#pragma once
// A thin RAII binding over SQLite: a connection and its prepared statements. Every value goes
// in through a bound parameter; texts are UTF-8, pictures BLOBs.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"

namespace kv {

class ESqliteError : public platform::Exception {
public:
    using platform::Exception::Exception;
};

class TSqliteStatement;

class TSqliteDb {
public:
    // ":memory:" for a private in-memory database.
    explicit TSqliteDb(const std::string& path);
    ~TSqliteDb();
    TSqliteDb(const TSqliteDb&) = delete;
    TSqliteDb& operator=(const TSqliteDb&) = delete;

    // Runs one or more statements without parameters.
    void Exec(std::string_view sql);
    [[nodiscard]] TSqliteStatement Prepare(std::string_view sql);
    std::int64_t LastInsertId() const;
    int Changes() const;
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class TSqliteStatement {
public:
    TSqliteStatement(sqlite3* db, std::string_view sql);
    ~TSqliteStatement();
    TSqliteStatement(TSqliteStatement&& other) noexcept;
    TSqliteStatement& operator=(TSqliteStatement&&) = delete;
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    // Parameters count from 1.
    TSqliteStatement& Bind(int index, std::string_view text);
    TSqliteStatement& Bind(int index, std::int64_t value);
    TSqliteStatement& BindBlob(int index, std::string_view bytes);
    TSqliteStatement& BindNull(int index);

    // True while a row is there.
    bool Step();
    void Reset();  // keeps the bindings
    void Run() { Step(); }

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_TEXT, ...
    bool IsNull(int column) const { return ColumnType(column) == SQLITE_NULL; }
    std::int64_t Int(int column) const;
    double Float(int column) const;
    std::string Text(int column) const;
    std::string Blob(int column) const;  // empty for NULL

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement kept for reuse when a scope ends, so that it holds nothing open between uses.
class [[nodiscard]] TStatementReset {
public:
    explicit TStatementReset(TSqliteStatement& statement) : statement_(statement) {}
    ~TStatementReset() { statement_.Reset(); }
    TStatementReset(const TStatementReset&) = delete;
    TStatementReset& operator=(const TStatementReset&) = delete;

private:
    TSqliteStatement& statement_;
};

}  // namespace kv
