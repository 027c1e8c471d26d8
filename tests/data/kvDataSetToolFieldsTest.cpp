// The dataset tool with fields made from the data dictionary, against the private test server:
// adding fields by table id and name, new-record defaults as the server stores them, and
// personal data (rwDaneWrazliwe) kept out of the error texts, the log and everything shown,
// while the server holds the real values.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DefFields.h"
#include "data/FieldInfo.h"
#include "data/kvDataSetTool.h"
#include "db/access/FIBError.h"
#include "db/kvTransaction.h"
#include "platform/core/Exceptions.h"
#include "tests/data/DataTestSupport.h"
#include "tests/data/PolicyTestSupport.h"

namespace kv {
namespace {

// The value written into the personal-data column. Every check below searches for exactly this
// text.
constexpr const char* kSecret = "44051401359";

class ToolFieldsTest : public test::DatabaseSuite {
protected:
    // The error window is recorded, never shown.
    std::shared_ptr<test::RecordingPresenter> window = std::make_shared<test::RecordingPresenter>();
    // Declared after window so that it is built from it. It installs the recording window for each
    // test.
    test::PresenterScope windowScope{window};

    // The unique index on PESEL makes a second row with the same value fail. TAJNE uses the
    // personal-data column itself as its key.
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute(
            "CREATE TABLE OSOBY (ID INTEGER NOT NULL PRIMARY KEY, PESEL VARCHAR(11), NAZWISKO VARCHAR(30), "
            "UWAGI VARCHAR(30), ILE INTEGER, KWOTA NUMERIC(15,4), KIEDY TIMESTAMP, OPIS BLOB SUB_TYPE TEXT)");
        Database().Execute("CREATE UNIQUE INDEX UQ_OSOBY_PESEL ON OSOBY (PESEL)");
        Database().Execute("CREATE TABLE TAJNE (PESEL VARCHAR(11) NOT NULL PRIMARY KEY, NAZWISKO VARCHAR(30))");
    }
    void SetUp() override {
        Database().Execute("DELETE FROM OSOBY");
        Database().Execute("DELETE FROM TAJNE");
        // The test's own tool-level connection, separate from the suite's.
        db = test::ConnectKv(Database());
        transaction = std::make_unique<TkvTransaction>();
        transaction->SetMainDatabase(db.get());
        query = std::make_unique<test::TTestQuery>();
        query->SetTransaction(transaction.get());
        // Selects all eight columns of OSOBY with key column ID, ordered by ID. The positional
        // INSERT must keep this column order.
        query->Compose("ID, PESEL, NAZWISKO, UWAGI, ILE, KWOTA, KIEDY, OPIS", "OSOBY", "ID", "ID");
        query->InsertSQL().SetText(
            "insert into OSOBY values (:ID, :PESEL, :NAZWISKO, :UWAGI, :ILE, :KWOTA, :KIEDY, :OPIS)");
        // The tool is given the query both as its dataset and as its query interface.
        tool = std::make_unique<TkvDataSetTool>(*query, query.get());
        // Appending must apply the tool's new-record defaults, so the dataset's hook is forwarded
        // to the tool.
        query->OnNewRecord = [this](platform::TDataSet&) { tool->DoOnNewRecord(); };
    }
    // Resets in the reverse order of construction, so the tool never outlives the query it was
    // built on, and the query never outlives its transaction.
    void TearDown() override {
        tool.reset();
        query.reset();
        transaction.reset();
        db->Close();
    }

    // Registers OSOBY with the given definitions of its columns; its id.
    static int Register(const std::vector<TdefPolaArgs>& columns, const std::string& alias = "O") {
        // The definitions are added in the order given, which is the order "*" later adds fields.
        // The table is registered as OSOBY under the alias.
        auto list = std::make_shared<TdefPol>();
        for (const TdefPolaArgs& args : columns) list->DodajPoleDef(args);
        return DefFields().DodajDefTabeli("OSOBY", alias, list);
    }
    static TdefPolaArgs Column(const std::string& name, platform::TFieldType type, int size = 0,
                               const std::string& defaultExpression = {}, bool required = false,
                               TrodzajWysw kind = rwInne) {
        // Only the name, type, size, default, required flag and display kind are set. Everything
        // else keeps the defaults of TdefPolaArgs.
        TdefPolaArgs args;
        args.FieldName = name;
        args.FieldType = type;
        args.size = size;
        args.DefaultExpression = defaultExpression;
        args.required = required;
        args.rodzajWysw = kind;
        return args;
    }
    std::string OnServer(const std::string& sql) {
        auto reader = test::Connect(Database());
        TFIBTransaction tx;
        tx.SetMainDatabase(reader.get());
        TFIBQuery q;
        q.SetTransaction(&tx);
        q.SelectSQL().SetText(sql);
        q.Open();
        std::string value = q.IsEmpty() ? std::string("<none>")
                            : q.Fields()[0]->IsNull() ? std::string("<null>")
                                                      : q.Fields()[0]->AsString();
        q.Close();
        tx.Rollback();
        reader->Close();
        return value;
    }

    test::CleanDictionary dictionary;
    std::unique_ptr<TkvDatabase> db;
    std::unique_ptr<TkvTransaction> transaction;
    std::unique_ptr<test::TTestQuery> query;
    std::unique_ptr<TkvDataSetTool> tool;
};

// ---- fields from definitions -----------------------------------------------------------------

TEST_F(ToolFieldsTest, AddFieldsByListAndStar) {
    const int id = Register({Column("ID", platform::ftInteger), Column("PESEL", platform::ftString, 11),
                             Column("NAZWISKO", platform::ftString, 30)});
    // Fields follow the listed order rather than the definition order. With an empty alias they
    // take the table's alias "O".
    tool->AddFields(id, "NAZWISKO;ID", "");
    ASSERT_EQ(query->FieldCount(), 2);
    EXPECT_EQ(query->Fields()[0]->FieldName(), "NAZWISKO");
    EXPECT_EQ(query->Fields()[1]->FieldName(), "ID");
    EXPECT_EQ(AliasPola(*query->Fields()[0]), "O");

    test::TTestQuery other;
    // A second query and tool with no transaction, used only to add fields.
    TkvDataSetTool otherTool(other, &other);
    // "*" adds all three in definition order, and the explicit alias "X" replaces "O".
    otherTool.AddFields(id, "*", "X");
    ASSERT_EQ(other.FieldCount(), 3);
    EXPECT_EQ(other.Fields()[1]->FieldName(), "PESEL");
    EXPECT_EQ(AliasPola(*other.Fields()[1]), "X");
}

TEST_F(ToolFieldsTest, MissingDefinitionsAreProgrammingErrors) {
    const int id = Register({Column("ID", platform::ftInteger)});
    // Returns the assertion's text, or "no error" when nothing was thrown. Each check below uses
    // rfind(..., 0) == 0, which tests that the text starts with the given wording.
    const auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const platform::EAssertionFailed& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { tool->AddField(id + 1, "ID", ""); }).rfind("Nie ma definicji tabeli o id: " +
                                                                           std::to_string(id + 1), 0), 0u);
    EXPECT_EQ(message([&] { tool->AddField(id, "NIE_MA", ""); }).rfind("Nie ma definicji pola: NIE_MA w tabeli: OSOBY", 0),
              0u);
    EXPECT_EQ(message([&] { tool->AddFields(-1, "*", ""); }).rfind("Nie ma definicji tabeli o takim ID", 0), 0u);
    // None of the failing calls left a field behind.
    EXPECT_EQ(query->FieldCount(), 0);
}

// ---- new-record defaults ---------------------------------------------------------------------

// A text default reaches the row as its plain text, whether written abc or 'abc', and the
// server stores exactly that; numbers take theirs, a required text without default gets "",
// and a date default is left NULL.
TEST_F(ToolFieldsTest, NewRecordTakesThePlainDefaults) {
    // PESEL has an unquoted default and NAZWISKO a quoted one. UWAGI is required with no default.
    // KWOTA's default uses a decimal comma, KIEDY's is NOW, and the memo's default is quoted.
    const int id = Register({Column("ID", platform::ftInteger),
                             Column("PESEL", platform::ftString, 11, "abc"),
                             Column("NAZWISKO", platform::ftString, 30, "'Kowalski'"),
                             Column("UWAGI", platform::ftString, 30, {}, true),
                             Column("ILE", platform::ftInteger, 0, "5"),
                             Column("KWOTA", platform::ftBCD, 0, "2,5"),
                             Column("KIEDY", platform::ftDateTime, 0, "NOW"),
                             Column("OPIS", platform::ftMemo, 1, "'notatka'")});
    tool->AddFields(id, "*", "");
    ASSERT_TRUE(tool->kvOpen());
    // The append runs the tool's new-record defaults. ID has none and is the primary key, so it is
    // set by hand.
    ASSERT_TRUE(tool->kvAppend());
    query->FBN("ID").SetAsInteger(1);

    EXPECT_EQ(query->FBN("PESEL").AsString(), "abc");
    EXPECT_EQ(query->FBN("NAZWISKO").AsString(), "Kowalski");
    EXPECT_NE(query->FBN("NAZWISKO").DefaultExpression(), "Kowalski");  // the property keeps its quotes
    ASSERT_TRUE(tool->kvPost());
    transaction->Commit();

    EXPECT_EQ(OnServer("select PESEL from OSOBY where ID = 1"), "abc");
    EXPECT_EQ(OnServer("select NAZWISKO from OSOBY where ID = 1"), "Kowalski");
    EXPECT_EQ(OnServer("select UWAGI from OSOBY where ID = 1"), "");
    EXPECT_EQ(OnServer("select ILE from OSOBY where ID = 1"), "5");
    // Cast on the server so that the server's own text is compared: NUMERIC(15,4) holding 2,5
    // reads "2.5000".
    EXPECT_EQ(OnServer("select cast(KWOTA as varchar(20)) from OSOBY where ID = 1"), "2.5000");
    EXPECT_EQ(OnServer("select KIEDY from OSOBY where ID = 1"), "<null>");
    EXPECT_EQ(OnServer("select OPIS from OSOBY where ID = 1"), "notatka");
}

// ---- personal data ---------------------------------------------------------------------------

// A duplicate PESEL: the server's message quotes the key value, yet the error's texts that the
// policy, the log, the error window and the last-error slots see have "#####" instead; the server holds the
// real value of the first row.
TEST_F(ToolFieldsTest, SecretIsMaskedInTheErrorTextsAndTheLog) {
    // Only PESEL is personal data. ID and NAZWISKO are shown as they are.
    const int id = Register({Column("ID", platform::ftInteger),
                             Column("PESEL", platform::ftString, 11, {}, false, rwDaneWrazliwe),
                             Column("NAZWISKO", platform::ftString, 30)});
    tool->AddFields(id, "ID;PESEL;NAZWISKO", "");
    // The query is narrowed to the three fields that were added, and the INSERT is narrowed to
    // match.
    query->Compose("ID, PESEL, NAZWISKO", "OSOBY", "ID", "ID");
    query->InsertSQL().SetText("insert into OSOBY (ID, PESEL, NAZWISKO) values (:ID, :PESEL, :NAZWISKO)");
    // No answers are scripted, so every question is answered "no". Every message and log line from
    // here on is recorded.
    test::ScopedScriptedMessages messages;
    test::LogCapture log;
    ASSERT_TRUE(tool->kvOpen());
    for (int row : {1, 2}) {
        ASSERT_TRUE(tool->kvAppend());
        query->FBN("ID").SetAsInteger(row);
        query->FBN("PESEL").SetAsString(kSecret);
        query->FBN("NAZWISKO").SetAsString("Nowak");
        EXPECT_EQ(query->FBN("PESEL").AsString(), "#####");
        // Row 1 posts. Row 2 repeats the value and breaks UQ_OSOBY_PESEL, so its post fails.
        EXPECT_EQ(tool->kvPost("-a"), row == 1);
    }

    // The error text still names the index, which shows that only the value was replaced.
    const std::string& error = tool->GetLastErrorStr();
    EXPECT_NE(error.find("UQ_OSOBY_PESEL"), std::string::npos) << error;
    EXPECT_NE(error.find("#####"), std::string::npos) << error;
    EXPECT_EQ(error.find(kSecret), std::string::npos) << error;
    try {
        // If the stored error is not an EFIBError, it propagates and fails the test.
        std::rethrow_exception(tool->LastIbError());
    } catch (const EFIBError& e) {
        EXPECT_EQ(std::string(e.what()).find(kSecret), std::string::npos);
        EXPECT_EQ(e.IBMessage().find(kSecret), std::string::npos);
    }
    for (const auto& line : log.lines) EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
    // The log must not be empty, otherwise the masking check above would pass on nothing.
    EXPECT_FALSE(log.lines.empty());
    EXPECT_EQ(messages->AllShown().find(kSecret), std::string::npos) << messages->AllShown();
    // The failed post opened the error window exactly once.
    ASSERT_EQ(window->shown.size(), 1u);
    EXPECT_EQ(window->shown[0].label.find(kSecret), std::string::npos) << window->shown[0].label;
    EXPECT_EQ(window->shown[0].details.find(kSecret), std::string::npos) << window->shown[0].details;
    EXPECT_NE(window->shown[0].details.find("#####"), std::string::npos) << window->shown[0].details;
    // Only row 1 was posted, and committing it lets the other attachment read its real value.
    transaction->Commit();
    EXPECT_EQ(OnServer("select PESEL from OSOBY where ID = 1"), kSecret);
}

// A row whose key is personal data is locked by its real key, and the lock's log line names
// the key as "#####".
TEST_F(ToolFieldsTest, SecretKeyIsLockedButMaskedInTheLockLog) {
    // Inserted through the suite's own connection, so the row exists before the holder locks it.
    Database().Execute(std::string("INSERT INTO TAJNE VALUES ('") + kSecret + "', 'Nowak')");
    auto list = std::make_shared<TdefPol>();
    list->DodajPoleDef(Column("PESEL", platform::ftString, 11, {}, false, rwDaneWrazliwe));
    list->DodajPoleDef(Column("NAZWISKO", platform::ftString, 30));
    const int id = DefFields().DodajDefTabeli("TAJNE", "T", list);
    tool->AddFields(id, "*", "");
    // The key column is the masked PESEL, with no ORDER BY.
    query->Compose("PESEL, NAZWISKO", "TAJNE", "PESEL");
    test::LockHolder holder(Database());
    // Updates every row of TAJNE in the holder's open transaction, which leaves the single row
    // locked.
    holder.Hold("update TAJNE set NAZWISKO = NAZWISKO");
    test::ScopedScriptedMessages messages;
    test::LogCapture log;
    ASSERT_TRUE(tool->kvOpen());

    // The lock attempt fails because the holder's transaction keeps the row.
    EXPECT_FALSE(tool->kvLockRow("-a", llOnce));

    // A conflict, not a missing row: the real key reached the server.
    ASSERT_EQ(messages->infos.size(), 1u);
    // Checks that the info starts with the lock message.
    EXPECT_EQ(messages->infos[0].rfind("Wiersz jest zablokowany", 0), 0u) << messages->infos[0];
    // The key's parameter line in the log carries the mask, including the line end the log writes.
    EXPECT_TRUE(log.Contains("Parametr ID1 = #####\r\n"));
    for (const auto& line : log.lines) EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
    EXPECT_EQ(messages->AllShown().find(kSecret), std::string::npos);
}

}  // namespace
}  // namespace kv
