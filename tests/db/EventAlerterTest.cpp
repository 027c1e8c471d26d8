// The event alerter on the private server: events posted from another attachment close
// exactly their queries, a rolled-back post closes none, more than 15 names, a handler that
// fails, the connection closed and opened again, and an attachment the server ended.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"
#include "db/kvDatabase.h"
#include "db/access/FIBTransaction.h"
#include "db/kvEventAlerterQuery.h"
#include "platform/core/Exceptions.h"
#include "tests/db/EventTestSupport.h"
#include "tests/db/KvDatabaseFixture.h"
#include "tests/platform/firebird/FbTestHelpers.h"

namespace kv {
namespace {

using namespace std::chrono_literals;
using test::PostEvents;
using test::PumpFor;
using test::PumpUntil;
using test::TEventQuery;

class RecordingLogger : public TGlobalLogger {
public:
    void Log(const std::string& text, int level) override { lines.push_back({text, level}); }
    std::vector<std::pair<std::string, int>> lines;
};

// Collects only error boxes. PYTTN_Lite answers false, and information notes are dropped.
class RecordingMessages : public IMessages {
public:
    void Inf_OLite(const std::string&) override {}
    void BladOk_OLite(const std::string& text) override { errors.push_back(text); }
    bool PYTTN_Lite(const std::string&) override { return false; }
    std::vector<std::string> errors;
};

// Installs a logger and a message service for one test and takes them away again.
class HooksScope {
public:
    // The previous logger and message service are saved before the recording ones go in, and the
    // destructor puts them back. A test that throws still leaves the process-wide hooks as it
    // found them.
    HooksScope() : messages(std::make_shared<RecordingMessages>()) {
        oldLogger_ = GlobalLogger();
        oldMessages_ = GlobalMessages();
        SetGlobalLogger(&logger);
        SetGlobalMessages(messages);
    }
    ~HooksScope() {
        SetGlobalLogger(oldLogger_);
        SetGlobalMessages(oldMessages_);
    }
    RecordingLogger logger;
    std::shared_ptr<RecordingMessages> messages;

private:
    TGlobalLogger* oldLogger_;
    std::shared_ptr<IMessages> oldMessages_;
};

// The suite creates SLOWNIK with one row once, so each test's queries have a row to open and edit.
class EventAlerterTest : public test::KvDatabaseSuite {
protected:
    static void SetUpTestSuite() {
        KvDatabaseSuite::SetUpTestSuite();
        Database().Execute("CREATE TABLE SLOWNIK (ID INTEGER NOT NULL PRIMARY KEY, NAZWA VARCHAR(40))");
        Database().Execute("INSERT INTO SLOWNIK VALUES (1, 'pierwszy')");
    }

    void SetUp() override {
        KvDatabaseSuite::SetUp();
        // Each test gets its own connection and transaction. poster_ is a second attachment, so
        // events arrive from another attachment, as they do in use.
        db_ = Open();
        transaction_.SetMainDatabase(db_.get());
        poster_ = std::make_unique<platform::fb::Attachment>(platform::fb::test::Connect(Database()));
    }
    void TearDown() override {
        // Teardown runs in dependency order. Queries hold the alerter's pointer and go first. The
        // alerter is unregistered from the connection before it is destroyed. The transaction is
        // rolled back before its database closes. Draining the main-thread queue last keeps late
        // deliveries from reaching freed objects.
        queries_.clear();
        if (db_) db_->SetEventAlerterQuery(nullptr);
        alerter_.reset();
        if (transaction_.Active()) transaction_.Rollback();
        db_.reset();
        poster_.reset();
        DrainMainThreadQueue();
        KvDatabaseSuite::TearDown();
    }

    // An alerter on the connection listening to `names`, registered through the connection.
    TkvEventAlerterQuery& Alerter(const std::vector<std::string>& names) {
        // Replaces any earlier alerter. Every name is added before the alerter is registered with
        // the connection.
        alerter_ = std::make_unique<TkvEventAlerterQuery>();
        for (const std::string& name : names) alerter_->AddEvent(name);
        db_->SetEventAlerterQuery(alerter_.get());
        // The first delivery carries the counts from before: let it pass.
        PumpFor(200ms);
        return *alerter_;
    }

    // An open query registered for the event.
    TEventQuery& Query(const std::string& event) {
        // The query is opened before it is added to the alerter, so only a query that is already
        // open is handed to it.
        queries_.push_back(std::make_unique<TEventQuery>(alerter_.get()));
        TEventQuery& q = *queries_.back();
        q.SetDatabase(db_.get());
        q.SetTransaction(&transaction_);
        q.SelectSQL().SetText("SELECT ID, NAZWA FROM SLOWNIK");
        q.Open();
        alerter_->AddQuery(event, &q);
        return q;
    }

    // Close counts in the order the queries were created, which matches the index used in the
    // tests.
    std::vector<int> Closes() const {
        std::vector<int> closes;
        for (const auto& q : queries_) closes.push_back(q->closes);
        return closes;
    }

    std::unique_ptr<TkvDatabase> db_;
    TpFIBTransaction transaction_;
    std::unique_ptr<TkvEventAlerterQuery> alerter_;
    std::vector<std::unique_ptr<TEventQuery>> queries_;
    std::unique_ptr<platform::fb::Attachment> poster_;
};

TEST_F(EventAlerterTest, PostedEventsCloseExactlyTheirQueries) {
    // Names are case-sensitive: ZM_A and zm_a are separate events.
    TkvEventAlerterQuery& alerter = Alerter({"ZM_A", "ZM_B", "zm_a"});
    EXPECT_TRUE(alerter.Listening());
    EXPECT_EQ(alerter.Kind(), "Events");
    Query("ZM_A");
    Query("ZM_B");
    Query("zm_a");
    Query("ZM_A");
    const int counted = alerter.FCount;

    // A post whose transaction is rolled back delivers nothing. Only ZM_A arrives, closing queries
    // 0 and 3 and leaving ZM_B and zm_a open.
    PostEvents(*poster_, {"ZM_B"}, false);  // rolled back: no event
    PostEvents(*poster_, {"ZM_A"});
    ASSERT_TRUE(PumpUntil([&] { return queries_[0]->closes > 0 && queries_[3]->closes > 0; }));
    // The extra wait gives a stray delivery time to show up before the counts are compared.
    PumpFor(200ms);
    EXPECT_EQ(Closes(), (std::vector<int>{1, 0, 0, 1}));
    EXPECT_FALSE(queries_[0]->Active());
    EXPECT_TRUE(queries_[1]->Active());
    // FCount grows by one per delivery. The rolled-back post adds nothing.
    EXPECT_EQ(alerter.FCount, counted + 1);
}

TEST_F(EventAlerterTest, MoreThanFifteenNames) {
    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i) names.push_back("ZDARZENIE_" + std::to_string(i));
    Alerter(names);
    Query("ZDARZENIE_1");
    Query("ZDARZENIE_20");
    // The two events are posted and awaited one after the other, so each closes only its own
    // query.
    PostEvents(*poster_, {"ZDARZENIE_20"});
    ASSERT_TRUE(PumpUntil([&] { return queries_[1]->closes > 0; }));
    PostEvents(*poster_, {"ZDARZENIE_1"});
    ASSERT_TRUE(PumpUntil([&] { return queries_[0]->closes > 0; }));
    EXPECT_EQ(Closes(), (std::vector<int>{1, 1}));
}

TEST_F(EventAlerterTest, AnEditInProgressIsClosedWhenItEnds) {
    Alerter({"ZM_EDIT"});
    TEventQuery& q = Query("ZM_EDIT");
    q.Edit();
    q.FBN("NAZWA").SetAsString("wpisane");
    PostEvents(*poster_, {"ZM_EDIT"});
    // An event that arrives during an edit leaves the record in dsEdit with the typed value. The
    // close is deferred to the end of the edit: Post closes the query once.
    PumpFor(500ms);
    EXPECT_EQ(q.State(), platform::dsEdit);
    EXPECT_EQ(q.FBN("NAZWA").AsString(), "wpisane");
    q.Post();
    EXPECT_EQ(q.closes, 1);
    EXPECT_FALSE(q.Active());
    // A cancelled edit ends it as well.
    q.Open();
    q.Edit();
    PostEvents(*poster_, {"ZM_EDIT"});
    PumpFor(500ms);
    EXPECT_EQ(q.closes, 1);
    q.Cancel();
    EXPECT_EQ(q.closes, 2);
}

// The handler is set after the first delivery has passed, so only the two posted events call it.
TEST_F(EventAlerterTest, AFailingHandlerIsLoggedAndShownAndStillCounted) {
    HooksScope hooks;
    alerter_ = std::make_unique<TkvEventAlerterQuery>();
    alerter_->AddEvent("ZM_BLAD");
    alerter_->AddEvent("ZM_CICHO");
    db_->SetEventAlerterQuery(alerter_.get());
    PumpFor(200ms);
    int calls = 0;
    alerter_->onEventAlert = [&](TSIBfibEventAlerter&, const std::string& name, int) {
        ++calls;
        if (name == "ZM_CICHO") throw platform::EAbort("przerwano");
        throw platform::Exception("Obsługa zdarzenia nie powiodła się");
    };
    const int counted = alerter_->FCount;
    PostEvents(*poster_, {"ZM_BLAD"});
    ASSERT_TRUE(PumpUntil([&] { return calls == 1; }));
    PostEvents(*poster_, {"ZM_CICHO"});
    ASSERT_TRUE(PumpUntil([&] { return calls == 2; }));
    // Both failing deliveries still count. Only the ordinary exception is shown and logged, once,
    // at level 200 and with the event's name. EAbort passes silently.
    EXPECT_EQ(alerter_->FCount, counted + 2);
    EXPECT_EQ(hooks.messages->errors, (std::vector<std::string>{"Obsługa zdarzenia nie powiodła się"}));
    ASSERT_EQ(hooks.logger.lines.size(), 1u);
    EXPECT_EQ(hooks.logger.lines[0].second, 200);
    EXPECT_NE(hooks.logger.lines[0].first.find("ZM_BLAD"), std::string::npos);
}

TEST_F(EventAlerterTest, EventsArriveAgainAfterTheConnectionIsClosedAndOpened) {
    Alerter({"ZM_PONOWNIE"});
    TEventQuery& q = Query("ZM_PONOWNIE");
    // Closing the connection keeps the registration but stops listening. Opening it again resumes
    // listening and closes the query once, because events of the gap were missed.
    db_->Close();
    EXPECT_TRUE(alerter_->Registered());
    EXPECT_FALSE(alerter_->Listening());
    db_->Open();
    EXPECT_TRUE(alerter_->Listening());
    EXPECT_EQ(q.closes, 1);  // events of the gap were missed
    PumpFor(200ms);
    // The query is opened again only after the first delivery of the new registration has passed.
    q.Open();
    PostEvents(*poster_, {"ZM_PONOWNIE"});
    ASSERT_TRUE(PumpUntil([&] { return q.closes == 2; }));
}

TEST_F(EventAlerterTest, EventsArriveAgainAfterTheServerEndedTheAttachment) {
    Alerter({"ZM_ODLACZ"});
    TEventQuery& q = Query("ZM_ODLACZ");
    // The query is closed and the transaction committed before the attachment is ended.
    q.Close();
    transaction_.Commit();
    {
        // The server ends the connection's attachment (as an administrator may).
        platform::fb::Transaction tra = platform::fb::Transaction::Start(*poster_);
        // Reads the connection's own attachment id through a separate transaction on db_. The
        // poster attachment then deletes exactly that row.
        const std::int64_t id = [&] {
            TpFIBQuery own;
            own.SetDatabase(db_.get());
            TpFIBTransaction t;
            t.SetMainDatabase(db_.get());
            own.SetTransaction(&t);
            own.SelectSQL().SetText("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
            own.Open();
            const std::int64_t value = own.Fields()[0]->AsLargeInt();
            own.Close();
            t.Commit();
            return value;
        }();
        poster_->ExecuteImmediate(tra, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(id));
        tra.Commit();
    }
    const auto serial = db_->ConnectionSerial();
    alerter_->CheckConnection();  // the host's timer
    // A check that finds the attachment gone connects again, which raises ConnectionSerial, and
    // registers the alerter anew.
    EXPECT_GT(db_->ConnectionSerial(), serial);
    EXPECT_TRUE(alerter_->Listening());
    EXPECT_EQ(q.closes, 1);
    PumpFor(200ms);
    q.Open();
    PostEvents(*poster_, {"ZM_ODLACZ"});
    ASSERT_TRUE(PumpUntil([&] { return q.closes == 2; }));
}

TEST_F(EventAlerterTest, ChecksSwitchedOffDoNothing) {
    Alerter({"ZM_X"});
    // An interval of 0 turns the check off: CheckConnection leaves the serial unchanged. A new
    // alerter's interval is 30.
    alerter_->SetCheckInterval(0);
    const auto serial = db_->ConnectionSerial();
    alerter_->CheckConnection();
    EXPECT_EQ(db_->ConnectionSerial(), serial);
    EXPECT_EQ(alerter_->CheckInterval(), 0);
    EXPECT_EQ(TkvEventAlerterQuery().CheckInterval(), 30);
}

}  // namespace
}  // namespace kv
