// The in-memory table loading every row of an open query, side by side with a plain copy:
//   copy     - TkvRamQuery::LoadFromDataset on a TkvQuery with every row fetched (the table
//              takes the query's structure and appends each row);
//   baseline - the same rows read field by field (First / Next, each field as its own type)
//              into a std::vector of row structs.
// At 10,000 and 100,000 rows of BENCH_FETCH (integer key, varchar(40), numeric(15,2),
// timestamp; the table of bench_fetch, created and filled when missing). Times are medians of
// --runs runs (the 10,000-row pass ten times as many). The last line is
//   ramcopy ratios: copy/baseline R2 growth100k/10k G
// with R2 the larger of the two sizes' ratios and G the copy's growth from 10,000 to 100,000 rows.
//
//   bench_ramcopy --server localhost/3061 --password masterkey --database /tmp/kvt/default/data/bench.fdb
//                 [--runs N]

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchFetchTable.h"
#include "bench/BenchServer.h"
#include "bench/BenchTiming.h"
#include "data/kvQuery.h"
#include "data/kvRamQuery.h"
#include "db/kvTransaction.h"

namespace {

volatile std::int64_t sink = 0;

struct Row {
    std::int32_t id;
    std::string nazwa;
    platform::Currency kwota;
    platform::TDateTime czas;
};

struct Session {
    explicit Session(const bench::ServerOptions& o) {
        bench::Login(db, o);
        db.Open();
        tx.SetMainDatabase(&db);
    }
    ~Session() {
        if (tx.Active()) tx.Rollback();
        db.Close();
    }
    kv::TFIBDatabase db;
    kv::TkvTransaction tx;
};

// An open query of the first `rows` rows, every row fetched.
std::unique_ptr<kv::TkvQuery> OpenQuery(Session& s, int rows) {
    auto q = kv::TkvQuery::Create();
    q->SetDatabase(&s.db);
    q->SetTransaction(&s.tx);
    q->SetIdColumns("ID");
    q->SqlSet("ID, NAZWA, KWOTA, CZAS", "BENCH_FETCH", "ID < " + std::to_string(rows), "", "", "ID", "", "", "");
    if (!q->kvOpen("-a+t")) throw std::runtime_error("kvOpen: " + q->LastErrorStr());
    q->FetchAll();
    q->First();
    if (q->RecordCount() != rows) throw std::runtime_error("the table holds fewer rows than asked");
    return q;
}

double Copy(kv::TkvQuery& q) {
    kv::TkvRamQuery table;
    const double t = bench::Seconds([&] { table.LoadFromDataset(q); });
    if (table.RecordCount() != q.RecordCount()) throw std::runtime_error("the copy lost rows");
    sink = sink + table.RecordCount();
    return t;
}

double Baseline(kv::TkvQuery& q) {
    std::vector<Row> rows;
    const double t = bench::Seconds([&] {
        rows.reserve(static_cast<std::size_t>(q.RecordCount()));
        platform::TField& id = q.FieldByName("ID");
        platform::TField& nazwa = q.FieldByName("NAZWA");
        platform::TField& kwota = q.FieldByName("KWOTA");
        platform::TField& czas = q.FieldByName("CZAS");
        for (q.First(); !q.Eof(); q.Next())
            rows.push_back({id.AsInteger(), nazwa.AsString(), kwota.AsCurrency(), czas.AsDateTime()});
    });
    sink = sink + static_cast<std::int64_t>(rows.size());
    return t;
}

struct Measure {
    double copy, baseline;
};

Measure Run(Session& s, int rows, int runs) {
    auto q = OpenQuery(s, rows);
    std::vector<double> copy, baseline;
    for (int i = 0; i < runs; ++i) {
        copy.push_back(Copy(*q));
        baseline.push_back(Baseline(*q));
    }
    return {bench::Median(copy), bench::Median(baseline)};
}

}  // namespace

int main(int argc, char** argv) {
    try {
        bench::ServerOptions o;
        o.runs = 5;
        bench::ParseServerOptions(argc, argv, o);
        bench::EnsureFetchTable(o);
        Session s(o);
        const Measure small = Run(s, 10000, o.runs * 10);
        const Measure large = Run(s, 100000, o.runs);
        std::printf("rows      copy (s)   baseline (s)   copy/baseline\n");
        std::printf("10000   %9.4f   %12.4f   %13.2f\n", small.copy, small.baseline, small.copy / small.baseline);
        std::printf("100000  %9.4f   %12.4f   %13.2f\n", large.copy, large.baseline, large.copy / large.baseline);
        const double ratio = std::max(small.copy / small.baseline, large.copy / large.baseline);
        std::printf("baseline growth100k/10k %.2f\n", large.baseline / small.baseline);
        std::printf("ramcopy ratios: copy/baseline %.2f growth100k/10k %.2f\n", ratio, large.copy / small.copy);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bench_ramcopy: " << e.what() << "\n";
        return 1;
    }
}
