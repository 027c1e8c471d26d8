// Drawing 100,000 new keys from a Firebird generator, side by side:
//   block  - TkvGetGenerator with a block of 10 keys per server request (--block N varies it);
//   single - TkvGetGenerator with a block of 1: one GEN_ID round trip per key, as the
//            connection's own generator source does.
// Round trips are the executions of the generator statement, checked against the generator's
// advance on the server (executions x block size); every run checks that the keys are
// distinct and ascending and lie in the range the generator moved over. Times are medians
// of several runs.
//
//   bench_keys --server localhost/3061 --password masterkey --database /tmp/kvt/default/data/keys.fdb
//              [--runs N] [--block N]
//
// The database and the generator GEN_BENCH_KEYS are created when missing.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchServer.h"
#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/kvGetGenerator.h"
#include "platform/dataset/Field.h"

namespace {

constexpr int kKeys = 100000;
const char* const kTable = "BENCH_KEYS";

struct Options : bench::ServerOptions {
    int block = 10;
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    o.runs = 5;
    bench::ParseServerOptions(argc, argv, o, [&](const std::string& name, const std::string& value) {
        if (name == "--block") {
            o.block = std::atoi(value.c_str());
            return true;
        }
        return false;
    });
    if (o.block < 2) throw std::runtime_error("--block must be at least 2 (1 is the single path)");
    return o;
}

using bench::Login;
using bench::Scalar;

std::int64_t GeneratorOnServer(kv::TFIBDatabase& db) {
    return Scalar(db, std::string("SELECT GEN_ID(GEN_") + kTable + ", 0) FROM RDB$DATABASE");
}

void EnsureGenerator(kv::TFIBDatabase& db, const Options& o) {
    bench::OpenOrCreate(db, o);
    if (Scalar(db, std::string("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_") + kTable +
                       "'") == 0) {
        kv::TFIBTransaction t;
        t.SetMainDatabase(&db);
        t.ExecSQLImmediate(std::string("CREATE SEQUENCE GEN_") + kTable);
        t.Commit();
    }
}

struct Run {
    double seconds = 0;
    std::int64_t roundTrips = 0;
};

// Draws kKeys keys with the given block size and checks them against the server.
Run DrawKeys(kv::TFIBDatabase& db, int block) {
    const std::int64_t before = GeneratorOnServer(db);
    std::vector<std::int64_t> keys;
    keys.reserve(kKeys);
    Run run;
    {
        kv::TkvGetGenerator source(&db, block);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kKeys; ++i) keys.push_back(source.GetIdValue64(kTable));
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.roundTrips = source.Requests();
    }
    const std::int64_t after = GeneratorOnServer(db);
    if (after - before != run.roundTrips * block)
        throw std::runtime_error("block " + std::to_string(block) + ": the generator moved by " +
                                 std::to_string(after - before) + ", not " + std::to_string(run.roundTrips) +
                                 " requests x " + std::to_string(block));
    for (std::size_t i = 0; i < keys.size(); ++i)
        if ((i > 0 && keys[i] <= keys[i - 1]) || keys[i] <= before || keys[i] > after)
            throw std::runtime_error("block " + std::to_string(block) + ": key " + std::to_string(i) + " (" +
                                     std::to_string(keys[i]) + ") out of order or out of the generator's range");
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options o = ParseOptions(argc, argv);
        kv::TFIBDatabase db;
        EnsureGenerator(db, o);
        std::vector<double> block, single;
        std::int64_t blockTrips = 0, singleTrips = 0;
        for (int run = 0; run < o.runs; ++run) {
            const Run b = DrawKeys(db, o.block);
            const Run s = DrawKeys(db, 1);
            block.push_back(b.seconds);
            single.push_back(s.seconds);
            blockTrips = b.roundTrips;
            singleTrips = s.roundTrips;
            std::cerr << "run " << run + 1 << ": block " << b.seconds << " s, single " << s.seconds << " s\n";
        }
        const double b = Median(block), s = Median(single);
        const double blockPerThousand = 1000.0 * static_cast<double>(blockTrips) / kKeys;
        const double singlePerThousand = 1000.0 * static_cast<double>(singleTrips) / kKeys;
        std::printf("keys                 %d per path and run\n", kKeys);
        std::printf("block of %-4d        %.3f s (median of %d), %.0f round trips per 1,000 keys\n", o.block, b,
                    o.runs, blockPerThousand);
        std::printf("single (block 1)     %.3f s, %.0f round trips per 1,000 keys\n", s, singlePerThousand);
        std::printf("keys ratios: block/single %.3f roundtrips/key %.3f\n", b / s, blockPerThousand / 1000.0);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bench_keys: " << e.what() << "\n";
        return 1;
    }
}
