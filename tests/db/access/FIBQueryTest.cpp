// TFIBQuery's result sets against the private test server: every column type as its native
// value, text in both directions, BLOBs read on demand, fetching in blocks, the fields.

#include <gtest/gtest.h>

#include "db/access/FIBBCDField.h"
#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/access/FieldExtensions.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/DbErrors.h"
#include "platform/dataset/Fields.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

using platform::TVariant;

class FIBQueryTest : public test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute(
            "CREATE TABLE TYPY (ID INTEGER NOT NULL PRIMARY KEY, DUZA BIGINT, MALA SMALLINT, NAZWA VARCHAR(40),"
            " KOD CHAR(6), CZAS TIMESTAMP, DZIEN DATE, GODZINA TIME, KWOTA NUMERIC(15,2), CENA NUMERIC(18,4),"
            " KURS NUMERIC(18,6), ILOSC DECIMAL(9,3), WAGA DOUBLE PRECISION, UL FLOAT, FLAGA BOOLEAN,"
            " OPIS BLOB SUB_TYPE TEXT, DANE BLOB SUB_TYPE BINARY, UTF VARCHAR(10) CHARACTER SET UTF8,"
            " PROMIL NUMERIC(9,6))");
        Database().Execute(
            "INSERT INTO TYPY VALUES (1, 9007199254740993, -32768, 'Zażółć gęślą jaźń', 'AB',"
            " '2024-02-29 13:45:56.1234', '1899-12-30', '23:59:59.9999', 1234567890123.45, -0.0001,"
            " 123.456789, -999999.999, 0.1, 1.5, TRUE, 'Żółty opis ąę', x'00FF10', 'Ćma', -1.234567)");
        Database().Execute(
            "INSERT INTO TYPY (ID) VALUES (2)");
        Database().Execute("CREATE TABLE WIELE (ID INTEGER NOT NULL PRIMARY KEY, T VARCHAR(10))");
        Database().Execute(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN"
            " INSERT INTO WIELE VALUES (:I, 'w' || :I); I = I + 1; END END");
    }
    void SetUp() override {
        db = test::Connect(Database());
        t.SetMainDatabase(db.get());
        q.SetTransaction(&t);
    }
    void TearDown() override {
        q.Close();
        if (t.Active()) t.Rollback();
        db->Close();
    }

    std::unique_ptr<TFIBDatabase> db;
    TFIBTransaction t;
    TFIBQuery q;
};

TEST_F(FIBQueryTest, EveryTypeArrivesAsItsNativeValue) {
    q.SelectSQL().SetText("SELECT * FROM TYPY ORDER BY ID");
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldsCount(), 19);
    EXPECT_EQ(q.FBN("ID").AsInteger(), 1);
    EXPECT_EQ(q.FBN("DUZA").DataType(), platform::ftLargeint);
    EXPECT_EQ(q.FBN("DUZA").AsLargeInt(), 9007199254740993LL);
    EXPECT_EQ(q.FBN("MALA").DataType(), platform::ftSmallint);
    EXPECT_EQ(q.FBN("MALA").AsInteger(), -32768);
    EXPECT_EQ(q.FBN("NAZWA").AsString(), "Zażółć gęślą jaźń");
    EXPECT_EQ(q.FBN("NAZWA").Size(), 40);
    EXPECT_EQ(q.FBN("KOD").AsString(), "AB");  // CHAR padding trimmed
    EXPECT_EQ(q.FBN("KOD").DataType(), platform::ftFixedChar);
    EXPECT_EQ(q.FBN("CZAS").DataType(), platform::ftDateTime);
    const auto parts = platform::DecodeDateTime(q.FBN("CZAS").AsDateTime());
    EXPECT_EQ(parts.year * 10000 + parts.month * 100 + parts.day, 20240229);
    EXPECT_EQ(parts.hour * 10000 + parts.minute * 100 + parts.second, 134556);
    EXPECT_EQ(parts.millisecond, 123);
    EXPECT_EQ(q.FBN("DZIEN").AsDateTime(), 0.0);
    EXPECT_EQ(q.FBN("DZIEN").DataType(), platform::ftDate);
    EXPECT_EQ(q.FBN("GODZINA").DataType(), platform::ftTime);
    EXPECT_NEAR(q.FBN("GODZINA").AsDateTime(), 0.99999999884, 1e-10);
    // NUMERIC and DECIMAL: exact, as the currency type.
    EXPECT_EQ(q.FBN("KWOTA").DataType(), platform::ftBCD);
    EXPECT_NE(dynamic_cast<TFIBBCDField*>(&q.FBN("KWOTA")), nullptr);
    EXPECT_EQ(q.FBN("KWOTA").AsCurrency().raw, 12345678901234500LL);
    EXPECT_EQ(q.FBN("KWOTA").AsString(), "1234567890123,45");
    EXPECT_EQ(q.FBN("CENA").AsCurrency().raw, -1);
    EXPECT_EQ(q.FBN("ILOSC").AsCurrency().raw, -9999999990LL);
    EXPECT_EQ(q.FBN("KURS").DataType(), platform::ftFMTBcd);  // beyond four decimals
    EXPECT_DOUBLE_EQ(q.FBN("KURS").AsFloat(), 123.456789);
    EXPECT_DOUBLE_EQ(q.FBN("PROMIL").AsFloat(), -1.234567);  // six decimals in a 32-bit integer
    EXPECT_DOUBLE_EQ(q.FBN("WAGA").AsFloat(), 0.1);
    EXPECT_DOUBLE_EQ(q.FBN("UL").AsFloat(), 1.5);
    EXPECT_TRUE(q.FBN("FLAGA").AsBoolean());
    EXPECT_EQ(q.FBN("UTF").AsString(), "Ćma");
    const auto* kwota = q.FieldDefs().Find("KWOTA");
    EXPECT_EQ(kwota->Scale, 2);
    EXPECT_EQ(kwota->Origin, "TYPY.KWOTA");
    EXPECT_TRUE(q.FieldDefs().Find("ID")->Required);
}

TEST_F(FIBQueryTest, NullsOfEveryType) {
    q.SelectSQL().SetText("SELECT * FROM TYPY WHERE ID = 2");
    q.Open();
    for (platform::TField* f : q.Fields()) {
        if (f->FieldName() == "ID") continue;
        EXPECT_TRUE(f->IsNull()) << f->FieldName();
        EXPECT_EQ(f->AsString(), "") << f->FieldName();
    }
    EXPECT_TRUE(q.kvActiveRowFeched());  // NULL BLOBs have nothing to fetch
}

TEST_F(FIBQueryTest, BlobsAreReadWhenTheirFieldIsRead) {
    q.SelectSQL().SetText("SELECT ID, OPIS, DANE FROM TYPY ORDER BY ID");
    q.Open();
    EXPECT_FALSE(q.kvActiveRowFeched());
    EXPECT_FALSE(static_cast<platform::TBlobField&>(q.FBN("OPIS")).Fetched());
    EXPECT_EQ(q.FBN("OPIS").AsString(), "Żółty opis ąę");
    EXPECT_TRUE(q.kvActiveRowFeched());  // the whole row came
    EXPECT_EQ(q.FBN("DANE").AsString(), std::string("\x00\xFF\x10", 3));
    EXPECT_EQ(q.FBN("OPIS").DataType(), platform::ftMemo);
    EXPECT_EQ(q.FBN("DANE").DataType(), platform::ftBlob);

    q.Close();
    q.Open();
    q.kvActiveRowBlobsFetchNew(&q.FBN("DANE"));  // that column alone
    EXPECT_FALSE(q.kvActiveRowFeched());
    q.kvActiveRowBlobsFetch(false);
    EXPECT_TRUE(q.kvActiveRowFeched());
    q.kvActiveRowBlobsFetch(true);  // again, by force
    EXPECT_EQ(q.FBN("OPIS").AsString(), "Żółty opis ąę");
}

TEST_F(FIBQueryTest, RowsComeInBlocksOnDemand) {
    q.FetchBlockSize = 64;
    q.SelectSQL().SetText("SELECT ID, T FROM WIELE ORDER BY ID");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 64);
    EXPECT_FALSE(q.AllFetched());
    q.SetRecNo(100);
    EXPECT_EQ(q.RecordCount(), 128);
    EXPECT_EQ(q.FBN("T").AsString(), "w100");
    q.Last();
    EXPECT_EQ(q.RecordCount(), 1000);
    EXPECT_TRUE(q.AllFetched());
    EXPECT_EQ(q.RowsAffected(), 1000);
}

TEST_F(FIBQueryTest, CloseOpenReopensAndFetchesAllWhenAsked) {
    q.FetchBlockSize = 10;
    q.SelectSQL().SetText("SELECT ID FROM WIELE WHERE ID <= :N ORDER BY ID");
    q.ParamByName("N").SetAsInteger(500);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 10);
    q.ParamByName("N").SetAsInteger(300);
    q.CloseOpen(true);
    EXPECT_TRUE(q.AllFetched());
    EXPECT_EQ(q.RecordCount(), 300);
    q.CloseOpen(false);
    EXPECT_EQ(q.RecordCount(), 10);
}

TEST_F(FIBQueryTest, SkipAndMaximumRows) {
    q.RecsSkip = 10;
    q.RecsMax = 5;
    q.SelectSQL().SetText("SELECT ID FROM WIELE ORDER BY ID");
    q.Open();
    q.FetchAll();
    EXPECT_EQ(q.RecordCount(), 5);
    EXPECT_EQ(q.FBN("ID").AsInteger(), 11);
}

TEST_F(FIBQueryTest, ParametersInEveryType) {
    q.SelectSQL().SetText(
        "SELECT ID FROM TYPY WHERE NAZWA = :NAZWA AND KWOTA = :KWOTA AND DUZA = :DUZA AND CZAS > :CZAS"
        " AND FLAGA = :FLAGA AND KOD = :KOD AND WAGA < :WAGA AND ID = :id");
    q.ParamByName("NAZWA").SetAsString("Zażółć gęślą jaźń");
    q.ParamByName("KWOTA").SetAsBCD(platform::Currency::FromRaw(12345678901234500LL));
    FIBParamSetAsInt64(q.ParamByName("DUZA"), 9007199254740993LL);
    q.ParamByName("CZAS").SetAsDateTime(platform::EncodeDate(2024, 2, 29));
    q.ParamByName("FLAGA").SetAsBoolean(true);
    q.ParamByName("KOD").SetAsString("AB");
    q.ParamByName("WAGA").SetAsFloat(0.2);
    q.ParamByName("ID").SetAsInteger(1);  // the same parameter as :id
    EXPECT_EQ(q.Params().Count(), 8);
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FBN("ID").AsInteger(), 1);
}

TEST_F(FIBQueryTest, TextBeyondWin1250IsAClearErrorAndNothingIsWritten) {
    q.SelectSQL().SetText("INSERT INTO TYPY (ID, NAZWA) VALUES (50, :N)");
    q.ParamByName("N").SetAsString("snow ☃ man");
    try {
        q.ExecQuery();
        FAIL();
    } catch (const EFIBClientError& e) {
        EXPECT_EQ(e.Kind(), TFIBClientErrorKind::ConversionError);
        EXPECT_NE(e.Message().find("☃"), std::string::npos) << e.Message();
    }
    TFIBQuery check;
    check.SetTransaction(&t);
    check.SelectSQL().SetText("SELECT COUNT(*) FROM TYPY WHERE ID = 50");
    check.Open();
    EXPECT_EQ(check.Fields()[0]->AsInteger(), 0);
}

TEST_F(FIBQueryTest, PolishTextRoundTripsThroughParametersAndBlobs) {
    q.SelectSQL().SetText("INSERT INTO TYPY (ID, NAZWA, OPIS) VALUES (60, :N, :O)");
    q.ParamByName("N").SetAsString("ŁÓDŹ źdźbło");
    q.ParamByName("O").SetAsMemo("Pchnąć w tę łódź jeża");
    q.ExecQuery();
    EXPECT_EQ(q.RowsAffected(), 1);
    q.SelectSQL().SetText("SELECT NAZWA, OPIS, OCTET_LENGTH(NAZWA) B FROM TYPY WHERE ID = 60");
    q.Open();
    EXPECT_EQ(q.FBN("NAZWA").AsString(), "ŁÓDŹ źdźbło");
    EXPECT_EQ(q.FBN("B").AsInteger(), 11);  // one byte a letter: stored in WIN1250
    EXPECT_EQ(q.FBN("OPIS").AsString(), "Pchnąć w tę łódź jeża");
}

TEST_F(FIBQueryTest, FieldLookups) {
    q.SelectSQL().SetText("SELECT ID, NAZWA FROM TYPY");
    q.Open();
    int index = -1;
    EXPECT_TRUE(q.FieldExist("nazwa", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(q.FieldExist("BRAK", index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(q.FN("BRAK"), nullptr);
    try {
        q.FBN("BRAK");
        FAIL();
    } catch (const platform::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'BRAK' not found");
    }
    test::LogCapture log;
    EXPECT_EQ(&q.FieldByRelName("ID"), q.FN("ID"));
    EXPECT_TRUE(log.Contains("Możliwy błąd!!"));
    EXPECT_THROW(q.GroupByClause(), platform::Exception);
}

// A NUMERIC value the currency type cannot hold stops the fetch before the dataset moves onto
// its row: the row stays the next one, so a caller that goes on meets it again instead of
// silently losing it.
TEST_F(FIBQueryTest, NumericBeyondTheCurrencyRangeKeepsItsRowReachable) {
    q.SelectSQL().SetText(
        "SELECT ID, CAST(IIF(ID = 2, 1000000000000000.00, ID) AS NUMERIC(18,2)) AS KWOTA FROM WIELE"
        " WHERE ID <= 3 ORDER BY ID");
    q.FetchBlockSize = 1;
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FBN("ID").AsInteger(), 1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            q.Next();
            FAIL() << "moved to row " << q.FBN("ID").AsInteger();
        } catch (const EFIBClientError& e) {
            EXPECT_NE(std::string(e.what()).find("KWOTA"), std::string::npos) << e.what();
        }
        EXPECT_EQ(q.RecNo(), 1);
        EXPECT_EQ(q.FBN("ID").AsInteger(), 1);
        EXPECT_EQ(q.RecordCount(), 1);
    }
}

// A connection whose lc_ctype is UTF8: the same Polish text in both directions, in a WIN1250
// column, a text BLOB and a UTF8 column, as the rows were stored.
TEST_F(FIBQueryTest, Utf8ConnectionReadsAndWritesPolishText) {
    TFIBDatabase utf8;
    test::SetLogin(utf8, Database().Server(), Database().Path());
    utf8.DBParams().SetValue("lc_ctype", "UTF8");
    utf8.Open();
    TFIBTransaction tx;
    tx.SetMainDatabase(&utf8);
    TFIBQuery read;
    read.SetTransaction(&tx);
    read.SelectSQL().SetText("SELECT NAZWA, OPIS, UTF FROM TYPY WHERE ID = 1");
    ASSERT_TRUE(read.Open());
    EXPECT_EQ(read.FBN("NAZWA").AsString(), "Zażółć gęślą jaźń");
    EXPECT_EQ(read.FBN("OPIS").AsString(), "Żółty opis ąę");
    EXPECT_EQ(read.FBN("UTF").AsString(), "Ćma");
    read.Close();
    TFIBQuery write;
    write.SetTransaction(&tx);
    write.SelectSQL().SetText("SELECT CAST(:T AS VARCHAR(20) CHARACTER SET WIN1250) AS W FROM RDB$DATABASE");
    write.ParamByName("T").SetAsString("Łódź źdźbło");
    ASSERT_TRUE(write.Open());
    EXPECT_EQ(write.FBN("W").AsString(), "Łódź źdźbło");
    write.Close();
    tx.Rollback();
    utf8.Close();
}

// A user exception's own text with Polish letters reaches the error as it was written, on a
// WIN1250 and on a UTF8 connection.
TEST_F(FIBQueryTest, UserExceptionMessageKeepsItsPolishLetters) {
    Database().Execute("CREATE EXCEPTION BRAK_SRODKOW 'Brak środków na koncie: żółw'");
    for (const char* charset : {"WIN1250", "UTF8"}) {
        SCOPED_TRACE(charset);
        TFIBDatabase conn;
        test::SetLogin(conn, Database().Server(), Database().Path());
        conn.DBParams().SetValue("lc_ctype", charset);
        conn.Open();
        TFIBTransaction tx;
        tx.SetMainDatabase(&conn);
        try {
            tx.ExecSQLImmediate("EXECUTE BLOCK AS BEGIN EXCEPTION BRAK_SRODKOW; END");
            FAIL() << "no exception";
        } catch (const EFIBInterBaseError& e) {
            EXPECT_TRUE(e.HasCode(335544517)) << e.what();  // isc_except
            EXPECT_NE(e.IBMessage().find("Brak środków na koncie: żółw"), std::string::npos) << e.IBMessage();
        }
        tx.Rollback();
        conn.Close();
    }
}

TEST_F(FIBQueryTest, DuplicateColumnNamesGetSuffixes) {
    q.SelectSQL().SetText("SELECT A.ID, B.ID FROM TYPY A JOIN TYPY B ON B.ID = A.ID");
    q.Open();
    EXPECT_NE(q.FN("ID"), nullptr);
    EXPECT_NE(q.FN("ID_1"), nullptr);
}

TEST_F(FIBQueryTest, PersistentDecimalFieldOnBigintComparesFully) {
    auto* field = new TFIBBCDField(&q);
    field->SetFieldName("DUZA");
    field->SetDataSet(&q);
    q.SelectSQL().SetText("SELECT DUZA FROM TYPY WHERE ID = 1");
    q.Open();
    EXPECT_TRUE(field->FullCompForLargeInt());
    EXPECT_EQ(field->AsLargeInt(), 9007199254740993LL);
    EXPECT_EQ(FIBAsInt64(*field), 9007199254740993LL);
    EXPECT_EQ(field->DisplayText(), "9007199254740993");
}

// The holder keeps the value from before the first change for as long as the edit lasts.
TEST_F(FIBQueryTest, OldValueHolderLivesForOneEdit) {
    q.SelectSQL().SetText("SELECT ID, NAZWA FROM TYPY WHERE ID = 1");
    q.Open();
    q.Edit();
    q.FBN("NAZWA").SetAsString("pierwsza");
    q.FBN("NAZWA").SetAsString("druga");
    ASSERT_NE(FindFieldHolder(q.FBN("NAZWA")), nullptr);
    EXPECT_EQ(q.FBN("NAZWA").OldValue().AsString(), "Zażółć gęślą jaźń");
    EXPECT_EQ(FIBOldValue(q.FBN("NAZWA")).AsString(), "Zażółć gęślą jaźń");
    EXPECT_EQ(FindFieldHolder(q.FBN("ID")), nullptr);  // never changed
    q.Post();
    EXPECT_EQ(FindFieldHolder(q.FBN("NAZWA")), nullptr);
}

}  // namespace
}  // namespace kv
