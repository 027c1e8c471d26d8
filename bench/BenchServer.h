#pragma once
// What the benchmarks on a private server share: the server options, the login, opening the
// database (created when it cannot be opened) and reading one value.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"

namespace bench {

struct ServerOptions {
    std::string server = "localhost/3061";
    std::string password = "masterkey";
    std::string database;
    int runs = 5;
    std::string Connection() const { return server + ":" + database; }
};

// Reads "--server", "--password", "--database" (required) and "--runs" into `o`; every other
// "--name value" pair goes to `extra`, which returns false for a name it does not know.
inline void ParseServerOptions(int argc, char** argv, ServerOptions& o,
                               const std::function<bool(const std::string&, const std::string&)>& extra = {}) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--server") o.server = value;
        else if (name == "--password") o.password = value;
        else if (name == "--database") o.database = value;
        else if (name == "--runs") o.runs = std::max(1, std::atoi(value.c_str()));
        else if (!extra || !extra(name, value)) throw std::runtime_error("unknown option " + name);
    }
    if (o.database.empty()) throw std::runtime_error("--database PATH is required");
}

inline void Login(kv::TFIBDatabase& db, const ServerOptions& o) {
    db.SetDBName(o.Connection());
    db.DBParams().Add("user_name=SYSDBA");
    db.DBParams().Add("password=" + o.password);
    db.DBParams().Add("lc_ctype=WIN1250");
}

// Logs `db` in and opens it; a database that cannot be opened is created first.
inline void OpenOrCreate(kv::TFIBDatabase& db, const ServerOptions& o) {
    Login(db, o);
    try {
        db.Open();
    } catch (const kv::EFIBError&) {
        std::cerr << "creating " << o.Connection() << "\n";
        kv::TFIBDatabase creator;
        creator.SetDBName(o.Connection());
        creator.DBParams().Add("USER 'SYSDBA'");
        creator.DBParams().Add("PASSWORD '" + o.password + "'");
        creator.CreateDataBase();
        db.Open();
    }
}

// The first column of the first row of `sql`, in a transaction of its own.
inline std::int64_t Scalar(kv::TFIBDatabase& db, const std::string& sql) {
    kv::TFIBTransaction t;
    t.SetMainDatabase(&db);
    kv::TFIBQuery q;
    q.SetTransaction(&t);
    q.SelectSQL().SetText(sql);
    q.Open();
    const std::int64_t value = q.Fields()[0]->AsLargeInt();
    q.Close();
    t.Commit();
    return value;
}

}  // namespace bench
