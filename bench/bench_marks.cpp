// The mark sets and the key list on 10,000 and 100,000 keys, each side by side with a baseline:
//   add   - marking every key (TkvBitSet, TkvBitSet64, TkvBitSetStr, TkvListaID.AddWithCheck)
//           against inserting it into a std::unordered_set (of the case-folded texts for text keys);
//   test  - testing every key against the set's count;
//   build - the IN condition (the column form, or GetWhereExt) against a plain std::string built
//           with reserve and std::to_chars into the same text;
//   query - SELECT ... WHERE + the condition run on the server through TFIBQuery, every row
//           fetched, against the baseline's text run the same way.
// Keys come in a shuffled order; text keys carry Polish letters. Times are medians of several
// runs (the 10,000-key passes ten times as many). The last line is
//   marks ratios: mark/baseline R1 growth100k/10k R2
// with R1 the worst step ratio and R2 the worst growth of a step from 10,000 to 100,000 keys.
//
//   bench_marks --server localhost/3061 --password masterkey --database /tmp/kvt/default/data/marks.fdb
//               [--runs N] [--query-keys N]
//
// Firebird 3 compiles and runs OR-ed IN lists in time that grows with the square of the number
// of keys (about 4 s for 10,000 keys, a minute for 30,000), the same for any text of the same
// keys. The query step therefore runs on the passes of at most --query-keys keys (default
// 10,000); the 100,000-key query, some ten minutes per run, with --query-keys 100000.
//
// The table BENCH_MARKS (100,000 rows, indexed integer, bigint and text keys) is created when
// missing.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/kvBitSet.h"
#include "data/kvInList.h"
#include "data/kvListaID.h"
#include "bench/BenchServer.h"
#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "platform/dataset/Field.h"

namespace {

constexpr int kRows = 100000;
constexpr std::int64_t kBigFactor = 4294967311LL;  // DUZA = ID * this: beyond 32 bits

struct Options : bench::ServerOptions {
    int queryKeys = 10000;
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    o.runs = 3;
    bench::ParseServerOptions(argc, argv, o, [&](const std::string& name, const std::string& value) {
        if (name == "--query-keys") {
            o.queryKeys = std::atoi(value.c_str());
            return true;
        }
        return false;
    });
    return o;
}

using bench::Login;

volatile std::int64_t sink = 0;

// The text key of row id, as the table holds it.
std::string Kod(int id) { return (id % 2 ? "Łódź-" : "kłos-") + std::to_string(id); }

void EnsureData(const Options& o) {
    kv::TFIBDatabase db;
    bench::OpenOrCreate(db, o);
    kv::TFIBTransaction t;
    t.SetMainDatabase(&db);
    kv::TFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().SetText("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BENCH_MARKS'");
    q.Open();
    const bool exists = q.Fields()[0]->AsInteger() == 1;
    q.Close();
    if (exists) {
        t.Commit();
        return;
    }
    std::cerr << "filling BENCH_MARKS with " << kRows << " rows\n";
    t.ExecSQLImmediate("CREATE TABLE BENCH_MARKS (ID INTEGER NOT NULL PRIMARY KEY, DUZA BIGINT NOT NULL,"
                       " KOD VARCHAR(20) CHARACTER SET WIN1250 NOT NULL)");
    t.Commit();
    t.ExecSQLImmediate("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kRows) +
                       ") DO BEGIN INSERT INTO BENCH_MARKS VALUES (:I, :I * " + std::to_string(kBigFactor) +
                       ", IIF(MOD(:I, 2) = 1, 'Łódź-', 'kłos-') || :I); I = I + 1; END END");
    t.Commit();
    t.ExecSQLImmediate("CREATE INDEX BENCH_MARKS_DUZA ON BENCH_MARKS (DUZA)");
    t.ExecSQLImmediate("CREATE INDEX BENCH_MARKS_KOD ON BENCH_MARKS (KOD)");
    t.Commit();
}

// Runs the condition and fetches every row; the number of rows.
int Query(const Options& o, const std::string& condition) {
    kv::TFIBDatabase db;
    Login(db, o);
    db.Open();
    kv::TFIBTransaction t;
    t.SetMainDatabase(&db);
    t.SetIsReadOnly(true);
    kv::TFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().SetText("SELECT ID FROM BENCH_MARKS WHERE " + condition);
    q.Open();
    platform::TField& id = q.FBN("ID");
    int rows = 0;
    for (; !q.Eof(); q.Next(), ++rows) sink = sink + id.AsInteger();
    return rows;
}

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// ---- one collection and its baseline --------------------------------------------------------

enum Step { kAdd, kTest, kBuild, kQuery, kSteps };
const char* const kStepNames[kSteps] = {"add", "test", "build", "query"};

// One pass of one side: the times of its steps, and the condition it built.
struct Pass {
    double seconds[kSteps] = {};
    std::string condition;
};

// The plain text of the mark sets' column form: keys by to_chars, the same joints.
template <class Write>
std::string PlainColumnText(std::size_t n, std::size_t perKey, const char* column, Write write) {
    std::string out;
    out.reserve(n * perKey + n / kv::kMarkChunk * 32);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            if ((i - 1) > 0 && (i - 1) % kv::kMarkChunk == 0) {
                out += ") or ";
                out += column;
                out += " in (";
            } else {
                out += ',';
            }
        }
        write(out, i);
    }
    return out;
}

template <class Int>
Pass NumberPass(const std::vector<Int>& keys, bool mark, const char* column) {
    Pass p;
    if (mark) {
        using Set = std::conditional_t<sizeof(Int) == 4, kv::TkvBitSet, kv::TkvBitSet64>;
        Set set;
        p.seconds[kAdd] = Seconds([&] { for (const Int k : keys) set.Zaznacz(k); });
        p.seconds[kTest] = Seconds([&] {
            int found = 0;
            for (const Int k : keys) found += set.JestZaznaczony(k);
            sink = sink + found;
        });
        p.seconds[kBuild] = Seconds([&] { p.condition = std::string(column) + " in (" + set.GetMarkRowsAsString(column) + ")"; });
    } else {
        std::unordered_set<Int> set;
        p.seconds[kAdd] = Seconds([&] { for (const Int k : keys) set.insert(k); });
        p.seconds[kTest] = Seconds([&] {
            int found = 0;
            for (const Int k : keys) found += static_cast<int>(set.count(k));
            sink = sink + found;
        });
        p.seconds[kBuild] = Seconds([&] {
            p.condition = std::string(column) + " in (" +
                          PlainColumnText(keys.size(), sizeof(Int) == 4 ? 12 : 21, column,
                                          [&](std::string& out, std::size_t i) { kv::AppendInteger(out, keys[i]); }) +
                          ")";
        });
    }
    return p;
}

Pass TextPass(const std::vector<std::string>& keys, bool mark) {
    Pass p;
    if (mark) {
        kv::TkvBitSetStr set;
        p.seconds[kAdd] = Seconds([&] { for (const auto& k : keys) set.ZaznaczKey(k); });
        p.seconds[kTest] = Seconds([&] {
            int found = 0;
            for (const auto& k : keys) found += set.JestZaznaczonyKey(k);
            sink = sink + found;
        });
        p.seconds[kBuild] = Seconds([&] { p.condition = "KOD in (" + set.GetMarkRowsAsString("KOD") + ")"; });
    } else {
        std::unordered_set<std::string> set;
        p.seconds[kAdd] = Seconds([&] { for (const auto& k : keys) set.insert(kv::FoldKeyText(k)); });
        p.seconds[kTest] = Seconds([&] {
            int found = 0;
            for (const auto& k : keys) found += static_cast<int>(set.count(kv::FoldKeyText(k)));
            sink = sink + found;
        });
        p.seconds[kBuild] = Seconds([&] {
            p.condition = "KOD in (" +
                          PlainColumnText(keys.size(), 16, "KOD",
                                          [&](std::string& out, std::size_t i) {
                                              out += '\'';
                                              out.append(keys[i], 0, keys[i].size() - 1);  // without "^"
                                              out += '\'';
                                          }) +
                          ")";
        });
    }
    return p;
}

Pass ListPass(const std::vector<int>& keys, bool mark) {
    Pass p;
    if (mark) {
        kv::TkvListaID list;
        p.seconds[kAdd] = Seconds([&] { for (const int k : keys) list.AddWithCheck(k); });
        p.seconds[kTest] = Seconds([&] {
            int found = 0;
            for (const int k : keys) found += list.CheckID(k) >= 0;
            sink = sink + found;
        });
        p.seconds[kBuild] = Seconds([&] { p.condition = list.GetWhereExt("ID"); });
    } else {
        std::unordered_set<int> set;
        p.seconds[kAdd] = Seconds([&] { for (const int k : keys) set.insert(k); });
        p.seconds[kTest] = Seconds([&] {
            int found = 0;
            for (const int k : keys) found += static_cast<int>(set.count(k));
            sink = sink + found;
        });
        p.seconds[kBuild] = Seconds([&] {
            std::string out;
            out.reserve(keys.size() * 12 + keys.size() / 500 * 24 + 2);
            out += '(';
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (i % 500 == 0) out += i ? ")) OR (ID in (" : "(ID in (";
                else out += ',';
                kv::AppendInteger(out, keys[i]);
            }
            out += ")))";
            p.condition = std::move(out);
        });
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The suite's programs run for hours: their heap is warm. Freed blocks stay with the
        // process, so that no pass (ours or a baseline's) pays the kernel for fresh pages an
        // earlier pass already had; otherwise the 100,000-key passes measure page faults.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        const Options o = ParseOptions(argc, argv);
        EnsureData(o);
        std::mt19937 random(42);
        std::vector<int> all(kRows);
        for (int i = 0; i < kRows; ++i) all[static_cast<std::size_t>(i)] = i + 1;
        std::shuffle(all.begin(), all.end(), random);

        const char* const names[] = {"TkvBitSet", "TkvBitSet64", "TkvBitSetStr", "TkvListaID"};
        const int sizes[] = {10000, 100000};
        // median[size][collection][side][step]
        double median[2][4][2][kSteps] = {};
        double worstRatio = 0, worstGrowth = 0;
        for (int s = 0; s < 2; ++s) {
            const std::vector<int> ids(all.begin(), all.begin() + sizes[s]);
            std::vector<std::int64_t> bigs;
            std::vector<std::string> texts;
            for (const int id : ids) {
                bigs.push_back(id * kBigFactor);
                texts.push_back(Kod(id) + "^");
            }
            const bool query = sizes[s] <= o.queryKeys;
            for (int c = 0; c < 4; ++c) {
                std::vector<double> times[2][kSteps];
                // Smaller passes run more often (their times are short and noisy); the query
                // step, the slow one, o.runs times.
                const int runs = o.runs * (kRows / sizes[s]);
                for (int run = 0; run < runs; ++run) {
                    for (int side = 0; side < 2; ++side) {
                        const bool mark = side == 0;
                        Pass p = c == 0   ? NumberPass(ids, mark, "ID")
                                 : c == 1 ? NumberPass(bigs, mark, "DUZA")
                                 : c == 2 ? TextPass(texts, mark)
                                          : ListPass(ids, mark);
                        if (query && run < o.runs) {
                            int rows = 0;
                            p.seconds[kQuery] = Seconds([&] { rows = Query(o, p.condition); });
                            if (rows != sizes[s])
                                throw std::runtime_error(std::string(names[c]) + ": the condition selected " +
                                                         std::to_string(rows) + " rows");
                        }
                        for (int step = 0; step < kSteps; ++step)
                            if (step != kQuery || (query && run < o.runs)) times[side][step].push_back(p.seconds[step]);
                    }
                }
                std::printf("%-13s %6d keys", names[c], sizes[s]);
                for (int step = 0; step < kSteps; ++step) {
                    if (step == kQuery && !query) continue;
                    for (int side = 0; side < 2; ++side) median[s][c][side][step] = Median(times[side][step]);
                    const double ratio = median[s][c][0][step] / median[s][c][1][step];
                    worstRatio = std::max(worstRatio, ratio);
                    std::printf("  %s %.4f/%.4f s (%.2f)", kStepNames[step], median[s][c][0][step],
                                median[s][c][1][step], ratio);
                }
                std::printf("\n");
                std::fflush(stdout);
            }
        }
        const bool queryGrowth = sizes[1] <= o.queryKeys;
        for (int c = 0; c < 4; ++c) {
            double pass10[2] = {}, pass100[2] = {};
            for (int side = 0; side < 2; ++side) {
                for (int step = 0; step < kSteps; ++step) {
                    if (step == kQuery && !queryGrowth) continue;
                    pass10[side] += median[0][c][side][step];
                    pass100[side] += median[1][c][side][step];
                }
            }
            const double growth = pass100[0] / pass10[0];
            worstGrowth = std::max(worstGrowth, growth);
            std::printf("%-13s 100k pass %.4f s, 10k pass %.4f s, growth %.2f (baseline %.2f)%s\n", names[c], pass100[0],
                        pass10[0], growth, pass100[1] / pass10[1], queryGrowth ? "" : ", without the query step");
        }
        std::printf("marks ratios: mark/baseline %.2f growth100k/10k %.2f\n", worstRatio, worstGrowth);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bench_marks: " << e.what() << "\n";
        return 1;
    }
}
