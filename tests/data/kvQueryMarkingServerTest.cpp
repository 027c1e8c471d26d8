// Row marking of the query against the private test server: marks kept by key over re-opening
// and re-sorting, the passes with their progress and observers (also when a step fails), the
// counts, the mark texts run as conditions on the server, copying and sharing marks, and the
// values of the marked rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/kvQuery.h"
#include "data/kvQueryCache.h"
#include "data/kvQueryHooks.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/kvGlobals.h"
#include "db/kvTransaction.h"
#include "platform/core/Exceptions.h"
#include "tests/data/PolicyTestSupport.h"
#include "tests/data/MarkingServerFixture.h"

namespace kv {
namespace {

// LISTA's row count: 3000 marked keys need three lists in a mark text. At 1499 keys per list that
// gives two joints, and the count also exceeds the server's limit for one IN list.
constexpr int kRows = 3000;
// Row 1 already holds 4294967311, which no 32-bit integer can store, so marks on DUZA must go
// through the 64-bit set.
constexpr long long kBigFactor = 4294967311LL;  // DUZA = ID * this: beyond 32 bits

// The fixture builds LISTA once per suite and shares it across tests. A test that adds rows must
// remove them again, as the vanishing-row test does.
class MarkingTest : public test::KvQueryDatabaseTest {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute(
            "CREATE TABLE LISTA (ID INTEGER NOT NULL PRIMARY KEY, DUZA BIGINT NOT NULL, KOD VARCHAR(40) NOT NULL, "
            "GRUPA INTEGER, NAZWA VARCHAR(40))");
        // Text keys with an apostrophe and Polish letters; GRUPA repeats 5, 12, 1.
        Database().Execute("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kRows) +
                           ") DO BEGIN INSERT INTO LISTA VALUES (:I, :I * " + std::to_string(kBigFactor) +
                           ", 'O''Źdźbło ' || :I, DECODE(MOD(:I, 3), 1, 5, 2, 12, 0, 1), 'n' || :I); "
                           "I = I + 1; END END");
    }

    // LISTA's rows with ID <= rows, ordered by ID.
    std::unique_ptr<TkvQuery> Lista(int rows, const std::string& orderBy = "ID") {
        auto query = TkvQuery::Create();
        // PrepareMark() without a column falls back to this key column, so the default marking set
        // is keyed by ID.
        query->SetIdColumns("ID");
        query->SetPrimaryTableName("LISTA");
        // The condition ID <= rows limits Lista(10) to IDs 1..10. orderBy lets a test open the
        // same rows in another order.
        query->SqlSet("ID, DUZA, KOD, GRUPA, NAZWA", "LISTA", "ID <= " + std::to_string(rows), "", "", orderBy, "", "",
                      "");
        return query;
    }

    // The IDs of LISTA's rows that the condition selects, ascending, read by the server.
    std::vector<int> Ids(const std::string& condition) {
        // Ids reads through its own query and transaction, apart from the TkvQuery under test, so
        // each mark text is checked against the server's own answer.
        TFIBQuery q;
        q.SetDatabase(db.get());
        TFIBTransaction t;
        t.SetMainDatabase(db.get());
        q.SetTransaction(&t);
        // The condition is pasted in as given. Callers pass either a comparison with a literal or
        // a column followed by "in" and a mark text.
        q.SelectSQL().SetText("SELECT L.ID FROM LISTA L WHERE " + condition + " ORDER BY L.ID");
        q.Open();
        std::vector<int> ids;
        for (; !q.Eof(); q.Next()) ids.push_back(q.FieldByName("ID").AsInteger());
        q.Close();
        // Nothing was written, so the reading transaction is rolled back rather than committed.
        if (t.Active()) t.Rollback();
        return ids;
    }
};

// ---- a recording observer and progress --------------------------------------------------------

class Recorder : public IMarkListener {
public:
    // The log is held by reference, so the vector must outlive every query this recorder stays
    // registered with.
    Recorder(std::vector<std::string>& log, std::string name, bool fails = false)
        : log_(log), name_(std::move(name)), fails_(fails) {}
    // Each call appends "name:Kind", e.g. "a:2" after MarkRow, so a test can read both the order
    // of the listeners and the kind of change.
    void MarkChanged(TkvQuery&, int Kind) override {
        log_.push_back(name_ + ":" + std::to_string(Kind));
        // The entry is written before the throw, so the failing-listener test can see the call
        // happened and that later listeners still ran.
        if (fails_) throw std::runtime_error("obserwator " + name_);
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool fails_;
};

class RecordedProgress : public IQueryProgress {
public:
    std::vector<std::string> begun;
    int steps = 0, ends = 0;
    // Each Begin is recorded as its text, a slash and the row count, so a pass over 101 rows ends
    // in "/101".
    void Begin(const std::string& text, std::int32_t count) override {
        begun.push_back(text + "/" + std::to_string(count));
    }
    void Step() override { ++steps; }
    void End() override { ++ends; }
    // The pass runs at once, and Broken() is always false, so no pass is cut short and the counts
    // reflect whole passes.
    void RunBreakable(const std::string&, std::int32_t, const std::function<void()>& pass) override { pass(); }
    bool Broken() const override { return false; }
};

// Installs a progress for its scope; none before and after.
class ProgressScope {
public:
    // The progress is process-wide, so the destructor removes it; otherwise later tests would keep
    // reporting into this recorder.
    explicit ProgressScope(std::shared_ptr<IQueryProgress> progress) { SetQueryProgress(std::move(progress)); }
    ~ProgressScope() { SetQueryProgress(nullptr); }
    // Copying is deleted so that the reset in the destructor runs exactly once per installed
    // progress.
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
};

// ---- preparing ------------------------------------------------------------------------------

TEST_F(MarkingTest, PrepareChoosesTheSetByTheColumn) {
    auto query = Lista(10);
    // Opening alone does not enable marking: the text is "(0)" and MarkRow does nothing, as the
    // count of 0 shows.
    ASSERT_TRUE(query->kvOpen("-a"));
    EXPECT_FALSE(query->MarkEnabled());
    EXPECT_EQ(query->GetMarkedRows(), "(0)");
    query->MarkRow();  // nothing without marking
    EXPECT_EQ(query->MarkCount(), 0);

    // With no column given the key column ID is used. MarkRow marks the current row, which after
    // opening is the first, ID 1.
    query->PrepareMark();  // IdColumns
    EXPECT_EQ(query->IdColumnName(), "ID");
    query->MarkRow();
    EXPECT_EQ(query->MarkedRows()->Count(), 1);
    EXPECT_EQ(query->GetMarkedRows(), "(1)");

    // Preparing DUZA switches to the 64-bit set and drops the earlier mark. Row 1's value is 1 *
    // 4294967311.
    query->PrepareMark("DUZA");
    EXPECT_EQ(query->MarkCount(), 0) << "a new preparation starts empty";
    query->MarkRow();
    EXPECT_EQ(query->GetMarkedRows(), "(" + std::to_string(kBigFactor) + ")");
    EXPECT_EQ(query->MarkedRows64()->Count(), 1);

    // Two columns give a text set keyed by each value followed by "^", e.g. "1^n1^" for ID 1 and
    // NAZWA n1. GetMarkedRows(2) lists the second part as quoted text.
    query->PrepareMark("ID;NAZWA");
    query->MarkRow();
    EXPECT_EQ(query->MarkedRowsStr()->GetKey(0), "1^n1^");
    EXPECT_EQ(query->GetMarkedRows(2), "('n1')");
    EXPECT_EQ(query->GetMarkedRows(0, 1), "(1)");

    // The apostrophe in the KOD key is doubled in the quoted list, so the text stands as a valid
    // SQL literal.
    query->PrepareMark("KOD");
    query->MarkRow();
    EXPECT_EQ(query->GetMarkedRows(), "('O''Źdźbło 1')");

    // Once unprepared, the text is "(0)" again, even when a column name is passed.
    query->UnPrepareMark();
    EXPECT_FALSE(query->MarkEnabled());
    EXPECT_EQ(query->GetMarkedRows("ID"), "(0)");

    auto two = Lista(10);
    // With a two-column key, PrepareMark() has no single column to fall back on, and a named
    // column must exist. Both failures raise EAssertionFailed.
    two->SetIdColumns("ID;GRUPA");
    ASSERT_TRUE(two->kvOpen("-a"));
    EXPECT_THROW(
        {
            try {
                // The catch checks the message and then rethrows, so EXPECT_THROW still sees the
                // exception type.
                two->PrepareMark();
            } catch (const platform::EAssertionFailed& e) {
                EXPECT_NE(std::string(e.what()).find("Brak nazwy kolumny do zaznaczania"), std::string::npos);
                throw;
            }
        },
        platform::EAssertionFailed);
    EXPECT_THROW(
        {
            try {
                two->PrepareMark("NIE_MA");
            } catch (const platform::EAssertionFailed& e) {
                EXPECT_NE(std::string(e.what()).find("Nie znaleziono kolumny do zaznaczania"), std::string::npos);
                throw;
            }
        },
        platform::EAssertionFailed);
}

// ---- marks are kept by key -----------------------------------------------------------------

TEST_F(MarkingTest, MarksSurviveReopeningResortingAndVanishingRows) {
    // This extra row lies outside ID <= 20 and is brought in only by the OR in the program
    // condition below. The test deletes it again later.
    Database().Execute("INSERT INTO LISTA VALUES (90001, 1, 'znika', 0, 'x')");
    // The bound of 100000 only lifts Lista's limit above 90001. The program condition narrows the
    // rows to IDs 1..20 and 90001: 21 rows.
    auto query = Lista(100000);
    query->SetSqlWhereProg("ID <= 20 OR ID = 90001");
    ASSERT_TRUE(query->kvOpen("-a"));
    query->PrepareMark();
    for (const int id : {3, 7, 90001}) {
        ASSERT_TRUE(query->Locate("ID", id));
        query->MarkRow();
    }
    // Re-sorting re-opens the query, yet marks are found again by key, not by position: 7 is still
    // marked and 8 is not.
    query->SetSort("ID", "DESC");
    ASSERT_TRUE(query->Active());
    ASSERT_TRUE(query->Locate("ID", 7));
    EXPECT_TRUE(query->RowMarked());
    ASSERT_TRUE(query->Locate("ID", 8));
    EXPECT_FALSE(query->RowMarked());
    EXPECT_EQ(query->MarkVisibleCount(), 3);

    // Another attachment deletes the row, so the open query only notices after it is closed and
    // opened again.
    Database().Execute("DELETE FROM LISTA WHERE ID = 90001");
    ASSERT_TRUE(query->kvClose("-a"));
    ASSERT_TRUE(query->kvOpen("-a"));
    // The set still holds all 3 keys, but only 2 of them are among the 20 rows shown, so not every
    // visible row is marked.
    EXPECT_EQ(query->MarkCount(), 3) << "the vanished row stays marked";
    EXPECT_EQ(query->MarkVisibleCount(), 2);
    EXPECT_FALSE(query->AllVisibleRowsMarked());
    ASSERT_TRUE(query->Locate("ID", 3));
    EXPECT_TRUE(query->RowMarked());
}

TEST_F(MarkingTest, UnMarkingExistingRowsKeepsTheRowsAFilterHid) {
    auto query = Lista(10);
    ASSERT_TRUE(query->kvOpen("-a"));
    query->PrepareMark();
    ASSERT_TRUE(query->MarkAllRows());
    EXPECT_TRUE(query->AllVisibleRowsMarked());
    // The user condition keeps only even IDs, so after re-opening the rows are 2, 4, 6, 8 and 10,
    // while all ten keys stay marked.
    query->SetSqlWhereUser("MOD(ID, 2) = 0");
    ASSERT_TRUE(query->kvClose("-a"));
    ASSERT_TRUE(query->kvOpen("-a"));
    // With true, only the marks of the rows shown are removed, so the odd IDs hidden by the filter
    // stay. Passing false then empties the set, giving "()" rather than the "(0)" of an unprepared
    // query.
    ASSERT_TRUE(query->UnMarkAllRows(true));
    EXPECT_EQ(query->GetMarkedRows(), "(1,3,5,7,9)");
    ASSERT_TRUE(query->UnMarkAllRows(false));
    EXPECT_EQ(query->GetMarkedRows(), "()");
}

TEST_F(MarkingTest, ReversingAndCountingStopEarly) {
    auto query = Lista(kRows);
    // In blocks of 50, reading all 3000 rows takes 60 fetches. The count may stop once it has met
    // as many marked rows as the set holds.
    query->FetchBlockSize = 50;
    ASSERT_TRUE(query->kvOpen("-a"));
    query->PrepareMark();
    ASSERT_TRUE(query->Locate("ID", 2));
    query->MarkRow();
    ASSERT_TRUE(query->kvClose("-a"));
    ASSERT_TRUE(query->kvOpen("-a"));
    // The only mark, ID 2, lies in the first block, so the count of 1 is known without fetching
    // everything, and the cursor is back on row 1.
    EXPECT_EQ(query->MarkVisibleCount(), 1);
    EXPECT_FALSE(query->AllFetched()) << "every mark was seen in the first block";
    EXPECT_EQ(query->RecNo(), 1);

    // Reversing over all 3000 rows marks every row except ID 2: 3000 - 1 = 2999.
    ASSERT_TRUE(query->ReverseMarkAllRows());
    EXPECT_EQ(query->MarkCount(), kRows - 1);
    ASSERT_TRUE(query->Locate("ID", 2));
    EXPECT_FALSE(query->RowMarked());
    // Reversing ID 2 marks it again, so the set is complete; UnMarkRow then takes it out.
    query->ReverseMarkRow();
    EXPECT_TRUE(query->AllVisibleRowsMarked());
    query->UnMarkRow();
    EXPECT_FALSE(query->RowMarked());
}

// ---- progress -------------------------------------------------------------------------------

struct ProgressCase {
    const char* name;
    int rows;
    std::vector<std::string> begun;
};
// Gives gtest the case name to print instead of the struct's bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class MarkingProgressTest : public MarkingTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(MarkingProgressTest, PassesShowProgressAboveAHundredRows) {
    const ProgressCase& c = GetParam();
    auto progress = std::make_shared<RecordedProgress>();
    ProgressScope scope(progress);
    auto query = Lista(c.rows);
    ASSERT_TRUE(query->kvOpen("-a"));
    // Four passes run over c.rows rows. The cases expect progress only above 100 rows.
    query->PrepareMark();
    ASSERT_TRUE(query->MarkAllRows());
    ASSERT_TRUE(query->ReverseMarkAllRows());
    ASSERT_TRUE(query->UnMarkAllRows(true));
    ASSERT_TRUE(query->UnMarkAllRows(false));
    EXPECT_EQ(progress->begun, c.begun);
    // Four passes run, but only three Begin texts are expected, so one of the two unmarking calls
    // shows no progress. Each shown pass steps once per row: 101 rows give 3 * 101 = 303 steps.
    EXPECT_EQ(progress->steps, c.begun.empty() ? 0 : 3 * c.rows);
    // Each Begin must be closed by exactly one End.
    EXPECT_EQ(progress->ends, static_cast<int>(c.begun.size()));
}

// The two cases sit on either side of the threshold: 100 rows show nothing, 101 rows show each
// pass.
INSTANTIATE_TEST_SUITE_P(
    Rows, MarkingProgressTest,
    ::testing::Values(ProgressCase{"AHundredShowNothing", 100, {}},
                      ProgressCase{"AHundredAndOneShowEachPass", 101,
                                   {"Zaznaczanie .../101", "Odwracanie zaznaczenia .../101", "Odznaczanie .../101"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- observers ------------------------------------------------------------------------------

TEST_F(MarkingTest, ObserversHearEveryChangeInOrder) {
    std::vector<std::string> log;
    auto query = Lista(5);
    ASSERT_TRUE(query->kvOpen("-a"));
    query->PrepareMark();
    // The single handler and the grid handler are called before any listener, in that order, as
    // the first expected log shows.
    query->OnMarkCahnged = [&](TkvQuery&) { log.push_back("zdarzenie"); };
    query->OnMarkChangedGrid = [&](TkvQuery&) { log.push_back("siatka"); };
    auto first = std::make_shared<Recorder>(log, "a");
    auto second = std::make_shared<Recorder>(log, "b");
    query->AddOnMarkChangedToEventList(first);
    query->AddOnMarkChangedToEventList(second);
    // The same listener registered twice is called twice, in the order of registration.
    query->AddOnMarkChangedToEventList(first);

    query->MarkRow();
    EXPECT_EQ(log, (std::vector<std::string>{"zdarzenie", "siatka", "a:2", "b:2", "a:2"}));
    log.clear();
    // Removing by pointer takes out both entries of first, so only second remains.
    query->RemoveOnMarkChangeFromEventList(first.get());
    EXPECT_EQ(query->MarkListeners().Count(), 1);
    query->UnMarkRow();
    query->ReverseMarkRow();
    ASSERT_TRUE(query->MarkAllRows());
    ASSERT_TRUE(query->ReverseMarkAllRows());
    ASSERT_TRUE(query->UnMarkAllRows(false));
    // Both handlers still log on every change, so only the "b:" lines are kept to read the kinds
    // in order.
    std::vector<std::string> kinds;
    for (const std::string& line : log)
        if (line.rfind("b:", 0) == 0) kinds.push_back(line);
    // The kinds by call: UnMarkRow 3, ReverseMarkRow 4, MarkAllRows 0, ReverseMarkAllRows 5,
    // UnMarkAllRows 1. MarkRow gave 2 above.
    EXPECT_EQ(kinds, (std::vector<std::string>{"b:3", "b:4", "b:0", "b:5", "b:1"}));
    // Clearing leaves no listener, so no further change calls into the recorders.
    query->ClearOnMarkChangeEventList();
    EXPECT_EQ(query->MarkListeners().Count(), 0);
}

TEST_F(MarkingTest, AFailingObserverDoesNotSilenceTheOthers) {
    std::vector<std::string> log;
    auto query = Lista(5);
    ASSERT_TRUE(query->kvOpen("-a"));
    query->PrepareMark();
    // The failing listener comes first. The expected log shows the second one was still called,
    // and the exception reaches the caller only afterwards.
    query->AddOnMarkChangedToEventList(std::make_shared<Recorder>(log, "zly", true));
    query->AddOnMarkChangedToEventList(std::make_shared<Recorder>(log, "dobry"));
    EXPECT_THROW(query->MarkRow(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"zly:2", "dobry:2"}));
    // The mark itself was already set when the listeners were told.
    EXPECT_TRUE(query->RowMarked());
    // Clears the listeners so none stays registered on the query when the test ends.
    query->ClearOnMarkChangeEventList();
}

TEST_F(MarkingTest, APassFailingPartWayKeepsItsMarksAndTellsTheObservers) {
    std::vector<std::string> log;
    auto query = Lista(200);
    ASSERT_TRUE(query->kvOpen("-a"));
    query->PrepareMark();
    // The cursor starts on 120 so the test can check that it is put back after the failed pass.
    ASSERT_TRUE(query->Locate("ID", 120));
    query->AddOnMarkChangedToEventList(std::make_shared<Recorder>(log, "o"));
    // Reading row 50 fails once.
    bool failed = false;
    // The pass walks from the first row. The handler throws when it reaches ID 50, and the flag
    // makes it throw only once.
    query->AfterScroll = [&](platform::TDataSet& ds) {
        if (!failed && ds.FieldByName("ID").AsInteger() == 50) {
            failed = true;
            throw std::runtime_error("odczyt wiersza");
        }
    };
    // The pass stops at row 50; the marks on rows 1 to 49 are kept, 49 in all.
    EXPECT_THROW(query->MarkAllRows(), std::runtime_error);
    query->AfterScroll = nullptr;
    // The listener still hears of the failed pass, once, with kind 0.
    EXPECT_EQ(log, (std::vector<std::string>{"o:0"}));
    EXPECT_EQ(query->MarkCount(), 49);
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 120) << "the cursor is back";
    // Controls are enabled again even though the pass ended in an exception.
    EXPECT_FALSE(query->ControlsDisabled());
    query->ClearOnMarkChangeEventList();
}

// ---- mark texts on the server ---------------------------------------------------------------

struct TextCase {
    const char* name;
    const char* column;  // the mark column, and the condition's column
    int keys;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class MarkTextTest : public MarkingTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(MarkTextTest, EveryListIsAcceptedAndSelectsTheMarkedRows) {
    const TextCase& c = GetParam();
    // Every one of the c.keys rows is marked, so the mark text holds exactly c.keys keys.
    auto query = Lista(c.keys);
    ASSERT_TRUE(query->kvOpen("-a"));
    query->PrepareMark(c.column);
    ASSERT_TRUE(query->MarkAllRows());
    ASSERT_EQ(query->MarkCount(), c.keys);
    const std::string column = std::string("L.") + c.column;
    const std::string text = query->GetMarkedRows(column);
    // With no keys the text is the empty list "()", which is checked as text and not sent to the
    // server.
    if (c.keys == 0) {
        EXPECT_EQ(text, "()");
        return;
    }
    // Firebird takes at most 1,500 values in one IN list.
    std::size_t joints = 0;
    // Counts the places where one list ends and the next begins.
    for (std::size_t at = text.find(") or "); at != std::string::npos; at = text.find(") or ", at + 1)) ++joints;
    // Lists hold up to 1499 keys. 1499 keys give 1498 / 1499 = 0 joints, 1500 give 1, and 3000
    // give 2999 / 1499 = 2.
    EXPECT_EQ(joints, static_cast<std::size_t>((c.keys - 1) / 1499));
    // The joined text must select exactly rows 1..keys, whether the keys are integers, 64-bit
    // values or quoted texts.
    EXPECT_EQ(Ids(column + " in " + text), Ids("L.ID <= " + std::to_string(c.keys)));
    // The plain form is one list: the server takes it up to its limit only.
    if (c.keys <= 1500) EXPECT_EQ(Ids(column + " in " + query->GetMarkedRows()), Ids("L.ID <= " + std::to_string(c.keys)));
    else EXPECT_ANY_THROW(Ids(column + " in " + query->GetMarkedRows()));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MarkTextTest,
    ::testing::Values(TextCase{"NoIntegers", "ID", 0}, TextCase{"Integers1499", "ID", 1499},
                      TextCase{"Integers1500", "ID", 1500}, TextCase{"Integers3000", "ID", 3000},
                      TextCase{"NoBigints", "DUZA", 0}, TextCase{"Bigints1499", "DUZA", 1499},
                      TextCase{"Bigints1500", "DUZA", 1500}, TextCase{"Bigints3000", "DUZA", 3000},
                      TextCase{"NoTexts", "KOD", 0}, TextCase{"Texts1499", "KOD", 1499},
                      TextCase{"Texts1500", "KOD", 1500}, TextCase{"Texts3000", "KOD", 3000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarkingTest, TheColumnOfAMarkTextMustBeAnIdentifier) {
    auto query = Lista(3);
    ASSERT_TRUE(query->kvOpen("-a"));
    query->PrepareMark();
    ASSERT_TRUE(query->MarkAllRows());
    // A plain column name is accepted and gives the full list for the three marked rows.
    EXPECT_EQ(query->GetMarkedRows("ID"), "(1,2,3)");
    // Each text fails the identifier check: one with a bracket and "or", an empty one, one with a
    // leading digit, one with two dots, and one with a comment marker.
    for (const char* bad : {"ID) or (1=1", "", "1ID", "L.ID.X", "ID --"})
        EXPECT_THROW((void)query->GetMarkedRows(std::string(bad)), platform::EAssertionFailed) << bad;
}

// ---- copying and sharing --------------------------------------------------------------------

TEST_F(MarkingTest, CopiedMarksAreIndependent) {
    // The same copy checks run for the 32-bit, 64-bit and text sets.
    for (const char* column : {"ID", "DUZA", "KOD"}) {
        auto source = Lista(10);
        ASSERT_TRUE(source->kvOpen("-a"));
        source->PrepareMark(column);
        for (const int id : {4, 2, 9}) {
            ASSERT_TRUE(source->Locate("ID", id));
            source->MarkRow();
        }
        // The copy opens the same ten rows but ordered by NAZWA, so its rows sit at other
        // positions than the source's.
        auto copy = Lista(10, "NAZWA");
        ASSERT_TRUE(copy->kvOpen("-a"));
        // Copying also takes over the source's mark column.
        copy->CopyMarkedRows(*source);
        EXPECT_EQ(copy->IdColumnName(), column);
        EXPECT_EQ(copy->GetMarkedRows(), source->GetMarkedRows()) << column;
        // The copy's own rows, in its own order (NAZWA: n1, n10, n2, ...).
        EXPECT_EQ(copy->GetMarkedRowsAsList(sftMarked, "ID"), (std::vector<std::int32_t>{2, 4, 9})) << column;
        // Clearing the source leaves the copy's 3 marks in place, so the copy owns its own set.
        source->UnMarkAllRows(false);
        EXPECT_EQ(copy->MarkCount(), 3) << column;
    }
}

TEST_F(MarkingTest, SharedMarksOutliveTheQueryTheyCameFrom) {
    // Declared outside the block so that it outlives source.
    auto other = Lista(10, "NAZWA");
    {
        auto source = Lista(10);
        ASSERT_TRUE(source->kvOpen("-a"));
        source->PrepareMark();
        ASSERT_TRUE(source->Locate("ID", 5));
        source->MarkRow();
        ASSERT_TRUE(other->kvOpen("-a"));
        // other takes the source's set itself, not a copy: the mark on 6 made afterwards through
        // source also counts in other.
        other->SetMarkedFromQuery(*source);
        ASSERT_TRUE(source->Locate("ID", 6));
        source->MarkRow();
        EXPECT_EQ(other->MarkCount(), 2) << "one set for both";
    }
    // source has been destroyed, yet the shared set keeps both of its keys.
    EXPECT_EQ(other->GetMarkedRows(), "(5,6)");
    ASSERT_TRUE(other->Locate("ID", 7));
    other->MarkRow();
    // Keys 5, 6 and 7 all lie among other's rows 1..10, so all three count as visible.
    EXPECT_EQ(other->MarkVisibleCount(), 3);
}

// ---- values of the chosen rows --------------------------------------------------------------

TEST_F(MarkingTest, ValuesOfChosenRowsAreEachTextOnce) {
    auto query = Lista(6);
    ASSERT_TRUE(query->kvOpen("-a"));
    query->PrepareMark();
    // GRUPA over ID 1..6 is 5, 12, 1, 5, 12, 1.
    EXPECT_EQ(query->GetMarkedRowsasString(sftAll, "GRUPA"), "5,12,1");
    // The string form lists each value once, in the order first met. The list form keeps one value
    // per row, repeats included.
    EXPECT_EQ(query->GetMarkedRowsAsList(sftAll, "GRUPA"), (std::vector<std::int32_t>{5, 12, 1, 5, 12, 1}));
    // Nothing is marked yet, so the marked form is empty.
    EXPECT_EQ(query->GetMarkedRowsasString(sftMarked, "GRUPA"), "");
    // Marks IDs 6, 4 and 1, whose GRUPA values are 1, 5 and 5.
    for (const int id : {6, 4, 1}) {
        ASSERT_TRUE(query->Locate("ID", id));
        query->MarkRow();
    }
    ASSERT_TRUE(query->Locate("ID", 2));
    // Read in row order 1, 4, 6, the values are 5, 5, 1; the string drops the repeated 5.
    EXPECT_EQ(query->GetMarkedRowsasString(sftMarked, "GRUPA"), "5,1");
    EXPECT_EQ(query->GetMarkedRowsAsList(sftMarked, "GRUPA"), (std::vector<std::int32_t>{5, 5, 1}));
    // sftOneSelected takes the current row, ID 2, whose GRUPA is 12.
    EXPECT_EQ(query->GetMarkedRowsasString(sftOneSelected, "GRUPA"), "12");
    EXPECT_EQ(query->GetMarkedRowsasString(sftCancel, "GRUPA"), "");
    // An unknown column gives an empty text rather than an error.
    EXPECT_EQ(query->GetMarkedRowsasString(sftAll, "NIE_MA"), "");
    // None of the value reads moved the cursor.
    EXPECT_EQ(query->FieldByName("ID").AsInteger(), 2);

    // The same texts in other spellings: a, b, a gives a,b.
    auto texts = TkvQuery::Create();
    // This query has no key and no table, only a derived table of three texts.
    texts->SqlSet("T", "(SELECT 'a' AS T FROM RDB$DATABASE UNION ALL SELECT 'b' FROM RDB$DATABASE "
                       "UNION ALL SELECT 'a' FROM RDB$DATABASE)", "", "", "", "", "", "", "");
    ASSERT_TRUE(texts->kvOpen("-a"));
    // The repeated "a" appears only once.
    EXPECT_EQ(texts->GetMarkedRowsasString(sftAll, "T"), "a,b");
}

}  // namespace
}  // namespace kv
