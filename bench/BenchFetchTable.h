/*
 * Makes sure the BENCH_FETCH table exists with exactly kFetchTableRows rows before a benchmark
 * reads it. EnsureFetchTable opens the database, creating it if needed, and looks the table up in
 * RDB$RELATIONS. If the table is there, it counts the rows and keeps the table only when the count
 * matches. Otherwise it drops the table, recreates it and fills it in ten EXECUTE BLOCK batches,
 * committing after each.
 */
#pragma once
// The 1,000,000-row table BENCH_FETCH (integer, bigint, varchar(40) in WIN1250, timestamp,
// numeric(15,2)) that the fetch benchmarks read, created and filled when missing.

#include <iostream>
#include <string>

#include "bench/BenchServer.h"
#include "db/access/FIBDatabase.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"

namespace bench {

// The row count the table must have; a table with any other count is dropped and rebuilt.
inline constexpr int kFetchTableRows = 1000000;

inline void EnsureFetchTable(const ServerOptions& o) {
    kv::TFIBDatabase db;
    bench::OpenOrCreate(db, o);
    kv::TFIBTransaction t;
    t.SetMainDatabase(&db);
    kv::TFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().SetText("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BENCH_FETCH'");
    q.Open();
    // RDB$RELATIONS holds one row per relation name, so the count is 1 when the table exists and 0
    // otherwise.
    const bool exists = q.Fields()[0]->AsInteger() == 1;
    q.Close();
    if (exists) {
        q.SelectSQL().SetText("SELECT COUNT(*) FROM BENCH_FETCH");
        q.Open();
        const int rows = q.Fields()[0]->AsInteger();
        q.Close();
        // The reads are committed before the count decides between keeping the table and dropping
        // it.
        t.Commit();
        if (rows == kFetchTableRows) return;
        t.ExecSQLImmediate("DROP TABLE BENCH_FETCH");
        t.Commit();
    }
    std::cerr << "filling BENCH_FETCH with " << kFetchTableRows << " rows\n";
    t.ExecSQLImmediate(
        "CREATE TABLE BENCH_FETCH (ID INTEGER NOT NULL, DUZA BIGINT, NAZWA VARCHAR(40) CHARACTER SET WIN1250,"
        " CZAS TIMESTAMP, KWOTA NUMERIC(15,2))");
    // The CREATE is committed before the inserts, because Firebird uses new metadata only after
    // its commit.
    t.Commit();
    // A text of 18 to 36 characters, every third one with Polish letters.
    for (int from = 0; from < kFetchTableRows; from += 100000) {
        // Each block inserts IDs from `from` up to but not including from + 100,000, so ten
        // batches cover 0 to 999,999; the batch at from = 200,000 writes IDs 200,000 to 299,999.
        t.ExecSQLImmediate(
            "EXECUTE BLOCK AS DECLARE I INTEGER = " + std::to_string(from) +
            "; BEGIN WHILE (I < " + std::to_string(from + 100000) +
            ") DO BEGIN INSERT INTO BENCH_FETCH VALUES (:I, :I * 4294967311,"
            " IIF(MOD(:I, 3) = 0, 'Zażółć gęślą jaźń nr ' || :I, 'Klient numer ' || :I || LPAD('', MOD(:I, 13), 'x')),"
            " DATEADD(:I SECOND TO TIMESTAMP '2024-01-01 08:00:00'), :I * 1.25 + 0.01); I = I + 1; END END");
        t.Commit();
    }
}

}  // namespace bench
