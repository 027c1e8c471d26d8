#pragma once
// A benchmark's connection to the bench database with a suite transaction on it; the transaction
// is rolled back and the connection closed at the end.

#include "bench/BenchServer.h"
#include "db/kvTransaction.h"

namespace bench {

struct Session {
    explicit Session(const ServerOptions& o) {
        Login(db, o);
        db.Open();
        tx.SetMainDatabase(&db);
    }
    ~Session() {
        if (tx.Active()) tx.Rollback();
        db.Close();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    kv::TFIBDatabase db;
    kv::TkvTransaction tx;
};

}  // namespace bench
