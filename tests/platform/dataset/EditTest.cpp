#include <gtest/gtest.h>

#include "DataSetFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeGuard.h"
#include "platform/dataset/DbErrors.h"

namespace platform {
namespace {

using testing::AddRows;
using testing::Ids;
using testing::MakePeople;
using testing::Names;

class Editing : public ::testing::Test {
protected:
    void SetUp() override {
        ds = MakePeople();
        AddRows(*ds, {{1, "Anna"}, {2, "Bartosz"}, {3, "Cezary"}, {4, "Dorota"}});
        ds->First();
    }
    TField& Name() { return ds->FieldByName("NAME"); }
    std::unique_ptr<TMemDataSet> ds;
};

TEST_F(Editing, EditPostAndCancelWithOldValues) {
    ds->SetRecNo(2);
    ds->Edit();
    EXPECT_EQ(ds->State(), dsEdit);
    EXPECT_FALSE(ds->Modified());
    Name().SetAsString("Barbara");
    EXPECT_TRUE(ds->Modified());
    EXPECT_EQ(Name().AsString(), "Barbara");
    EXPECT_EQ(Name().OldValue(), TVariant("Bartosz"));
    ds->Post();
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(Name().AsString(), "Barbara");
    EXPECT_EQ(Name().OldValue(), TVariant("Barbara")) << "after posting the new value is the old one";

    ds->Edit();
    Name().SetAsString("Zenon");
    ds->FieldByName("AMOUNT").SetAsString("12,5");
    ds->Cancel();
    EXPECT_EQ(Name().AsString(), "Barbara");
    EXPECT_TRUE(ds->FieldByName("AMOUNT").IsNull());
    EXPECT_EQ(ds->RecordCount(), 4);
}

TEST_F(Editing, BrowseModeCheckPostsOnlyChangedRecords) {
    ds->Edit();
    Name().SetAsString("Ala");
    ds->Next();  // posts
    EXPECT_EQ(ds->State(), dsBrowse);
    ds->Append();
    ds->First();  // nothing typed: the new row is dropped
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(Names(*ds), (std::vector<std::string>{"Ala", "Bartosz", "Cezary", "Dorota"}));
}

TEST_F(Editing, InsertAppendAndDeletePositions) {
    ds->SetRecNo(3);
    ds->Insert();
    EXPECT_EQ(ds->RecNo(), -1);
    EXPECT_EQ(ds->RecordCount(), 4) << "not counted before it is posted";
    EXPECT_TRUE(Name().IsNull());
    EXPECT_TRUE(Name().OldValue().IsNull());
    ds->FieldByName("ID").SetAsInteger(10);
    Name().SetAsString("Nowy");
    ds->Post();
    EXPECT_EQ(ds->RecNo(), 3) << "the new row takes the place of the current one";
    EXPECT_EQ(Ids(*ds), (std::vector<int>{1, 2, 10, 3, 4}));

    ds->SetRecNo(2);
    ds->Append();
    ds->FieldByName("ID").SetAsInteger(11);
    ds->Post();
    EXPECT_EQ(ds->RecNo(), 6);
    EXPECT_EQ(Ids(*ds), (std::vector<int>{1, 2, 10, 3, 4, 11}));

    ds->SetRecNo(3);
    ds->Delete();
    EXPECT_EQ(ds->RecNo(), 3) << "the next row moves up";
    EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 3);
    ds->Last();
    ds->Delete();
    EXPECT_EQ(ds->RecNo(), 4) << "after deleting the last row the new last one is current";
    EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 4);

    ds->Insert();
    ds->Delete();  // deleting an unposted row only cancels it
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(Ids(*ds), (std::vector<int>{1, 2, 3, 4}));
}

TEST(EditingEmpty, EditOnAnEmptyDataSetInserts) {
    auto ds = MakePeople();
    ds->Edit();
    EXPECT_EQ(ds->State(), dsInsert);
    ds->FieldByName("ID").SetAsInteger(1);
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->RecNo(), 1);
    ds->Delete();
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_TRUE(ds->Bof() && ds->Eof());
}

TEST_F(Editing, RequiredFieldsAreCheckedOnPost) {
    std::vector<TField*> focused;
    const auto listener = ds->AddDataListener([&](TDataEvent e, TField* f) {
        if (e == deFocusControl) focused.push_back(f);
    });
    ds->Append();
    Name().SetAsString("Bez numeru");
    try {
        ds->Post();
        ADD_FAILURE() << "posted without the required ID";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'ID' must have a value");
    }
    EXPECT_EQ(ds->State(), dsInsert) << "the row stays open for correction";
    EXPECT_EQ(focused, std::vector<TField*>{&ds->FieldByName("ID")});

    ds->FieldByName("ID").SetDisplayLabel("Numer");
    EXPECT_THROW(
        {
            try {
                ds->Post();
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message(), "Field 'Numer' must have a value");
                throw;
            }
        },
        EDatabaseError);

    ds->CheckRequired = false;  // a layer that checks on its own
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 5);
}

// A database-layer style dataset: its own statements around the store.
class RecordingDataSet : public TMemDataSet {
public:
    std::vector<std::string> log;
    bool failPost = false;
    std::vector<std::string> written;

    void SetFieldData(TField& field, const TVariant& value) override {
        written.push_back(field.FieldName() + "=" + VarToStr(value));
        TMemDataSet::SetFieldData(field, value);
    }
    void CheckRequiredFields() override {
        log.push_back("check");
        TMemDataSet::CheckRequiredFields();
    }

protected:
    void DoBeforePost() override {
        log.push_back("before");
        TMemDataSet::DoBeforePost();
    }
    void InternalPost() override {
        log.push_back(State() == dsInsert ? "insert sql" : "update sql");
        if (failPost) throw EDatabaseError("lock conflict");
        TMemDataSet::InternalPost();
    }
    void InternalDelete() override {
        log.push_back("delete sql");
        TMemDataSet::InternalDelete();
    }
    void DoAfterPost() override {
        log.push_back("after");
        TMemDataSet::DoAfterPost();
    }
};

TEST(EditingSubclass, PostRunsTheStepsInOrder) {
    RecordingDataSet ds;
    ds.FieldDefs().Add("ID", ftInteger, 0, true);
    ds.FieldDefs().Add("NAME", ftString, 20);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("ID").SetAsString("1");
    ds.FieldByName("NAME").SetAsVariant(TVariant::Null());
    ds.Post();
    EXPECT_EQ(ds.log, (std::vector<std::string>{"before", "check", "insert sql", "after"}));
    EXPECT_EQ(ds.written, (std::vector<std::string>{"ID=1", "NAME="}));

    ds.log.clear();
    ds.Edit();
    ds.FieldByName("NAME").SetAsString("x");
    ds.failPost = true;
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(ds.State(), dsEdit) << "a failed statement leaves the edit open";
    EXPECT_TRUE(ds.FieldByName("NAME").OldValue().IsNull());
    ds.failPost = false;
    ds.Post();
    EXPECT_EQ(ds.FieldByName("NAME").AsString(), "x");
    ds.Delete();
    EXPECT_EQ(ds.log.back(), "delete sql");
    EXPECT_TRUE(ds.IsEmpty());
}

TEST_F(Editing, HooksAroundInsert) {
    std::vector<std::string> log;
    const ScopedValue beforeInsert(ds->BeforeInsert, [&](TDataSet&) { log.push_back("before insert"); });
    const ScopedValue newRecord(ds->OnNewRecord, [&](TDataSet& d) {
        log.push_back("new record");
        d.FieldByName("ACTIVE").SetAsBoolean(true);
    });
    const ScopedValue afterInsert(ds->AfterInsert, [&](TDataSet&) { log.push_back("after insert"); });
    const ScopedValue beforeScroll(ds->BeforeScroll, [&](TDataSet&) { log.push_back("before scroll"); });
    const ScopedValue afterScroll(ds->AfterScroll, [&](TDataSet&) { log.push_back("after scroll"); });
    ds->Insert();
    EXPECT_EQ(log, (std::vector<std::string>{"before insert", "before scroll", "new record", "after insert",
                                             "after scroll"}));
    EXPECT_TRUE(ds->FieldByName("ACTIVE").AsBoolean());
    EXPECT_FALSE(ds->Modified()) << "defaults alone do not modify";
    ds->Cancel();

    ds->BeforePost = [](TDataSet&) { Abort(); };
    ds->Edit();
    Name().SetAsString("Q");
    EXPECT_THROW(ds->Post(), EAbort);
    EXPECT_EQ(ds->State(), dsEdit);
    ds->Cancel();

    ds->BeforeDelete = [](TDataSet&) { Abort(); };
    EXPECT_THROW(ds->Delete(), EAbort);
    EXPECT_EQ(ds->RecordCount(), 4);
}

TEST_F(Editing, ReadOnlyDataSetRefusesChanges) {
    ds->ReadOnly = true;
    for (auto op : {&TDataSet::Edit, &TDataSet::Insert, &TDataSet::Append, &TDataSet::Delete}) {
        try {
            ((*ds).*op)();
            ADD_FAILURE() << "changed a read-only dataset";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "Cannot modify a read-only dataset");
        }
    }
    EXPECT_FALSE(Name().CanModify());
}

TEST_F(Editing, ClearFieldsAndRecordShortcuts) {
    ds->Edit();
    ds->ClearFields();
    EXPECT_TRUE(Name().IsNull());
    ds->FieldByName("ID").SetAsInteger(7);
    ds->Post();
    EXPECT_EQ(ds->FieldByName("ID").AsInteger(), 7);
    EXPECT_THROW(ds->ClearFields(), EDatabaseError);
    EXPECT_THROW(ds->AppendRecord({TVariant(), "no id"}), EDatabaseError);
    EXPECT_EQ(ds->State(), dsBrowse) << "a failed AppendRecord cancels";
    EXPECT_EQ(ds->RecordCount(), 4);
}

}  // namespace
}  // namespace platform
