#include <gtest/gtest.h>

#include "DataSetFixture.h"
#include "platform/core/ScopeGuard.h"
#include "platform/dataset/DbErrors.h"

namespace platform {
namespace {

using testing::AddRows;
using testing::MakePeople;
using testing::Names;

class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        ds = MakePeople();
        AddRows(*ds, {{1, "Anna"}, {2, "Bartosz"}, {3, "Cezary"}, {4, "Łukasz"}, {5, "Ewa"}});
        ds->First();
    }
    std::string Name() { return ds->FieldByName("NAME").AsString(); }
    std::unique_ptr<TMemDataSet> ds;
};

TEST(EmptyDataSet, IsAtBothEnds) {
    auto ds = MakePeople();
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_TRUE(ds->Bof());
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 0);
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_EQ(ds->MoveBy(3), 0);
    ds->Last();
    EXPECT_TRUE(ds->Bof() && ds->Eof());
    ds->First();
    EXPECT_TRUE(ds->Bof() && ds->Eof());
    ds->SetRecNo(2);
    EXPECT_EQ(ds->RecNo(), 0);
    EXPECT_FALSE(ds->GetBookmark().Valid());
    EXPECT_FALSE(ds->Locate("ID", 1));
    EXPECT_TRUE(ds->FieldByName("ID").IsNull());
    try {
        ds->Delete();
        ADD_FAILURE() << "deleted from an empty dataset";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Cannot perform this operation on an empty dataset");
    }
}

TEST_F(Navigation, WalkingPastTheEnds) {
    EXPECT_TRUE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(ds->RecordCount(), 5);
    for (int i = 0; i < 4; ++i) ds->Next();
    EXPECT_EQ(ds->RecNo(), 5);
    EXPECT_FALSE(ds->Eof()) << "on the last row, not past it";
    EXPECT_FALSE(ds->Bof());
    ds->Next();
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 5);
    EXPECT_EQ(Name(), "Ewa");
    ds->Prior();
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 4);
    EXPECT_EQ(ds->MoveBy(-10), -3);
    EXPECT_TRUE(ds->Bof());
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(ds->MoveBy(10), 4);
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->MoveBy(0), 0);
    ds->First();
    EXPECT_EQ(ds->MoveBy(2), 2);
    EXPECT_FALSE(ds->Bof() || ds->Eof());
    EXPECT_EQ(Name(), "Cezary");
}

struct RecNoCase {
    int set;
    int recNo;
    bool bof, eof;
};

TEST_F(Navigation, SettingRecNoMovesLikeMoveBy) {
    const RecNoCase cases[] = {
        {3, 3, false, false}, {1, 1, false, false}, {0, 1, true, false},
        {99, 5, false, true}, {5, 5, false, false}, {-5, 1, true, false},
    };
    for (const auto& c : cases) {
        ds->SetRecNo(3);
        ds->SetRecNo(c.set);
        EXPECT_EQ(ds->RecNo(), c.recNo) << c.set;
        EXPECT_EQ(ds->Bof(), c.bof) << c.set;
        EXPECT_EQ(ds->Eof(), c.eof) << c.set;
    }
}

TEST_F(Navigation, BookmarksSurviveInsertsDeletesAndSorting) {
    ds->SetRecNo(3);
    const TBookmark mark = ds->GetBookmark();
    ASSERT_TRUE(mark.Valid());

    ds->First();
    ds->InsertRecord({10, "Adam"});  // before Anna
    ds->SetRecNo(2);
    ds->Delete();  // Anna
    ds->Append();
    ds->FieldByName("ID").SetAsInteger(11);
    ds->Post();
    ds->SortBy("NAME", "NAME");  // descending: the row moves
    EXPECT_TRUE(ds->BookmarkValid(mark));
    ds->GotoBookmark(mark);
    EXPECT_EQ(Name(), "Cezary");

    ds->First();
    const TBookmark first = ds->GetBookmark();
    EXPECT_LT(ds->CompareBookmarks(first, mark), 0);
    EXPECT_GT(ds->CompareBookmarks(mark, first), 0);
    EXPECT_EQ(ds->CompareBookmarks(mark, mark), 0);
    EXPECT_LT(ds->CompareBookmarks(TBookmark{}, mark), 0);

    ds->GotoBookmark(mark);
    ds->Delete();
    EXPECT_FALSE(ds->BookmarkValid(mark));
    try {
        ds->GotoBookmark(mark);
        ADD_FAILURE() << "went to a deleted row";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Record not found");
    }
}

struct LocateCase {
    const char* label;
    const char* fields;
    TVariant values;
    TLocateOptions options;
    const char* found;  // nullptr: not found
};

TEST_F(Navigation, Locate) {
    const LocateCase cases[] = {
        {"by id", "ID", TVariant(4), 0, "Łukasz"},
        {"by two fields", "ID;NAME", VarArrayOf({2, "Bartosz"}), 0, "Bartosz"},
        {"two fields, one differs", "ID; NAME", VarArrayOf({2, "Cezary"}), 0, nullptr},
        {"case matters", "NAME", TVariant("anna"), 0, nullptr},
        {"case ignored", "NAME", TVariant("anna"), loCaseInsensitive, "Anna"},
        {"Polish case ignored", "name", TVariant("łUKASZ"), loCaseInsensitive, "Łukasz"},
        {"prefix", "NAME", TVariant("Bar"), loPartialKey, "Bartosz"},
        {"prefix, case ignored", "NAME", TVariant("ce"), loPartialKey | loCaseInsensitive, "Cezary"},
        {"prefix needs case", "NAME", TVariant("ce"), loPartialKey, nullptr},
        {"no partial without flag", "NAME", TVariant("Bar"), 0, nullptr},
        {"number as text", "ID", TVariant("5"), 0, "Ewa"},
        {"NULL key matches NULL", "AMOUNT", TVariant::Null(), 0, "Anna"},
    };
    for (const auto& c : cases) {
        ds->SetRecNo(3);
        const bool found = ds->Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.found != nullptr) << c.label;
        EXPECT_EQ(Name(), c.found ? c.found : "Cezary") << c.label << ": the cursor moves only on a hit";
    }
    EXPECT_THROW(ds->Locate("NOPE", 1), EDatabaseError);
}

TEST_F(Navigation, LocateFromARowInEitherDirection) {
    ds->InsertRecord({6, "Anna"});  // at the top: Anna(6), Anna(1), Bartosz, ...
    EXPECT_TRUE(ds->LocateFrom("NAME", "Anna", 0, 2));
    EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 1);
    EXPECT_FALSE(ds->LocateFrom("NAME", "Anna", 0, 3));
    EXPECT_EQ(ds->RecNo(), 2) << "no hit: the cursor stays";
    EXPECT_TRUE(ds->LocateFrom("NAME", "Anna", 0, 1, false));
    EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 6);
    EXPECT_TRUE(ds->LocateFrom("NAME", "ewa", loCaseInsensitive, 6, false));
    EXPECT_EQ(ds->RecNo(), 6);
    EXPECT_FALSE(ds->LocateFrom("NAME", "Ewa", 0, 5, false));
}

TEST_F(Navigation, LookupLeavesTheCursor) {
    ds->SetRecNo(2);
    EXPECT_EQ(ds->Lookup("ID", 4, "NAME"), TVariant("Łukasz"));
    const TVariant both = ds->Lookup("NAME", "Ewa", "ID;NAME");
    ASSERT_TRUE(both.IsArray());
    EXPECT_EQ(both[0].AsInteger(), 5);
    EXPECT_EQ(both[1].AsString(), "Ewa");
    EXPECT_TRUE(ds->Lookup("ID", 42, "NAME").IsNull());
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(Name(), "Bartosz");
}

TEST_F(Navigation, NestedDisableControlsGiveOneNoticeAtTheEnd) {
    std::vector<TDataEvent> events;
    auto listener = ds->AddDataListener([&](TDataEvent e, TField*) { events.push_back(e); });
    int afterScroll = 0;
    const ScopedValue hook(ds->AfterScroll, [&](TDataSet&) { ++afterScroll; });

    ds->DisableControls();
    ds->DisableControls();
    EXPECT_TRUE(ds->ControlsDisabled());
    ds->Next();
    ds->Edit();
    ds->FieldByName("NAME").SetAsString("Beata");
    ds->Post();
    ds->Last();
    ds->EnableControls();
    EXPECT_TRUE(events.empty()) << "still disabled once";
    ds->EnableControls();
    EXPECT_FALSE(ds->ControlsDisabled());
    EXPECT_EQ(events, std::vector<TDataEvent>{deDataSetChange});
    EXPECT_EQ(afterScroll, 2) << "hooks are not controls";
    ds->EnableControls();  // unbalanced: ignored
    EXPECT_EQ(events.size(), 1u);

    events.clear();
    ds->DisableControls();
    ds->Edit();
    ds->EnableControls();
    EXPECT_EQ(events, (std::vector<TDataEvent>{deUpdateState, deDataSetChange})) << "the state changed meanwhile";
    ds->Cancel();

    listener.Reset();
    events.clear();
    ds->First();
    EXPECT_TRUE(events.empty());
}

TEST_F(Navigation, NoticesOfSingleOperations) {
    std::vector<std::pair<TDataEvent, TField*>> events;
    const auto listener = ds->AddDataListener([&](TDataEvent e, TField* f) { events.emplace_back(e, f); });
    ds->Next();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, deDataSetScroll);
    events.clear();
    ds->Edit();
    TField& name = ds->FieldByName("NAME");
    name.SetAsString("X");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, deUpdateState);
    EXPECT_EQ(events[1].first, deRecordChange);
    EXPECT_EQ(events[2], std::make_pair(deFieldChange, &name));
    events.clear();
    ds->Post();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, deUpdateState);
    EXPECT_EQ(events[1].first, deDataSetChange);
}


// A control bound to the dataset: it writes each notice it hears into a log while it exists.
class Control {
public:
    Control(TDataSet& ds, std::vector<std::string>& log, std::string name)
        : listener_(ds.AddDataListener([&log, name](TDataEvent, TField*) { log.push_back(name); })) {}

private:
    TDataListenerHandle listener_;
};

TEST_F(Navigation, ListenerHandleRemovesItsListener) {
    std::vector<std::string> log;
    {
        const Control control(*ds, log, "control");
        ds->Next();
    }
    ds->Next();
    EXPECT_EQ(log, std::vector<std::string>{"control"}) << "the control is gone: it hears the first move only";

    int heard = 0;
    auto first = ds->AddDataListener([&](TDataEvent, TField*) { ++heard; });
    EXPECT_TRUE(first.Registered());
    TDataListenerHandle moved = std::move(first);
    EXPECT_FALSE(first.Registered());  // NOLINT(bugprone-use-after-move): a moved-from handle is empty
    EXPECT_TRUE(moved.Registered());
    first.Reset();  // an empty handle removes nothing
    ds->Next();
    EXPECT_EQ(heard, 1) << "the listener moved with its handle";
    moved = ds->AddDataListener([&](TDataEvent, TField*) { heard += 10; });
    ds->Prior();
    EXPECT_EQ(heard, 11) << "assigning a handle removes the listener it held";
    moved.Reset();
    EXPECT_FALSE(moved.Registered());
    ds->Prior();
    EXPECT_EQ(heard, 11);

    auto outliving = ds->AddDataListener([&](TDataEvent, TField*) { ++heard; });
    ds.reset();
    EXPECT_FALSE(outliving.Registered()) << "a handle may outlive its dataset";
    outliving.Reset();
    EXPECT_EQ(heard, 11) << "a dataset that goes sends no notices";
}

TEST_F(Navigation, ListenerRemovedDuringANoticeHearsNoMore) {
    // A notice closes a window; a control of that window goes before it has heard the notice.
    std::vector<std::string> log;
    std::unique_ptr<Control> doomed;
    const Control closer(*ds, log, "closer");
    const auto closing = ds->AddDataListener([&](TDataEvent, TField*) { doomed.reset(); });
    doomed = std::make_unique<Control>(*ds, log, "doomed");
    const Control late(*ds, log, "late");
    ds->Next();
    EXPECT_EQ(log, (std::vector<std::string>{"closer", "late"})) << "the others still hear it";

    // A listener that removes itself, and one added during a notice.
    log.clear();
    TDataListenerHandle once, added;
    once = ds->AddDataListener([&](TDataEvent, TField*) {
        log.push_back("once");
        once.Reset();
        added = ds->AddDataListener([&](TDataEvent, TField*) { log.push_back("added"); });
    });
    ds->Next();
    EXPECT_EQ(log, (std::vector<std::string>{"closer", "late", "once"})) << "a listener added meanwhile waits";
    log.clear();
    ds->Next();
    EXPECT_EQ(log, (std::vector<std::string>{"closer", "late", "added"}));
}

}  // namespace
}  // namespace platform
