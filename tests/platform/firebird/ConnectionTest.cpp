// Attachments, transactions, statements and cursors against a scratch database.
#include <gtest/gtest.h>
#include <ibase.h>

#include "platform/firebird/Blob.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/NamedParams.h"
#include "tests/platform/firebird/FbTestHelpers.h"

namespace platform::fb {
namespace {

using test::Connect;
using test::SelectInt;

class FbConnection : public kv::test::DatabaseSuite {
protected:
    static void SetUpTestSuite() {
        DatabaseSuite::SetUpTestSuite();
        Database().Execute(
            "CREATE TABLE CLIENTS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30) NOT NULL, "
            "AMOUNT NUMERIC(15,2), NOTE BLOB SUB_TYPE TEXT)");
        Database().Execute(
            "CREATE PROCEDURE DOUBLED (X INTEGER) RETURNS (Y INTEGER) AS BEGIN Y = X * 2; END");
        Database().Execute("CREATE TABLE LOG_ROWS (N INTEGER)");
        Database().Execute("CREATE GENERATOR G");
    }

    void SetUp() override { Database().Execute("DELETE FROM LOG_ROWS"); }
};

TEST_F(FbConnection, DatabaseInformationOfTheServer) {
    Attachment att = Connect(Database());
    ASSERT_TRUE(att.Connected());
    att.Ping();
    const DatabaseInfo info = att.Info();
    ASSERT_FALSE(info.versionLines.empty());
    // isc_info_version keeps the InterBase-compatible number (V6.3); the Firebird one has V3.0.
    EXPECT_NE(info.versionLines.front().find("Firebird 3.0"), std::string::npos) << info.versionLines.front();
    ASSERT_FALSE(info.firebirdVersionLines.empty());
    EXPECT_NE(info.firebirdVersionLines.front().find("-V3.0."), std::string::npos) << info.firebirdVersionLines.front();
    EXPECT_EQ(info.odsMajor, 12);
    EXPECT_EQ(info.odsMinor, 0);
    EXPECT_EQ(info.pageSize, 8192);
    EXPECT_EQ(info.sweepInterval, 20000);
    Transaction tra = Transaction::Start(att);
    EXPECT_EQ(SelectInt(att, tra, "SELECT MON$FORCED_WRITES FROM MON$DATABASE"), info.forcedWrites ? 1 : 0);
    // The server refuses to detach with a transaction open, and ends the attachment anyway.
    try {
        att.Detach();
        ADD_FAILURE() << "detached with a transaction open";
    } catch (const FbError& e) {
        EXPECT_EQ(e.ErrorCode(), 335544357);  // isc_open_trans
    }
    EXPECT_FALSE(att.Connected());
    // Its transaction went with it.
    EXPECT_THROW(tra.Rollback(), FbError);
}

TEST_F(FbConnection, CreateAndDropADatabase) {
    const auto& server = kv::test::DefaultServer();
    const kv::test::ScratchDatabase reserved(server, "created", kv::test::ScratchCreation::ByTheTest);
    const std::string& path = reserved.Path();
    platform::TStringList lines;
    lines.Add("user_name=SYSDBA");
    lines.Add("password=" + server.password);
    lines.Add("lc_ctype=WIN1250");
    lines.Add("page_size=16384");
    lines.Add("set_db_charset=WIN1250");
    Attachment created = Attachment::Create(server.DatabaseString(path), BuildDpb(lines));
    EXPECT_EQ(created.Info().pageSize, 16384);
    created.Drop();
    EXPECT_FALSE(created.Connected());
    EXPECT_THROW(Attachment::Attach(server.DatabaseString(path), test::SuiteDpb(server.password)), FbError);
}

TEST_F(FbConnection, CommitPublishesRollbackAndDestructionDiscard) {
    Attachment writer = Connect(Database());
    Attachment reader = Connect(Database());
    const std::string committed = test::Tpb({"read", "read_committed", "rec_version", "nowait"});
    auto count = [&] {
        Transaction look = Transaction::Start(reader, committed);
        return SelectInt(reader, look, "SELECT COUNT(*) FROM LOG_ROWS");
    };
    {
        Transaction tra = Transaction::Start(writer);
        writer.ExecuteImmediate(tra, "INSERT INTO LOG_ROWS VALUES (1)");
        tra.CommitRetaining();
        EXPECT_TRUE(tra.Active());
        EXPECT_EQ(count(), 1);
        writer.ExecuteImmediate(tra, "INSERT INTO LOG_ROWS VALUES (2)");
        tra.RollbackRetaining();
        EXPECT_TRUE(tra.Active());
        writer.ExecuteImmediate(tra, "INSERT INTO LOG_ROWS VALUES (3)");
        tra.Commit();
        EXPECT_FALSE(tra.Active());
    }
    EXPECT_EQ(count(), 2);
    {
        Transaction tra = Transaction::Start(writer);
        writer.ExecuteImmediate(tra, "INSERT INTO LOG_ROWS VALUES (4)");
        tra.Rollback();
    }
    {
        Transaction tra = Transaction::Start(writer);
        writer.ExecuteImmediate(tra, "INSERT INTO LOG_ROWS VALUES (5)");
        Transaction moved = std::move(tra);
        EXPECT_FALSE(tra.Active());
        EXPECT_TRUE(moved.Active());
    }  // rolled back here
    EXPECT_EQ(count(), 2);
}

TEST_F(FbConnection, StatementTypesAndCursorFlag) {
    Attachment att = Connect(Database());
    Transaction tra = Transaction::Start(att);
    const struct {
        const char* sql;
        StatementType type;
        bool cursor;
    } cases[] = {
        {"SELECT ID FROM CLIENTS", StatementType::Select, true},
        {"SELECT ID FROM CLIENTS FOR UPDATE", StatementType::SelectForUpdate, true},
        {"SELECT ID FROM CLIENTS WITH LOCK", StatementType::Select, true},
        {"INSERT INTO CLIENTS (ID, NAME) VALUES (?, ?)", StatementType::Insert, false},
        {"UPDATE CLIENTS SET NAME = ? WHERE ID = ?", StatementType::Update, false},
        {"DELETE FROM CLIENTS WHERE ID = ?", StatementType::Delete, false},
        {"EXECUTE PROCEDURE DOUBLED 2", StatementType::ExecProcedure, false},
        {"INSERT INTO CLIENTS (ID, NAME) VALUES (1, 'x') RETURNING ID", StatementType::ExecProcedure, false},
        {"CREATE TABLE NEVER_MADE (A INTEGER)", StatementType::Ddl, false},
        {"SET GENERATOR G TO 1", StatementType::SetGenerator, false},
        {"SAVEPOINT S1", StatementType::Savepoint, false},
        {"EXECUTE BLOCK RETURNS (R INTEGER) AS BEGIN R = 1; SUSPEND; END", StatementType::Select, true},
        {"COMMIT", StatementType::Commit, false},
        {"ROLLBACK", StatementType::Rollback, false},
        {"SET TRANSACTION READ ONLY", StatementType::StartTransaction, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        Statement st = Statement::Prepare(att, tra, c.sql);
        EXPECT_EQ(st.Type(), c.type);
        EXPECT_EQ(st.HasCursor(), c.cursor);
        if (c.type == StatementType::Commit || c.type == StatementType::Rollback ||
            c.type == StatementType::StartTransaction) {
            EXPECT_THROW(st.Execute(tra), FbClientError);
        }
    }
    EXPECT_TRUE(tra.Active());
}

TEST_F(FbConnection, OutputAndInputMetadataDescribeColumnsAndParameters) {
    Attachment att = Connect(Database());
    Transaction tra = Transaction::Start(att);
    const Statement st = Statement::Prepare(
        att, tra, "SELECT C.ID, C.NAME AS CLIENT_NAME, C.AMOUNT, C.NOTE, COUNT(*) FROM CLIENTS C "
                  "WHERE C.AMOUNT > ? AND C.NAME = ? GROUP BY 1, 2, 3, 4");
    const auto& out = st.Output().Columns();
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].name, "ID");
    EXPECT_EQ(out[0].relation, "CLIENTS");
    EXPECT_EQ(out[0].owner, "SYSDBA");
    EXPECT_EQ(out[0].type, static_cast<unsigned>(SQL_LONG));
    EXPECT_FALSE(out[0].nullable);
    EXPECT_EQ(out[1].name, "NAME");
    EXPECT_EQ(out[1].alias, "CLIENT_NAME");
    EXPECT_EQ(out[1].type, static_cast<unsigned>(SQL_VARYING));
    EXPECT_EQ(out[1].length, 30u);
    EXPECT_EQ(out[1].charSet, 51u);
    EXPECT_EQ(out[2].type, static_cast<unsigned>(SQL_INT64));
    EXPECT_EQ(out[2].scale, -2);
    EXPECT_TRUE(out[2].nullable);
    EXPECT_EQ(out[3].type, static_cast<unsigned>(SQL_BLOB));
    EXPECT_EQ(out[3].subType, 1);
    EXPECT_EQ(out[4].name, "COUNT");
    EXPECT_EQ(out[4].relation, "");
    EXPECT_EQ(out[4].alias, "COUNT");
    EXPECT_EQ(st.Output().IndexOf("client_name"), 1);
    EXPECT_EQ(st.Output().IndexOf("count"), 4);
    EXPECT_EQ(st.Output().IndexOf("nope"), -1);
    EXPECT_NE(out[0].offset, out[1].offset);
    EXPECT_GE(st.Output().Length(), 4u + 32u + 8u + 8u + 8u);

    const InputMessage& in = st.Params();
    ASSERT_EQ(in.Count(), 2u);
    EXPECT_EQ(in.Param(0).type, static_cast<unsigned>(SQL_INT64));
    EXPECT_EQ(in.Param(0).scale, -2);
    EXPECT_EQ(in.Param(1).type, static_cast<unsigned>(SQL_VARYING));
    EXPECT_EQ(in.Param(1).length, 30u);
    EXPECT_TRUE(in.IsNull(0));
    EXPECT_THROW(in.Param(2), FbClientError);
    EXPECT_THROW(st.Output().Col(5), FbClientError);
}

TEST_F(FbConnection, ExecuteFillsOutputAndCountsTheRecords) {
    Attachment att = Connect(Database());
    Transaction tra = Transaction::Start(att);
    Statement proc = Statement::Prepare(att, tra, "EXECUTE PROCEDURE DOUBLED ?");
    for (int x : {21, -4}) {
        proc.Params().SetInt32(0, x);
        proc.Execute(tra);
        EXPECT_EQ(proc.Output().GetInt32(0), 2 * x);
    }
    Statement insert = Statement::Prepare(att, tra, "INSERT INTO LOG_ROWS VALUES (?)");
    for (int n = 1; n <= 5; ++n) {
        insert.Params().SetInt32(0, n);
        insert.Execute(tra);
    }
    EXPECT_EQ(insert.RowsAffected(), 1u);
    Statement update = Statement::Prepare(att, tra, "UPDATE LOG_ROWS SET N = N + 10 WHERE N > ?");
    update.Params().SetInt32(0, 2);
    update.Execute(tra);
    EXPECT_EQ(update.RowsAffected(), 3u);
    const RecordCounts counts = update.Counts();
    EXPECT_EQ(counts.updated, 3u);
    EXPECT_EQ(counts.inserted, 0u);
    EXPECT_EQ(counts.deleted, 0u);
    Statement erase = Statement::Prepare(att, tra, "DELETE FROM LOG_ROWS WHERE N < ?");
    erase.Params().SetInt32(0, 100);
    erase.Execute(tra);
    EXPECT_EQ(erase.Counts().deleted, 5u);
    EXPECT_FALSE(erase.Plan().empty());
}

TEST_F(FbConnection, CursorFetchesEveryRowOfALargeResultAndReopens) {
    Attachment att = Connect(Database());
    Transaction tra = Transaction::Start(att);
    Statement st = Statement::Prepare(
        att, tra,
        "WITH RECURSIVE R (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM R WHERE N < ?) "
        "SELECT N, 'row ' || N FROM R");
    for (int limit : {1000, 7}) {
        SCOPED_TRACE(limit);
        st.Params().SetInt32(0, limit);
        Cursor cursor = st.Open(tra);
        std::int64_t count = 0, sum = 0;
        while (cursor.FetchNext()) {
            ++count;
            sum += cursor.Row().GetInt32(0);
            ASSERT_EQ(cursor.Row().GetString(1), "row " + std::to_string(count));
        }
        EXPECT_TRUE(cursor.Eof());
        EXPECT_FALSE(cursor.FetchNext());
        EXPECT_EQ(count, limit);
        EXPECT_EQ(sum, std::int64_t{limit} * (limit + 1) / 2);
    }
}

TEST_F(FbConnection, ACursorKeepsItsRowWhenTheStatementMoves) {
    Attachment att = Connect(Database());
    Transaction tra = Transaction::Start(att);
    Statement st = Statement::Prepare(att, tra, "SELECT 7 FROM RDB$DATABASE UNION ALL SELECT 8 FROM RDB$DATABASE");
    Cursor cursor = st.Open(tra);
    Statement moved = std::move(st);
    EXPECT_FALSE(st.Prepared());
    ASSERT_TRUE(cursor.FetchNext());
    EXPECT_EQ(cursor.Row().GetInt32(0), 7);
    EXPECT_EQ(moved.Output().GetInt32(0), 7);
    Cursor next = std::move(cursor);
    ASSERT_TRUE(next.FetchNext());
    EXPECT_EQ(next.Row().GetInt32(0), 8);
    next.Close();
    EXPECT_FALSE(next.IsOpen());
}

TEST_F(FbConnection, NamedParametersRunThroughTheServer) {
    Attachment att = Connect(Database());
    Transaction tra = Transaction::Start(att);
    const ParsedSql parsed = ParseNamedParams(
        "EXECUTE BLOCK (P INTEGER = :P, Q INTEGER = :q) RETURNS (R INTEGER) AS\n"
        "DECLARE V INTEGER = 100;\nBEGIN\n  R = :P * :Q + :V;\n  SUSPEND;\nEND");
    ASSERT_EQ(parsed.names, (std::vector<std::string>{"P", "q"}));
    Statement st = Statement::Prepare(att, tra, parsed.sql);
    st.Params().SetInt32(static_cast<unsigned>(parsed.IndexesOf("p")[0]), 6);
    st.Params().SetInt32(static_cast<unsigned>(parsed.IndexesOf("Q")[0]), 7);
    Cursor cursor = st.Open(tra);
    ASSERT_TRUE(cursor.FetchNext());
    EXPECT_EQ(cursor.Row().GetInt32(0), 142);

    const ParsedSql twice = ParseNamedParams("SELECT CAST(:X AS INTEGER) + CAST(:x AS INTEGER) FROM RDB$DATABASE");
    Statement sum = Statement::Prepare(att, tra, twice.sql);
    for (std::size_t index : twice.IndexesOf("x")) sum.Params().SetInt32(static_cast<unsigned>(index), 20);
    Cursor total = sum.Open(tra);
    ASSERT_TRUE(total.FetchNext());
    EXPECT_EQ(total.Row().GetInt32(0), 40);
}

}  // namespace
}  // namespace platform::fb
