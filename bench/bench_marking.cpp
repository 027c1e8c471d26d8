// Marking every row of an open query and reading the marks back, on 10,000 and 100,000 rows,
// side by side with a plain loop:
//   mark     - TkvQuery (all rows fetched, the progress manager present without a window):
//              MarkAllRows, then the keys of the marked rows and GetMarkedRows("ID");
//   baseline - the same dataset walked with First/Next, each key read into a
//              std::unordered_set<int32_t>, then the same IN text written with std::to_chars.
//   copy     - TkvRamQuery::LoadFromDataset of the same query (the table takes its structure
//              and appends each row);
//   baseline - the same rows read field by field (each as its own type) into a std::vector of
//              row structs.
// Times are medians of several runs; the last line is
//   marking ratios: mark/baseline R1 copy/baseline R2 growth100k/10k R3
// with R1 and R2 the larger ratio of the two sizes and R3 the larger growth of the two measures
// from 10,000 to 100,000 rows.
//
//   bench_marking --server localhost/3061 --password masterkey --database /tmp/kvt/default/data/marking.fdb
//                 [--runs N]
//
// The table BENCH_MARKING (100,000 rows: integer key, varchar(40), numeric(15,2), timestamp) is
// created when missing.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/BenchServer.h"
#include "bench/BenchSession.h"
#include "bench/BenchStats.h"
#include "data/kvQuery.h"
#include "data/kvQueryHooks.h"
#include "data/kvRamQuery.h"
#include "db/kvTransaction.h"
#include "ui/progress/Postep.h"
#include "ui/progress/PostepQuery.h"

namespace {

constexpr int kRows = 100000;

volatile std::int64_t sink = 0;

void EnsureTable(const bench::ServerOptions& o) {
    kv::TFIBDatabase db;
    bench::OpenOrCreate(db, o);
    if (bench::Scalar(db, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BENCH_MARKING'") == 1) return;
    std::cerr << "filling BENCH_MARKING with " << kRows << " rows\n";
    kv::TFIBTransaction t;
    t.SetMainDatabase(&db);
    t.ExecSQLImmediate("CREATE TABLE BENCH_MARKING (ID INTEGER NOT NULL PRIMARY KEY,"
                       " NAZWA VARCHAR(40) CHARACTER SET WIN1250, KWOTA NUMERIC(15,2), CZAS TIMESTAMP)");
    t.Commit();
    t.ExecSQLImmediate("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kRows) +
                       ") DO BEGIN INSERT INTO BENCH_MARKING VALUES (:I, 'Zażółć gęślą jaźń nr ' || :I,"
                       " :I * 1.25 + 0.01, DATEADD(:I SECOND TO TIMESTAMP '2024-01-01 08:00:00')); I = I + 1; END END");
    t.Commit();
}

// The query of the first `rows` rows, open with every row fetched.
void OpenAll(kv::TkvQuery& q, bench::Session& s, int rows) {
    q.SetDatabase(&s.db);
    q.SetTransaction(&s.tx);
    q.SetIdColumns("ID");
    q.SqlSet("ID, NAZWA, KWOTA, CZAS", "BENCH_MARKING", "ID <= " + std::to_string(rows), "", "", "ID", "", "", "");
    if (!q.kvOpen("-a+t")) throw std::runtime_error("kvOpen: " + q.LastErrorStr());
    q.Last();
    if (q.RecordCount() != rows) throw std::runtime_error("fetched " + std::to_string(q.RecordCount()));
    q.First();
}

// MarkAllRows, the marked rows' keys, the IN text.
void Mark(kv::TkvQuery& q, int rows) {
    q.PrepareMark("ID");
    if (!q.MarkAllRows()) throw std::runtime_error("MarkAllRows");
    const std::vector<std::int32_t> keys = q.GetMarkedRowsAsList(kv::sftMarked, "ID");
    const std::string text = q.GetMarkedRows("ID");
    if (static_cast<int>(keys.size()) != rows || q.MarkCount() != rows) throw std::runtime_error("marks lost");
    sink = sink + static_cast<std::int64_t>(text.size()) + keys.back();
    q.UnPrepareMark();
}

void Baseline(kv::TkvQuery& q, int rows) {
    std::unordered_set<std::int32_t> keys;
    std::vector<std::int32_t> order;
    order.reserve(static_cast<std::size_t>(rows));
    platform::TField& id = q.FieldByName("ID");
    for (q.First(); !q.Eof(); q.Next()) {
        const std::int32_t key = id.AsInteger();
        if (keys.insert(key).second) order.push_back(key);
    }
    std::string text = "(";
    text.reserve(order.size() * 12 + order.size() / 1498 * 16);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // IN lists of at most 1,499 keys.
        if (i > 0) text += (i - 1) > 0 && (i - 1) % 1498 == 0 ? ") or ID in (" : ",";
        char buffer[16];
        text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, order[i]).ptr);
    }
    text += ')';
    if (static_cast<int>(keys.size()) != rows) throw std::runtime_error("baseline keys");
    sink = sink + static_cast<std::int64_t>(text.size());
}

struct Row {
    std::int32_t id;
    std::string nazwa;
    platform::Currency kwota;
    platform::TDateTime czas;
};

void Copy(kv::TkvQuery& q) {
    kv::TkvRamQuery table;
    table.LoadFromDataset(q);
    if (table.RecordCount() != q.RecordCount()) throw std::runtime_error("the copy lost rows");
    sink = sink + table.RecordCount();
}

void CopyBaseline(kv::TkvQuery& q) {
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(q.RecordCount()));
    platform::TField& id = q.FieldByName("ID");
    platform::TField& nazwa = q.FieldByName("NAZWA");
    platform::TField& kwota = q.FieldByName("KWOTA");
    platform::TField& czas = q.FieldByName("CZAS");
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back({id.AsInteger(), nazwa.AsString(), kwota.AsCurrency(), czas.AsDateTime()});
    sink = sink + static_cast<std::int64_t>(rows.size());
}

}  // namespace

int main(int argc, char** argv) {
    try {
        bench::ServerOptions o;
        o.runs = 5;
        bench::ParseServerOptions(argc, argv, o);
        EnsureTable(o);
        kv::TZarzadcaPostep manager;  // no window
        kv::SetQueryProgress(kv::QueryProgressOf(manager));
        struct Uninstall {
            ~Uninstall() { kv::SetQueryProgress(nullptr); }
        } uninstall;

        bench::Session s(o);
        double markRatio = 0, copyRatio = 0;
        double markTime[2] = {0, 0}, baseTime[2] = {0, 0}, copyTime[2] = {0, 0}, copyBaseTime[2] = {0, 0};
        const int sizes[2] = {10000, kRows};
        for (int k = 0; k < 2; ++k) {
            const int rows = sizes[k];
            kv::TkvQuery q;
            OpenAll(q, s, rows);
            // Small sizes run more often, so their medians are as steady.
            const int runs = o.runs * (rows == kRows ? 1 : 5);
            std::vector<double> mark, plain, copy, copyPlain;
            for (int r = 0; r < runs; ++r) {
                plain.push_back(bench::Seconds([&] { Baseline(q, rows); }));
                mark.push_back(bench::Seconds([&] { Mark(q, rows); }));
                copyPlain.push_back(bench::Seconds([&] { CopyBaseline(q); }));
                copy.push_back(bench::Seconds([&] { Copy(q); }));
            }
            markTime[k] = bench::Median(mark);
            baseTime[k] = bench::Median(plain);
            copyTime[k] = bench::Median(copy);
            copyBaseTime[k] = bench::Median(copyPlain);
            std::printf("mark %6d rows: TkvQuery %.4f s, baseline %.4f s, ratio %.2f (median of %d)\n", rows,
                        markTime[k], baseTime[k], markTime[k] / baseTime[k], runs);
            std::printf("copy %6d rows: TkvRamQuery %.4f s, baseline %.4f s, ratio %.2f (median of %d)\n", rows,
                        copyTime[k], copyBaseTime[k], copyTime[k] / copyBaseTime[k], runs);
            markRatio = std::max(markRatio, markTime[k] / baseTime[k]);
            copyRatio = std::max(copyRatio, copyTime[k] / copyBaseTime[k]);
        }
        // Reading 100,000 rows' values leaves the processor's caches: the plain loops grow too.
        std::printf("baseline growth100k/10k: mark %.2f copy %.2f\n", baseTime[1] / baseTime[0],
                    copyBaseTime[1] / copyBaseTime[0]);
        const double growth = std::max(markTime[1] / markTime[0], copyTime[1] / copyTime[0]);
        std::printf("marking ratios: mark/baseline %.2f copy/baseline %.2f growth100k/10k %.2f\n", markRatio,
                    copyRatio, growth);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bench_marking: " << e.what() << "\n";
        return 1;
    }
}
