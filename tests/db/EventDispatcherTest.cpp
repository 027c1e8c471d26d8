// The dispatcher of TkvEventAlerterQuery without a server: which queries an event closes, the
// log-out request with and without the host's hooks, the synchronisation notice, the first of
// two entries, emptied places, and queries in the middle of an edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/HostHooks.h"
#include "db/access/FIBError.h"
#include "db/kvEventAlerterQuery.h"
#include "platform/core/Exceptions.h"

namespace kv {
namespace {

// Records each call so the tests can count direct closes and deferred closes separately.
struct FakeQuery : IkvEventQuery {
    bool editing = false;
    int closes = 0;
    int deferred = 0;
    void CloseForEvent() override { ++closes; }
    bool EditInsertState() const override { return editing; }
    void CloseWhenEditEnds() override { ++deferred; }
};

// Installs host hooks that record what they are asked, and restores the previous ones.
class HostScope {
public:
    // With withBox false, KomInfCzas stays unset. Each box is recorded as its text joined to its
    // seconds with " / ".
    HostScope(bool mainWindow, int modal, bool withBox = true) : old_(HostHooks()) {
        THostHooks hooks;
        if (withBox) hooks.KomInfCzas = [this](const std::string& text, std::int32_t seconds) {
            boxes.push_back(text + " / " + std::to_string(seconds));
        };
        hooks.MainWindowExists = [mainWindow] { return mainWindow; };
        hooks.OpenModalCount = [modal] { return modal; };
        SetHostHooks(hooks);
    }
    ~HostScope() { SetHostHooks(old_); }
    std::vector<std::string> boxes;

private:
    THostHooks old_;
};

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SLOWNIK is added twice, giving four entries. AddQuery puts both of its queries on the
        // first entry, so the fourth entry stays empty.
        for (const char* name : {"SLOWNIK", "WYLOGUJ", "IS_GOOGLE_SYNCH_RUNING", "SLOWNIK"}) alerter.AddEvent(name);
        alerter.AddQuery("SLOWNIK", &first);
        alerter.AddQuery("SLOWNIK", &second);
        alerter.AddQuery("WYLOGUJ", &logoutQuery);
        alerter.AddQuery("IS_GOOGLE_SYNCH_RUNING", &synchQuery);
        alerter.WylogujOnEvent = [this] { ++logouts; };
        alerter.IsGoogleSynchRuningOnEvent = [this] { ++synchs; };
    }
    TkvEventAlerterQuery alerter;
    FakeQuery first, second, logoutQuery, synchQuery;
    int logouts = 0, synchs = 0;
};

// Dispatch matches names case-sensitively. "slownik" and an unknown name do nothing, and each
// SLOWNIK query closes once.
TEST_F(EventDispatcherTest, AnEventClosesTheQueriesOfItsFirstEntryOnly) {
    ASSERT_EQ(alerter.Entries().size(), 4u);
    EXPECT_EQ(alerter.Entries()[3].queries.size(), 0u);
    EXPECT_EQ(alerter.Events().Count(), 4);
    alerter.Dispatch("SLOWNIK");
    alerter.Dispatch("slownik");  // another name
    alerter.Dispatch("NIEZNANE");
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(second.closes, 1);
    EXPECT_EQ(logoutQuery.closes + synchQuery.closes, 0);
}

TEST_F(EventDispatcherTest, TheSynchronisationNoticeAlsoClosesItsQueries) {
    alerter.Dispatch("IS_GOOGLE_SYNCH_RUNING");
    EXPECT_EQ(synchs, 1);
    EXPECT_EQ(synchQuery.closes, 1);
    // With no handler set, the notice still closes its queries.
    alerter.IsGoogleSynchRuningOnEvent = nullptr;
    alerter.Dispatch("IS_GOOGLE_SYNCH_RUNING");
    EXPECT_EQ(synchQuery.closes, 2);
}

TEST_F(EventDispatcherTest, LogOutRequest) {
    struct Case {
        const char* what;
        bool hooks, mainWindow, handler;
        int modal;
        std::vector<std::string> boxes;
        int logouts;
    };
    const std::string request = "Proszę o wylogowanie się z systemu. / 30";
    const std::string notice = "Zostajesz wylogowany. Nastąpi aktualizacja programu / 30";
    // The log-out request needs the hooks, the main window and a handler. If any is missing
    // nothing happens. With a modal window open, only the request box is shown and no log-out
    // follows. Otherwise the notice box is shown and the handler runs. Each box carries 30
    // seconds.
    const Case cases[] = {
        {"no hooks", false, false, true, 0, {}, 0},
        {"no main window", true, false, true, 0, {}, 0},
        {"no handler", true, true, false, 0, {}, 0},
        {"a modal window open", true, true, true, 1, {request}, 0},
        {"nothing in the way", true, true, true, 0, {notice}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logouts = 0;
        std::vector<std::string> boxes;
        {
            std::unique_ptr<HostScope> host;
            if (c.hooks) host = std::make_unique<HostScope>(c.mainWindow, c.modal);
            if (!c.handler) alerter.WylogujOnEvent = nullptr;
            alerter.Dispatch("WYLOGUJ");
            if (host) boxes = host->boxes;
        }
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(logouts, c.logouts);
        EXPECT_EQ(logoutQuery.closes, 0);  // the log-out request closes no query
        // The handler is put back after each case, because the no-handler case clears it.
        alerter.WylogujOnEvent = [this] { ++logouts; };
    }
    // Lower case is an ordinary name (no entry here: nothing happens).
    HostScope host(true, 0);
    logouts = 0;
    alerter.Dispatch("wyloguj");
    EXPECT_EQ(logouts, 0);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(EventDispatcherTest, EmptiedPlacesAreSkipped) {
    // NilQuery empties the place once: the first call finds the query and returns true, and a
    // second call finds nothing. The emptied place is then skipped, while second is closed once by
    // Dispatch and once by CloseAllQuery.
    EXPECT_TRUE(alerter.NilQuery(&first));
    EXPECT_FALSE(alerter.NilQuery(&first));
    alerter.Dispatch("SLOWNIK");
    alerter.CloseAllQuery();
    EXPECT_EQ(first.closes, 0);
    EXPECT_EQ(second.closes, 2);
    EXPECT_EQ(synchQuery.closes, 1);
}

TEST_F(EventDispatcherTest, AQueryInTheMiddleOfAnEditIsClosedWhenTheEditEnds) {
    // A query that is editing is never closed directly. Both the event and CloseAllQuery defer it,
    // so deferred reaches 2.
    first.editing = true;
    alerter.Dispatch("SLOWNIK");
    alerter.CloseAllQuery();
    EXPECT_EQ(first.closes, 0);
    EXPECT_EQ(first.deferred, 2);
    EXPECT_EQ(second.closes, 2);
}

TEST_F(EventDispatcherTest, AddingToAMissingEventOrAnUnusableNameIsRefused) {
    // AddQuery for a name with no entry throws a std::exception whose text names the event.
    try {
        alerter.AddQuery("BRAK", &first);
        FAIL() << "no assertion";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Próba dodania query cashowanego do eventa którego nie ma. Event:BRAK"),
                  std::string::npos)
            << e.what();
    }
    // An empty name, a name of 256 characters and a name holding escaped bytes are each refused
    // with EFIBClientError. The entry list and event count stay at four.
    for (const std::string& bad : {std::string(), std::string(256, 'X'), std::string("ZDARZENIE_\xE4\xB8\xAD")}) {
        EXPECT_THROW(alerter.AddEvent(bad), EFIBClientError) << bad.size();
    }
    EXPECT_EQ(alerter.Entries().size(), 4u);
    EXPECT_EQ(alerter.Events().Count(), 4);
}

TEST_F(EventDispatcherTest, RegisteringNeedsAConnection) {
    // Registering without a database throws and leaves the alerter unregistered.
    EXPECT_THROW(alerter.SetRegistered(true), EFIBClientError);
    EXPECT_FALSE(alerter.Registered());
}

}  // namespace
}  // namespace kv
