// Database events and the plan pre-processor, side by side:
//   latency - 1,000 events, each posted by POST_EVENT in an EXECUTE BLOCK on a second
//             attachment that also raises a counter; from the posting commit to the alert on
//             the main thread (the alerter's delivery through the main-thread queue, the
//             thread woken as an event loop is), against a polling baseline: a loop on its own
//             attachment reading the counter every 10 ms. Both medians are printed; no target.
//   rewrite - ProcessPlan on generated plans of 10 KB and 100 KB naming the constraints of a
//             bench schema (half of them backed by indexes of other names); time per KB, which
//             must stay flat (100 KB within 1.5 times 10 KB).
//
//   bench_events --server localhost/3061 --password masterkey --database /tmp/kvt/default/data/events.fdb
//                [--runs N] [--events N]
//
// The database, its counter table and the bench schema are created when missing. The last
// line is "event ratios: latency_ms_median R1 rewrite_us_per_kb R2" (R2 the 10 KB figure).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/MainThread.h"
#include "db/SqlPlanPreProc.h"
#include "bench/BenchServer.h"
#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/access/SIBFIBEA.h"
#include "platform/dataset/Field.h"
#include "platform/firebird/Attachment.h"
#include "platform/firebird/ParamBlocks.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

namespace {

using Clock = std::chrono::steady_clock;
// The number of BE_T tables in the bench schema; GeneratedPlan cycles through the same count, so
// every name it writes exists.
constexpr int kTables = 40;
// The event the alerter registers for and the posting block raises; both use this one name.
const char* const kEvent = "BENCH_EV";

// Adds --events, the number of events posted in each latency run, to the shared server options.
struct Options : bench::ServerOptions {
    int events = 1000;
};

// Names other than --events fall back to ParseServerOptions, which throws on them; an --events
// value below 1 becomes 1.
Options ParseOptions(int argc, char** argv) {
    Options o;
    o.runs = 5;
    bench::ParseServerOptions(argc, argv, o, [&](const std::string& name, const std::string& value) {
        if (name == "--events") {
            o.events = std::max(1, std::atoi(value.c_str()));
            return true;
        }
        return false;
    });
    return o;
}

using bench::Login;

// The same login lines as Login, built into a DPB for the raw platform::fb attachments, which do
// not go through TFIBDatabase.
std::string Dpb(const Options& o) {
    platform::TStringList lines;
    lines.Add("user_name=SYSDBA");
    lines.Add("password=" + o.password);
    lines.Add("lc_ctype=WIN1250");
    return platform::fb::BuildDpb(lines);
}

// Runs one statement in a transaction of its own and commits it, so each CREATE is in place before
// the next statement uses it.
void Exec(kv::TFIBDatabase& db, const std::string& sql) {
    kv::TFIBTransaction t;
    t.SetMainDatabase(&db);
    t.ExecSQLImmediate(sql);
    t.Commit();
}

using bench::Scalar;

// The whole schema is created only when BENCH_EV_COUNTER is missing; the BE_T tables are not
// checked on their own.
void EnsureSchema(kv::TFIBDatabase& db, const Options& o) {
    bench::OpenOrCreate(db, o);
    if (Scalar(db, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'BENCH_EV_COUNTER'") == 0) {
        Exec(db, "CREATE TABLE BENCH_EV_COUNTER (N BIGINT)");
        // The counter is a single row starting at 0, which the posting block raises and the poller
        // reads.
        Exec(db, "INSERT INTO BENCH_EV_COUNTER VALUES (0)");
        for (int i = 1; i <= kTables; ++i) {
            const std::string t = "BE_T" + std::to_string(i);
            // Half the keys carry their own names, half are backed by indexes named otherwise.
            const std::string pkIndex = i % 2 == 0 ? "" : " USING INDEX IX_" + t;
            std::string ddl = "CREATE TABLE " + t + " (ID INTEGER NOT NULL, REF_ID INTEGER, CONSTRAINT PK_" + t +
                              " PRIMARY KEY (ID)" + pkIndex;
            // Each table from BE_T2 on references the one before it, and even tables name their
            // foreign key index IX_FK_BE_Tn. So BE_T2 keeps the constraint's name for its primary
            // key index but not for its foreign key index.
            if (i > 1)
                ddl += ", CONSTRAINT FK_" + t + " FOREIGN KEY (REF_ID) REFERENCES BE_T" + std::to_string(i - 1) +
                       " (ID)" + (i % 2 == 0 ? " USING INDEX IX_FK_" + t : "");
            Exec(db, ddl + ")");
        }
    }
}

// Takes the upper middle for even counts, so {1, 2, 3, 4} gives 3; an empty list gives 0, so a run
// with no alerts still prints.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// ---- latency -----------------------------------------------------------------------------------

struct Latencies {
    // Per event, the milliseconds from the posting commit to the alert and to the poller seeing
    // the new counter; events that miss their timeouts are left out.
    std::vector<double> events, polling;
};

// Registers an alerter on listenerDb and pumps the main-thread queue to receive its alerts. Each
// event is posted on a second attachment while a third attachment polls the counter from its own
// thread.
Latencies MeasureLatency(kv::TFIBDatabase& listenerDb, const Options& o) {
    // The main thread sleeps until the queue has work, as an event loop does.
    std::mutex lock;
    std::condition_variable cv;
    bool pending = false;
    // The waker sets `pending` under the lock and notifies, so pumpFor wakes as soon as work is
    // queued rather than at its deadline.
    kv::SetMainThreadWaker([&] {
        std::lock_guard<std::mutex> g(lock);
        pending = true;
        cv.notify_all();
    });
    // alerts is raised by the callback and read by the done checks; alertAt keeps only the latest
    // alert's time.
    std::atomic<int> alerts{0};
    Clock::time_point alertAt{};
    kv::TSIBfibEventAlerter alerter;
    alerter.SetDataBase(&listenerDb);
    platform::TStringList names;
    names.Add(kEvent);
    alerter.SetEvents(names);
    // Stamps the arrival time and then counts the alert; alertAt is read only after the count has
    // risen past its value before posting.
    alerter.onEventAlert = [&](kv::TSIBfibEventAlerter&, const std::string&, int) {
        alertAt = Clock::now();
        ++alerts;
    };
    alerter.SetRegistered(true);
    // Waits until the waker fires or the deadline passes, clears the flag and drains the queue
    // outside the lock, repeating until `done` holds or time runs out.
    auto pumpFor = [&](Clock::duration limit, const std::function<bool()>& done) {
        const auto end = Clock::now() + limit;
        while (!done() && Clock::now() < end) {
            std::unique_lock<std::mutex> g(lock);
            cv.wait_until(g, end, [&] { return pending; });
            pending = false;
            g.unlock();
            kv::DrainMainThreadQueue();
        }
    };
    // A done check that never holds pumps the full 300 ms, so alerts from registration or earlier
    // runs are used up before timing starts.
    pumpFor(std::chrono::milliseconds(300), [] { return false; });  // the counts from before

    // The polling baseline on its own attachment and thread.
    platform::fb::Attachment pollAtt = platform::fb::Attachment::Attach(o.Connection(), Dpb(o));
    // Posting gets its own attachment, so the poller thread and the posting loop never share one.
    platform::fb::Attachment postAtt = platform::fb::Attachment::Attach(o.Connection(), Dpb(o));
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> seenValue{-1};
    std::atomic<std::int64_t> seenAtNs{0};
    // Reads the counter about every 10 ms, each time in a new transaction; on a change it records
    // the steady-clock ticks, then the value.
    std::thread poller([&] {
        platform::TStringList tpbLines;
        // A read-only, read-committed transaction, so each poll sees the counter as last
        // committed.
        tpbLines.SetText("read\nread_committed\nrec_version\nnowait");
        const std::string tpb = platform::fb::BuildTpb(tpbLines);
        while (!stop) {
            platform::fb::Transaction tr = platform::fb::Transaction::Start(pollAtt, tpb);
            platform::fb::Statement st = platform::fb::Statement::Prepare(pollAtt, tr, "SELECT N FROM BENCH_EV_COUNTER");
            platform::fb::Cursor c = st.Open(tr);
            if (c.FetchNext()) {
                const std::int64_t n = c.Row().GetInt64(0);
                if (n != seenValue) {
                    // The time is stored before the value, so once the main loop sees the new
                    // value, the matching time is already in place.
                    seenAtNs = Clock::now().time_since_epoch().count();
                    seenValue = n;
                }
            }
            c.Close();
            tr.Commit();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    Latencies result;
    // The UPDATE and POST_EVENT commit together, so the alert and the new counter value come from
    // the same commit.
    const std::string post = std::string("EXECUTE BLOCK AS BEGIN UPDATE BENCH_EV_COUNTER SET N = N + 1; POST_EVENT '") +
                             kEvent + "'; END";
    for (int i = 0; i < o.events; ++i) {
        // The alert count before posting; the event counts as arrived once alerts goes past it.
        const int before = alerts;
        platform::fb::Transaction tr = platform::fb::Transaction::Start(postAtt);
        postAtt.ExecuteImmediate(tr, post);
        tr.Commit();
        // Both latencies are measured from this instant, taken right after the commit returns.
        const auto committed = Clock::now();
        std::int64_t value = 0;
        {
            // Reads back the value this commit wrote, which is the value the poller has to reach.
            platform::fb::Transaction rt = platform::fb::Transaction::Start(postAtt);
            platform::fb::Statement st = platform::fb::Statement::Prepare(postAtt, rt, "SELECT N FROM BENCH_EV_COUNTER");
            platform::fb::Cursor c = st.Open(rt);
            if (c.FetchNext()) value = c.Row().GetInt64(0);
            c.Close();
            rt.Commit();
        }
        // Gives the alert up to 5 s; on a timeout the event is left out of the list, and main
        // reports the shortfall.
        pumpFor(std::chrono::seconds(5), [&] { return alerts > before; });
        if (alerts > before) result.events.push_back(Ms(alertAt - committed));
        // Waits up to 2 s, in 200 us steps, for the poller to see at least the value just written.
        const auto end = Clock::now() + std::chrono::seconds(2);
        while (seenValue < value && Clock::now() < end) std::this_thread::sleep_for(std::chrono::microseconds(200));
        // seenAtNs holds steady-clock ticks since the clock's epoch; rebuilt as a time_point, it
        // subtracts from committed just as the alert time does.
        if (seenValue >= value)
            result.polling.push_back(
                Ms(Clock::time_point(Clock::duration(static_cast<Clock::rep>(seenAtNs.load()))) - committed));
    }
    // The poller is stopped and joined while its attachment still exists; the alerter is
    // unregistered before the waker is cleared.
    stop = true;
    poller.join();
    alerter.SetRegistered(false);
    // Draining once more after unregistering delivers whatever was still queued while this
    // function's locals still exist.
    kv::SetMainThreadWaker({});
    kv::DrainMainThreadQueue();
    return result;
}

// ---- rewriting ---------------------------------------------------------------------------------

std::string GeneratedPlan(std::size_t bytes) {
    // Appends table entries until the text reaches `bytes`, so the plan ends slightly past that
    // size; the names cycle from BE_T1 to BE_T40.
    std::string plan = "PLAN JOIN (";
    for (int i = 0; plan.size() < bytes; ++i) {
        const int t = i % kTables + 1;
        const std::string name = "BE_T" + std::to_string(t);
        if (i > 0) plan += ", ";
        // For t = 2 the entry is BE_T2 INDEX ( PK_BE_T2 , FK_BE_T2 ); BE_T1 has no foreign key, so
        // only its primary key is named.
        plan += name + " INDEX ( PK_" + name + (t > 1 ? " , FK_" + name : std::string()) + " )";
    }
    return plan + ")";
}

double RewriteUsPerKb(kv::TSqlPlanPreProc& pre, std::size_t bytes, int runs) {
    const std::string plan = GeneratedPlan(bytes);
    // Repeats enough to process about 4,000,000 bytes per run: 390 passes at 10 KB (4,000,000 /
    // 10,240) and 39 at 100 KB (4,000,000 / 102,400).
    const int repeat = static_cast<int>(std::max<std::size_t>(1, 4'000'000 / bytes));
    std::vector<double> perKb;
    std::size_t sink = 0;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        // The summed result sizes keep the calls from being optimised away.
        for (int k = 0; k < repeat; ++k) sink += pre.ProcessPlan(plan).size();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / repeat;
        // Divides by the real plan size, which is a little over `bytes`, so both sizes are
        // compared per KB actually processed.
        perKb.push_back(us / (static_cast<double>(plan.size()) / 1024.0));
    }
    // Uses sink so the sum is not dropped; writing an empty string prints nothing.
    if (sink == 0) std::cerr << "";
    return Median(perKb);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options o = ParseOptions(argc, argv);
        kv::TFIBDatabase db;
        EnsureSchema(db, o);

        std::vector<double> eventMedians, pollMedians;
        // At most three latency runs, each posting o.events events.
        int runsLatency = std::min(o.runs, 3);
        for (int r = 0; r < runsLatency; ++r) {
            const Latencies l = MeasureLatency(db, o);
            // Events whose alert did not come within 5 s are missing; the run still counts, with
            // its median taken over the events that arrived.
            if (static_cast<int>(l.events.size()) != o.events)
                std::cerr << "warning: " << l.events.size() << " of " << o.events << " events arrived\n";
            eventMedians.push_back(Median(l.events));
            pollMedians.push_back(Median(l.polling));
        }
        // Each printed figure is the median of the per-run medians.
        const double eventMs = Median(eventMedians), pollMs = Median(pollMedians);
        std::printf("latency of %d events, median ms: events %.3f  polling(10 ms) %.3f\n", o.events, eventMs, pollMs);

        kv::TFIBTransaction t;
        t.SetMainDatabase(&db);
        // The pre-processor is built on a started transaction and opened before any plan is timed,
        // so neither step counts in the rewrite figures.
        t.StartTransaction();
        kv::TSqlPlanPreProc pre(&t);
        pre.Open();
        const double us10 = RewriteUsPerKb(pre, 10 * 1024, o.runs);
        const double us100 = RewriteUsPerKb(pre, 100 * 1024, o.runs);
        pre.Close();
        t.Commit();
        std::printf("ProcessPlan us per KB: 10 KB %.3f  100 KB %.3f  (100 KB / 10 KB %.2f, goal <= 1.5)\n", us10, us100,
                    us100 / us10);
        std::printf("event ratios: latency_ms_median %.3f rewrite_us_per_kb %.3f\n", eventMs, us10);
        db.Close();
        // Returns 0 only when 100 KB costs at most 1.5 times as much per KB as 10 KB; latency has
        // no target, and errors return 2.
        return us100 <= 1.5 * us10 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "bench_events: " << e.what() << "\n";
        return 2;
    }
}
