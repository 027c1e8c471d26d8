// The query component against the access layer it stands on, side by side on the 1,000,000-row
// table of bench_fetch (created when missing):
//   open   - TkvQuery (SELECT from parts, kvOpen, kvNext, every field read as its native type)
//            against TFIBQuery (Open, Next), both fetching 1000 rows a block;
//   requery - on a 100,000-row query standing on row 90,000: ReQuery(F5, ...) back to that row
//            against a plain reopen (Close, Open, moving to the same record number).
// Times are medians of several runs. The last line:
//   query ratios: component/access R1 requery/reopen R2
//
//   bench_query --server localhost/3061 --password masterkey --database /tmp/kvt/default/data/bench.fdb [--runs N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchFetchTable.h"
#include "bench/BenchServer.h"
#include "bench/BenchSession.h"
#include "data/kvQuery.h"
#include "db/kvTransaction.h"

namespace {

constexpr int kBlock = 1000;
constexpr int kRequeryRows = 100000;
constexpr int kStandOn = 90000;

volatile std::int64_t sink = 0;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ReadRow(platform::TDataSet& q) {
    const auto& f = q.Fields();
    sink += f[0]->AsInteger() + f[1]->AsLargeInt() + static_cast<std::int64_t>(f[2]->AsString().size()) +
            static_cast<std::int64_t>(f[3]->AsDateTime()) + f[4]->AsCurrency().raw;
}

int FetchComponent(bench::Session& s) {
    kv::TkvQuery q;
    q.SetDatabase(&s.db);
    q.SetTransaction(&s.tx);
    q.SqlSet("ID, DUZA, NAZWA, CZAS, KWOTA", "BENCH_FETCH", "", "", "", "", "", "", "");
    if (!q.kvOpen("-a")) throw std::runtime_error("kvOpen: " + q.LastErrorStr());
    int rows = 0;
    for (; !q.Eof(); q.kvNext()) {
        ReadRow(q);
        ++rows;
    }
    q.kvClose();
    return rows;
}

int FetchAccess(bench::Session& s) {
    kv::TFIBQuery q;
    q.SetDatabase(&s.db);
    q.SetTransaction(&s.tx);
    q.FetchBlockSize = kBlock;
    q.SelectSQL().SetText("SELECT ID, DUZA, NAZWA, CZAS, KWOTA\r\nFROM BENCH_FETCH");
    q.Open();
    int rows = 0;
    for (; !q.Eof(); q.Next()) {
        ReadRow(q);
        ++rows;
    }
    q.Close();
    return rows;
}

const std::string kWhere = "ID < " + std::to_string(kRequeryRows);

double Requery(bench::Session& s) {
    kv::TkvQuery q;
    q.SetDatabase(&s.db);
    q.SetTransaction(&s.tx);
    q.SetIdColumns("ID");
    q.SqlSet("ID, DUZA, NAZWA, CZAS, KWOTA", "BENCH_FETCH", kWhere, "", "", "ID", "", "", "");
    if (!q.kvOpen("-a")) throw std::runtime_error("kvOpen: " + q.LastErrorStr());
    q.SetRecNo(kStandOn);
    const int key = q.FieldByName("ID").AsInteger();
    const double t = Seconds([&] { q.ReQuery(kv::F5, q.IdValue(), "-a"); });
    if (q.FieldByName("ID").AsInteger() != key) throw std::runtime_error("ReQuery lost the row");
    return t;
}

double Reopen(bench::Session& s) {
    kv::TFIBQuery q;
    q.SetDatabase(&s.db);
    q.SetTransaction(&s.tx);
    q.FetchBlockSize = kBlock;
    q.SelectSQL().SetText("SELECT ID, DUZA, NAZWA, CZAS, KWOTA\r\nFROM BENCH_FETCH\r\nWHERE\r\n(" + kWhere +
                          ")\r\nORDER BY ID ");
    q.Open();
    q.SetRecNo(kStandOn);
    const int key = q.FieldByName("ID").AsInteger();
    const double t = Seconds([&] {
        q.Close();
        q.Open();
        q.SetRecNo(kStandOn);
    });
    if (q.FieldByName("ID").AsInteger() != key) throw std::runtime_error("the reopen lost the row");
    return t;
}

}  // namespace

int main(int argc, char** argv) try {
    bench::ServerOptions o;
    o.runs = 5;
    bench::ParseServerOptions(argc, argv, o, [](const std::string&, const std::string&) { return false; });
    bench::EnsureFetchTable(o);
    bench::Session s(o);
    std::vector<double> component, access, requery, reopen;
    for (int run = 0; run < o.runs; ++run) {
        int rows = 0;
        access.push_back(Seconds([&] { rows = FetchAccess(s); }));
        if (rows != bench::kFetchTableRows) throw std::runtime_error("TFIBQuery fetched " + std::to_string(rows));
        component.push_back(Seconds([&] { rows = FetchComponent(s); }));
        if (rows != bench::kFetchTableRows) throw std::runtime_error("TkvQuery fetched " + std::to_string(rows));
        reopen.push_back(Reopen(s));
        requery.push_back(Requery(s));
    }
    const double r1 = Median(component) / Median(access);
    const double r2 = Median(requery) / Median(reopen);
    std::printf("open+fetch %d rows: TkvQuery %.3f s, TFIBQuery %.3f s (median of %d)\n", bench::kFetchTableRows,
                Median(component), Median(access), o.runs);
    std::printf("back to row %d of %d: ReQuery(F5) %.3f s, reopen %.3f s\n", kStandOn, kRequeryRows, Median(requery),
                Median(reopen));
    std::printf("query ratios: component/access %.2f requery/reopen %.2f\n", r1, r2);
    return 0;
} catch (const std::exception& e) {
    std::cerr << "bench_query: " << e.what() << "\n";
    return 1;
}
