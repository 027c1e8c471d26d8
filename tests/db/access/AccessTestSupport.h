#pragma once
// Helpers of the access layer's tests: connections to the scratch databases of the private
// test servers, and a logger that keeps what the layer writes to the diagnostic log.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/GlobalInterface.h"
#include "db/access/FIBDatabase.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "platform/dataset/DataSet.h"
#include "tests/support/ScratchDatabase.h"

namespace kv::test {

// DBParams of SYSDBA on the server, DBName the database file.
inline void SetLogin(TFIBDatabase& db, const TestServer& server, const std::string& path) {
    db.SetDBName(server.DatabaseString(path));
    db.DBParams().Add("user_name=SYSDBA");
    db.DBParams().Add("password=" + server.password);
    db.DBParams().Add("lc_ctype=WIN1250");
}

inline std::unique_ptr<TFIBDatabase> Connect(const ScratchDatabase& scratch, const std::string& name = {}) {
    auto db = std::make_unique<TFIBDatabase>();
    db->SetName(name);
    SetLogin(*db, scratch.Server(), scratch.Path());
    db->Open();
    return db;
}

// The first column of the first row of `sql` ("<none>" without a row) as an attachment of its
// own sees it: what a test's committed changes left on the server.
inline std::string SeenFromOutside(const ScratchDatabase& scratch, const std::string& sql) {
    auto reader = Connect(scratch);
    TFIBTransaction tx;
    tx.SetMainDatabase(reader.get());
    TFIBQuery q;
    q.SetTransaction(&tx);
    q.SelectSQL().SetText(sql);
    q.Open();
    std::string value = q.IsEmpty() ? std::string("<none>") : q.Fields()[0]->AsString();
    q.Close();
    tx.Rollback();
    reader->Close();
    return value;
}

// Installed for its lifetime.
class LogCapture : public TGlobalLogger {
public:
    LogCapture() { SetGlobalLogger(this); }
    ~LogCapture() override { SetGlobalLogger(nullptr); }
    void Log(const std::string& text, int level) override { lines.push_back({text, level}); }
    bool Contains(const std::string& part) const {
        for (const auto& line : lines)
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }

    struct Line {
        std::string text;
        int level;
    };
    std::vector<Line> lines;
};

// Installs a dataset hook for a scope and puts the previous one back at its end, also when the
// test fails on the way: a hook that captures the test's locals never outlives them.
class ScopedHook {
public:
    ScopedHook(platform::TDataSet::Hook& slot, platform::TDataSet::Hook hook)
        : slot_(slot), previous_(std::exchange(slot, std::move(hook))) {}
    ~ScopedHook() { slot_ = std::move(previous_); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    platform::TDataSet::Hook& slot_;
    platform::TDataSet::Hook previous_;
};

}  // namespace kv::test
