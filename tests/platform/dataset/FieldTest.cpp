#include <gtest/gtest.h>

#include "DataSetFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeGuard.h"
#include "platform/dataset/Fields.h"

namespace platform {
namespace {

// One column of each kind, opened with one empty row in insert state.
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = ds.FieldDefs();
        d.Add("S", ftString, 5);
        d.Add("SI", ftSmallint);
        d.Add("I", ftInteger);
        d.Add("L", ftLargeint);
        d.Add("F", ftFloat);
        d.Add("C", ftCurrency);
        d.Add("B", ftBCD, 2);
        d.Add("DT", ftDateTime);
        d.Add("D", ftDate);
        d.Add("T", ftTime);
        d.Add("BO", ftBoolean);
        d.Add("M", ftMemo);
        d.Add("G", ftGraphic);
        ds.CreateDataSet();
        ds.Append();
    }
    TField& F(const char* name) { return ds.FieldByName(name); }
    TMemDataSet ds;
};

TEST_F(FieldTest, DefaultFieldClassesFollowTheTypes) {
    const std::pair<const char*, const char*> classes[] = {
        {"S", "TStringField"},    {"SI", "TSmallintField"}, {"I", "TIntegerField"},
        {"L", "TLargeintField"},  {"F", "TFloatField"},     {"C", "TCurrencyField"},
        {"B", "TBCDField"},       {"DT", "TDateTimeField"}, {"D", "TDateField"},
        {"T", "TTimeField"},      {"BO", "TBooleanField"},  {"M", "TMemoField"},
        {"G", "TGraphicField"},
    };
    for (const auto& [name, cls] : classes) EXPECT_EQ(F(name).ClassName(), cls) << name;
    EXPECT_EQ(F("I").ClassParentName(), "TNumericField");
    EXPECT_TRUE(F("C").InheritsFrom("TFloatField"));
    EXPECT_EQ(F("I").FieldNo(), 3);
    EXPECT_EQ(F("I").Index(), 2);
    EXPECT_EQ(F("I").Alignment(), taRightJustify);
    EXPECT_EQ(F("S").Alignment(), taLeftJustify);
    EXPECT_EQ(F("S").Size(), 5);
    EXPECT_TRUE(F("M").IsBlob());
}

TEST_F(FieldTest, NullValuesReadAsZeroAndEmpty) {
    for (TField* f : ds.Fields()) {
        EXPECT_TRUE(f->IsNull()) << f->FieldName();
        EXPECT_TRUE(f->AsVariant().IsNull()) << f->FieldName();
    }
    EXPECT_EQ(F("I").AsInteger(), 0);
    EXPECT_EQ(F("F").AsFloat(), 0);
    EXPECT_EQ(F("S").AsString(), "");
    EXPECT_EQ(F("B").DisplayText(), "");
    EXPECT_FALSE(F("BO").AsBoolean());
}

struct TextCase {
    const char* field;
    const char* input;
    const char* asString;
    const char* displayText;
    const char* editText;
};

TEST_F(FieldTest, TextsInAndOut) {
    const TextCase cases[] = {
        {"S", "żółwik", "żółwi", "żółwi", "żółwi"},
        {"I", " 12345", "12345", "12345", "12345"},
        {"L", "-9000000000", "-9000000000", "-9000000000", "-9000000000"},
        {"F", "1234,5", "1234,5", "1234,5", "1234,5"},
        {"C", "1234,5", "1234,5", "1\u00A0234,50 zł", "1234,50"},
        {"B", "12,345", "12,345", "12,345", "12,345"},
        {"DT", "15-03-2024 10:30", "15-03-2024 10:30:00", "15-03-2024 10:30:00", "15-03-2024 10:30:00"},
        {"D", "2024-03-15 10:30", "15-03-2024", "15-03-2024", "15-03-2024"},
        {"T", "10:30:15", "10:30:15", "10:30:15", "10:30:15"},
        {"BO", "t", "True", "True", "True"},
        {"M", "line1\r\nline2", "line1\r\nline2", "(MEMO)", "line1\r\nline2"},
        {"G", "\x89PNG", "\x89PNG", "(GRAPHIC)", "(GRAPHIC)"},
    };
    for (const auto& c : cases) {
        F(c.field).SetEditText(c.input);
        EXPECT_EQ(F(c.field).AsString(), c.asString) << c.field;
        EXPECT_EQ(F(c.field).DisplayText(), c.displayText) << c.field;
        EXPECT_EQ(F(c.field).Text(), c.editText) << c.field;
    }
    EXPECT_EQ(F("M").Text(), "line1\r\nline2");
    F("M").Clear();
    EXPECT_EQ(F("M").DisplayText(), "(memo)");
}

TEST_F(FieldTest, FormatsForDisplayAndEditing) {
    F("I").SetDisplayFormat(",##0 \"szt.\"");
    F("I").SetAsInteger(12345);
    EXPECT_EQ(F("I").DisplayText(), "12\u00A0345 szt.");
    EXPECT_EQ(F("I").Text(), "12\u00A0345 szt.") << "without an edit format the display format serves";
    F("I").SetEditFormat("0");
    EXPECT_EQ(F("I").Text(), "12345");

    F("B").SetDisplayFormat(",##0.00");
    F("B").SetAsCurrency(Currency::FromRaw(12345678));
    EXPECT_EQ(F("B").DisplayText(), "1\u00A0234,57");

    F("F").SetDisplayFormat("0.0");
    F("F").SetAsFloat(2.25);
    EXPECT_EQ(F("F").DisplayText(), "2,3");

    F("DT").SetDisplayFormat("yyyy-mm-dd");
    F("DT").SetAsDateTime(EncodeDateTime(2024, 3, 15, 10, 30, 0, 0));
    EXPECT_EQ(F("DT").DisplayText(), "2024-03-15");
    EXPECT_EQ(F("DT").Text(), "15-03-2024 10:30:00");

    auto& yesNo = static_cast<TBooleanField&>(F("BO"));
    yesNo.SetDisplayValues("Tak;Nie");
    yesNo.SetEditText("n");
    EXPECT_EQ(yesNo.AsString(), "Nie");
    yesNo.SetEditText("TA");
    EXPECT_TRUE(yesNo.AsBoolean());
    yesNo.SetEditText("1");
    EXPECT_EQ(yesNo.AsInteger(), 1);
}

struct RejectCase {
    const char* field;
    const char* input;
    const char* message;
};

TEST_F(FieldTest, BadTextsAreRejected) {
    const RejectCase cases[] = {
        {"I", "12a", "'12a' is not a valid integer value for field 'I'"},
        {"SI", "40000", "40000 is not a valid value for field 'SI'. The allowed range is -32768 to 32767"},
        {"F", "1.5.5", "'1.5.5' is not a valid floating point value for field 'F'"},
        {"B", "abc", "'abc' is not a valid floating point value for field 'B'"},
        {"BO", "maybe", "'maybe' is not a valid boolean value for field 'BO'"},
    };
    for (const auto& c : cases) {
        F(c.field).SetAsInteger(1);
        try {
            F(c.field).SetAsString(c.input);
            ADD_FAILURE() << c.field << ": accepted " << c.input;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(F(c.field).AsInteger(), 1) << c.field << " keeps its value";
    }
    try {
        F("DT").SetAsString("31-02-2024");
        ADD_FAILURE() << "accepted a bad date";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'31-02-2024' is not a valid date and time");
    }
    F("I").SetAsString("  ");
    EXPECT_TRUE(F("I").IsNull()) << "an empty text clears";
}

TEST_F(FieldTest, TypedConversions) {
    F("B").SetAsFloat(2.5);
    EXPECT_EQ(F("B").AsLargeInt(), 2);
    F("B").SetAsFloat(3.5);
    EXPECT_EQ(F("B").AsInteger(), 4);
    F("I").SetAsFloat(2.5);
    EXPECT_EQ(F("I").AsInteger(), 2);
    F("I").SetAsVariant(TVariant("77"));
    EXPECT_EQ(F("I").AsVariant(), TVariant(77));
    F("L").SetAsLargeInt(5000000000LL);
    EXPECT_THROW(F("L").AsInteger(), EConvertError);
    EXPECT_EQ(F("L").AsVariant(), TVariant(5000000000LL));
    F("D").SetAsDateTime(EncodeDateTime(2024, 1, 2, 13, 0, 0, 0));
    EXPECT_EQ(F("D").AsDateTime(), EncodeDate(2024, 1, 2));
    F("T").SetAsDateTime(EncodeDateTime(2024, 1, 2, 13, 0, 0, 0));
    EXPECT_EQ(F("T").AsDateTime(), EncodeTime(13, 0, 0, 0));
    F("C").SetAsCurrency(Currency::FromRaw(15000));
    EXPECT_DOUBLE_EQ(F("C").AsFloat(), 1.5);
    F("BO").SetAsVariant(TVariant(0));
    EXPECT_EQ(F("BO").AsVariant(), TVariant(false));
    F("S").SetAsVariant(TVariant(3.5));
    EXPECT_EQ(F("S").AsString(), "3,5");
    F("S").SetAsVariant(TVariant::Null());
    EXPECT_TRUE(F("S").IsNull());
}

TEST_F(FieldTest, HooksOnTextsValidationAndChange) {
    std::vector<std::string> changes;
    const ScopedValue onChange(F("I").OnChange, [&](TField& f) { changes.push_back(f.AsString()); });
    F("I").OnValidate = [](TField& f) {
        if (f.AsInteger() < 0) throw EDatabaseError("negative");
    };
    F("I").SetAsInteger(5);
    EXPECT_THROW(F("I").SetAsInteger(-1), EDatabaseError);
    EXPECT_EQ(F("I").AsInteger(), 5) << "a rejected value is undone";
    EXPECT_EQ(changes, std::vector<std::string>{"5"});

    F("S").OnGetText = [](TField& f, std::string& text, bool display) {
        text = (display ? "<" : "[") + f.AsString() + (display ? ">" : "]");
    };
    F("S").OnSetText = [](TField& f, std::string_view text) { f.SetAsString(std::string(text) + "!"); };
    F("S").SetEditText("ab");
    EXPECT_EQ(F("S").AsString(), "ab!");
    EXPECT_EQ(F("S").DisplayText(), "<ab!>");
    EXPECT_EQ(F("S").Text(), "[ab!]");
}

// A suite-style field class: its own texts through the virtual text methods.
class TMinutesField : public TIntegerField {
public:
    PLATFORM_COMPONENT_CLASS(TMinutesField, TIntegerField)
    explicit TMinutesField(TComponent* owner) : TIntegerField(owner) {}

protected:
    std::string GetText(bool displayText) const override {
        if (IsNull()) return {};
        const int v = AsInteger();
        return displayText ? std::to_string(v / 60) + ":" + (v % 60 < 10 ? "0" : "") + std::to_string(v % 60)
                           : std::to_string(v);
    }
    void SetText(std::string_view text) override {
        const auto colon = text.find(':');
        if (colon == std::string_view::npos) return TIntegerField::SetText(text);
        SetAsInteger(std::stoi(std::string(text.substr(0, colon))) * 60 +
                     std::stoi(std::string(text.substr(colon + 1))));
    }
};

TEST(FieldSubclass, OverridesTextConversions) {
    TMemDataSet ds;
    auto* f = new TMinutesField(&ds);
    f->SetFieldName("DUR");
    f->SetDataSet(&ds);
    ds.CreateDataSet();
    EXPECT_EQ(ds.FieldDefs()[0].DataType, ftInteger) << "a definition is made for the field";
    ds.Append();
    f->SetEditText("1:15");
    EXPECT_EQ(f->AsInteger(), 75);
    EXPECT_EQ(f->DisplayText(), "1:15");
    EXPECT_EQ(f->Text(), "75");
    ds.Post();
    EXPECT_EQ(&ds.FieldByName("dur"), f);
}

TEST_F(FieldTest, WritesNeedAnEditableRecord) {
    F("I").SetReadOnly(true);
    try {
        F("I").SetAsInteger(1);
        ADD_FAILURE() << "read-only field written";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'I' cannot be modified");
    }
    F("I").SetReadOnly(false);
    F("I").SetAsInteger(1);
    ds.Post();
    try {
        F("I").SetAsInteger(2);
        ADD_FAILURE() << "written in browse state";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Dataset not in edit or insert mode");
    }
    ds.Close();
    try {
        (void)F("I");
        ADD_FAILURE() << "default fields survive closing";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'I' not found");
    }
}

TEST(FieldOfClosedDataSet, CannotBeRead) {
    TMemDataSet ds;
    auto* f = new TIntegerField(&ds);
    f->SetFieldName("ID");
    f->SetDataSet(&ds);
    try {
        (void)f->AsInteger();
        ADD_FAILURE() << "read from a closed dataset";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Cannot perform this operation on a closed dataset");
    }
    ds.CreateDataSet();
    EXPECT_THROW(f->SetDataSet(nullptr), EDatabaseError) << "fields change only while closed";
    ds.Close();
    f->SetDataSet(nullptr);
    EXPECT_EQ(ds.FieldCount(), 0);
    delete f;  // owned by ds, which must not free it again
    EXPECT_EQ(ds.ComponentCount(), 0);
}

TEST(CalculatedFields, FollowTheCurrentRecord) {
    auto people = testing::MakePeople();
    TMemDataSet ds;
    ds.FieldDefs().Add("ID", ftInteger);
    ds.FieldDefs().Add("QTY", ftInteger);
    ds.FieldDefs().Add("PERSON", ftInteger);
    for (const char* name : {"ID", "QTY", "PERSON"}) {
        TField* f = CreateDefaultField(ds.FieldDefs().Find(name)->DataType, &ds);
        f->SetFieldName(name);
        f->SetDataSet(&ds);
    }
    auto* twice = new TIntegerField(&ds);
    twice->SetFieldName("TWICE");
    twice->SetFieldKind(fkCalculated);
    twice->SetDataSet(&ds);
    auto* who = new TStringField(&ds);
    who->SetFieldName("WHO");
    who->SetFieldKind(fkLookup);
    who->SetLookupDataSet(people.get());
    who->KeyFields = "PERSON";
    who->LookupKeyFields = "ID";
    who->LookupResultField = "NAME";
    who->SetDataSet(&ds);
    int calcRuns = 0;
    const ScopedValue onCalcFields(ds.OnCalcFields, [&](TDataSet& d) {
        ++calcRuns;
        EXPECT_EQ(d.State(), dsCalcFields);
        d.FieldByName("TWICE").SetAsInteger(d.FieldByName("QTY").AsInteger() * 2);
    });
    testing::AddRows(*people, {{1, "Anna"}, {2, "Bartosz"}});
    ds.CreateDataSet();
    ds.AppendRecord({1, 5, 2});
    ds.AppendRecord({2, 7, 9});
    ds.First();
    EXPECT_EQ(twice->AsInteger(), 10);
    EXPECT_EQ(who->AsString(), "Bartosz");
    ds.Next();
    EXPECT_EQ(twice->AsInteger(), 14);
    EXPECT_TRUE(who->IsNull()) << "no person 9";
    ds.Edit();
    ds.FieldByName("QTY").SetAsInteger(1);
    EXPECT_EQ(twice->AsInteger(), 2) << "recalculated while editing";
    ds.Cancel();
    EXPECT_EQ(twice->AsInteger(), 14);
    EXPECT_GT(calcRuns, 0);
    EXPECT_EQ(twice->FieldNo(), 0);
    EXPECT_TRUE(ds.Locate("TWICE", 10));
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 1);
    {
        const ScopedValue failing(ds.OnCalcFields, [](TDataSet&) { throw EDatabaseError("obliczenia"); });
        EXPECT_THROW(ds.Next(), EDatabaseError);
        EXPECT_EQ(ds.State(), dsBrowse) << "a failed calculation leaves the state";
    }
    ds.Edit();
    EXPECT_EQ(ds.State(), dsEdit);
    ds.Cancel();

    people.reset();  // the lookup dataset goes away
    EXPECT_EQ(who->LookupDataSet(), nullptr);
}

}  // namespace
}  // namespace platform
