#pragma once
// Database events in tests: posting from an attachment of the test's own, pumping the main
// thread's queue (the tests have no event loop), and a cached query on the access layer's
// query in the role the suite's query component plays.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/MainThread.h"
#include "db/EventAlerterLink.h"
#include "db/access/FIBQuery.h"
#include "platform/firebird/Attachment.h"
#include "platform/firebird/Transaction.h"

namespace kv::test {

// Posts the names in one EXECUTE BLOCK of its own transaction, committed or rolled back.
inline void PostEvents(platform::fb::Attachment& att, const std::vector<std::string>& names, bool commit = true) {
    std::string sql = "EXECUTE BLOCK AS BEGIN ";
    for (const std::string& name : names) sql += "POST_EVENT '" + name + "'; ";
    sql += "END";
    platform::fb::Transaction tra = platform::fb::Transaction::Start(att);
    att.ExecuteImmediate(tra, sql);
    if (commit)
        tra.Commit();
    else
        tra.Rollback();
}

// Runs the main thread's queue until `done` holds or the time is up; the last answer of `done`.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        DrainMainThreadQueue();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Lets events in flight arrive (and be handled) for a while.
inline void PumpFor(std::chrono::milliseconds time) {
    PumpUntil([] { return false; }, time);
}

// A cached query: counts the closes an event caused, keeps an edit until it ends, and leaves
// its alerter's lists when it goes.
class TEventQuery : public TpFIBQuery, public IkvEventQuery {
public:
    explicit TEventQuery(IkvEventAlerterQuery* alerter = nullptr) : alerter_(alerter) {
        AfterPost = [this](platform::TDataSet&) { EditEnded(); };
        AfterCancel = [this](platform::TDataSet&) { EditEnded(); };
    }
    ~TEventQuery() override {
        if (alerter_ != nullptr) alerter_->NilQuery(this);
    }
    void CloseForEvent() override {
        ++closes;
        Close();
    }
    bool EditInsertState() const override {
        return State() == platform::dsEdit || State() == platform::dsInsert;
    }
    void CloseWhenEditEnds() override { closeAfterEdit_ = true; }

    int closes = 0;

private:
    void EditEnded() {
        if (std::exchange(closeAfterEdit_, false)) CloseForEvent();
    }
    IkvEventAlerterQuery* alerter_;
    bool closeAfterEdit_ = false;
};

}  // namespace kv::test
