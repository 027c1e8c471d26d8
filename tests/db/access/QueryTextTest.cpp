// The layer's rules that need no server: textual parameters, open-or-execute routing,
// statement kinds, version parsing, DBParams and the transaction property mappings.

#include <gtest/gtest.h>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "tests/db/access/AccessTestSupport.h"

namespace kv {
namespace {

TEST(TextualParamsTest, SubstitutesWholeWordsFollowedByASeparator) {
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"update t set a=:col where id=:id", "update t set a=b where id=:id"},
        {"select :colx from t", "select :colx from t"},            // a longer name
        {"select x:col from t", "select x:col from t"},            // preceded by a letter
        {"select :col, x from t", "select :col, x from t"},        // "," is not a separator
        {"select f(:COL) from t", "select f(b) from t"},           // any case, "(" and ")"
        {"select :col\nfrom t where :col;", "select b\nfrom t where b;"},
        {"a=:col-1 or a=:col/2 or a=:col^2 or :col\"", "a=b-1 or a=b/2 or a=b^2 or b\""},
        {"x=:col", "x=b"},                                         // end of text
        {"x=:colą", "x=:colą"},                                    // a Polish letter continues the name
        {"x=:col_1 ", "x=:col_1 "},                                // "_" is no separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubstituteTextualParams(c.sql, {{"col", "b"}}), c.expected) << c.sql;
}

TEST(TextualParamsTest, ValueContainingThePlaceholderIsNotRescanned) {
    EXPECT_EQ(SubstituteTextualParams("a=:p and b=:p ", {{"p", ":p "}}), "a=:p  and b=:p  ");
}

TEST(StatementRouteTest, ResultSetsOpenOthersExecute) {
    const struct {
        const char* sql;
        TStatementRoute route;
    } cases[] = {
        {"SELECT 1 FROM RDB$DATABASE", TStatementRoute::Open},
        {"\r\n\t  select * from t", TStatementRoute::Open},
        {"With x as (select 1 a from rdb$database) select a from x", TStatementRoute::Open},
        {"execute block returns (a int) as begin a = 1; SUSPEND; end", TStatementRoute::OpenOrExecute},
        {"select * from p /* suspend; */", TStatementRoute::OpenOrExecute},
        {"execute block as begin suspend ; end", TStatementRoute::Execute},
        {"update t set a = 1", TStatementRoute::Execute},
        {"/* select */ insert into t values (1)", TStatementRoute::Execute},
        {"", TStatementRoute::Execute},
    };
    for (const auto& c : cases) EXPECT_EQ(RouteOfStatement(c.sql), c.route) << c.sql;
}

TEST(StatementRouteTest, CommandKindText) {
    const struct {
        const char* sql;
        const char* kind;
    } cases[] = {
        {"select 1 from rdb$database", "skSelect"},
        {"  -- comment\n insert into t values (1)", "skInsert"},
        {"update t set a=1", "skUpdate"},
        {"update or insert into t values (1)", "skMerge"},
        {"delete from t", "skDelete"},
        {"create table t (a int)", "skCreate"},
        {"alter table t add b int", "skAlter"},
        {"drop table t", "skDrop"},
        {"execute procedure p", "skStoredProc"},
        {"execute block as begin end", "skExecute"},
        {"set generator g to 1", "skSet"},
        {"commit", "skCommit"},
        {"", "skUnknown"},
        {"grant select on t to u", "skOther"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandKindTextOf(c.sql), std::string("CommandKind = ") + c.kind) << c.sql;
}

// The published FNV-1a test vectors (32-bit).
TEST(StatementRouteTest, HashIsFnv1a) {
    const struct {
        const char* text;
        std::uint32_t hash;
    } cases[] = {
        {"", 0x811c9dc5u},
        {"a", 0xe40c292cu},
        {"foobar", 0xbf9cf968u},
    };
    for (const auto& c : cases) EXPECT_EQ(TextHash(c.text), c.hash) << c.text;
    EXPECT_NE(TextHash("update t set a=1"), TextHash("update t set a=2"));
}

TEST(ServerVersionTest, ParsesRunsOfDigitsFromTheFifthCharacter) {
    const struct {
        const char* text;
        std::array<int, 4> expected;
    } cases[] = {
        {"WI-V2.5.9.27139 Firebird 2.5", {2, 5, 9, 27139}},
        {"LI-V3.0.11.33637 Firebird 3.0LI-V3.0.11.33637 Firebird 3.0/tcp", {3, 0, 11, 33637}},
        {"WI-V2..9.1 x", {2, 0, 9, 1}},          // an empty run counts 0
        {"WI-V2.5.9.27139", {2, 5, 9, -1}},      // the end of the text stores nothing
        {"WI-", {-1, -1, -1, -1}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseServerVersion(c.text), c.expected) << c.text;
}

TEST(DBParamsTest, EveryChangeIsCopiedIntoTheConnectionParameters) {
    TFIBDatabase db;
    EXPECT_EQ(db.Params().Values("CharacterSet"), "WIN1250");
    EXPECT_EQ(db.Params().Values("PageSize"), "8192");
    db.DBParams().Add("user_name=SYSDBA");
    db.DBParams().Add("USER 'SYSDBA'");  // no "=": not a parameter
    EXPECT_EQ(db.Params().Values("user_name"), "SYSDBA");
    EXPECT_EQ(db.Params().IndexOfName("USER 'SYSDBA'"), -1);
    db.DBParams().SetText("user_name=JAN\npassword=tajne");
    EXPECT_EQ(db.Params().Values("user_name"), "JAN");
    EXPECT_EQ(db.Params().Values("password"), "tajne");
}

// The connection's parameters follow DBParams also when a line goes: a role or a buffer count
// removed there is not sent with the next connect. The connection's own defaults stay.
TEST(DBParamsTest, RemovedLinesLeaveTheConnectionParameters) {
    TFIBDatabase db;
    db.DBParams().SetText("user_name=JAN\nsql_role_name=KSIEGOWA\nnum_buffers=300");
    ASSERT_EQ(db.Params().Values("sql_role_name"), "KSIEGOWA");
    db.DBParams().Delete(db.DBParams().IndexOfName("sql_role_name"));
    EXPECT_EQ(db.Params().IndexOfName("sql_role_name"), -1);
    EXPECT_EQ(db.Params().Values("num_buffers"), "300");
    db.SetDBParamByDPB(5, "");  // isc_dpb_num_buffers
    EXPECT_EQ(db.Params().IndexOfName("num_buffers"), -1);
    db.DBParams().Clear();
    EXPECT_EQ(db.Params().IndexOfName("user_name"), -1);
    EXPECT_EQ(db.Params().Values("CharacterSet"), "WIN1250");
    EXPECT_EQ(db.Params().Values("PageSize"), "8192");
}

TEST(DBParamsTest, DpbParametersByIndex) {
    TFIBDatabase db;
    db.DBParams().Add("user_name=SYSDBA");
    db.DBParams().Add("lc_ctype=WIN1250");
    EXPECT_EQ(db.GetDBParamByDPB(28), "SYSDBA");  // isc_dpb_user_name
    EXPECT_EQ(db.GetDBParamByDPB(48), "WIN1250");  // isc_dpb_lc_ctype
    EXPECT_EQ(db.GetDBParamByDPB(29), "");         // isc_dpb_password: absent
    db.SetDBParamByDPB(29, "masterkey");
    EXPECT_EQ(db.DBParams()[2], "password=masterkey");
    db.SetDBParamByDPB(28, "JAN");
    EXPECT_EQ(db.DBParams()[0], "user_name=JAN");
    db.SetDBParamByDPB(48, "");
    EXPECT_EQ(db.DBParams().Count(), 2);
    EXPECT_EQ(db.GetDBParamByDPB(48), "");
    EXPECT_THROW(db.GetDBParamByDPB(0), EFIBClientError);
    EXPECT_THROW(db.SetDBParamByDPB(84, "x"), EFIBClientError);
}

TEST(DBParamsTest, DialectNamesAndDefaults) {
    TFIBDatabase db;
    EXPECT_EQ(db.SQLDialect(), 1);
    db.Params().SetValue("SQLDialect", "x");
    EXPECT_EQ(db.SQLDialect(), 1);
    db.SetSQLDialect(3);
    EXPECT_EQ(db.SQLDialect(), 3);
    db.SetDatabaseName("localhost/3050:/x.fdb");
    EXPECT_EQ(db.DBName(), "localhost/3050:/x.fdb");
    EXPECT_EQ(db.Params().Values("DATABASE"), "localhost/3050:/x.fdb");
    EXPECT_EQ(db.ServerMajorVersion(), -1);
    EXPECT_EQ(db.ODSMajorVersion(), -1);
    EXPECT_EQ(db.SweepInterval(), 0);
    EXPECT_EQ(db.ForcedWrites(), 0);
}

TEST(ConnectionManagerTest, KnowsEveryLiveConnection) {
    const int before = FIBDatabaseCount();
    auto a = std::make_unique<TFIBDatabase>();
    TpFIBDatabase b;
    b.SetName("FirmaDatabase");
    EXPECT_EQ(FIBDatabaseCount(), before + 2);
    EXPECT_EQ(FindFIBDatabase("firmadatabase"), &b);
    EXPECT_EQ(FIBDatabaseAt(IndexOfFIBDatabase(a.get())), a.get());
    TFIBTransaction t;
    EXPECT_EQ(t.AddDatabase(&b, "nowait"), IndexOfFIBDatabase(&b));
    EXPECT_EQ(t.TRParams().Text(), "nowait\r\n");
    EXPECT_EQ(t.FIBDataBase(t.DatabaseCount() - 1), &b);
    a.reset();
    EXPECT_EQ(FIBDatabaseCount(), before + 1);
    EXPECT_EQ(FIBDatabaseAt(before + 5), nullptr);
}

// The suite's transaction class, as far as the mapping sees it: its published isolation.
class TkvTransaction : public TpFIBTransaction {
public:
    PLATFORM_COMPONENT_CLASS(TkvTransaction, TpFIBTransaction)
    std::string level = "tiNone";
    std::string TransIsolation() const override { return level; }
    void SetLevel(const std::string& value) {
        level = value;
        TRParams().Clear();  // any change of the list re-reads the level
    }
};

TEST(TransactionMappingTest, TransIsolationOfTheSuitesTransaction) {
    const struct {
        const char* level;
        TxIsolation isolation;
        bool readOnly;
    } cases[] = {
        // Each starts from a read-only snapshot, so "unchanged" shows.
        {"tiNone", TxIsolation::Unspecified, true},
        {"tiSnapshot", TxIsolation::Snapshot, true},
        {"tiReadCommitted", TxIsolation::ReadCommitted, false},
        {"tiTableStabilityReadOnly", TxIsolation::RepeatableRead, true},
        {"tiTableStabilityReadWrite", TxIsolation::RepeatableRead, false},
        {"tiReadCommittedReadOnly", TxIsolation::ReadCommitted, true},
        {"tiSomethingElse", TxIsolation::Unspecified, true},
    };
    for (const auto& c : cases) {
        TkvTransaction t;
        t.SetIsolation(TxIsolation::RepeatableRead);
        t.SetIsReadOnly(true);
        t.SetLevel(c.level);
        EXPECT_EQ(t.Isolation(), c.isolation) << c.level;
        EXPECT_EQ(t.IsReadOnly(), c.readOnly) << c.level;
    }
}

TEST(TransactionMappingTest, OtherClassesIgnoreTheLevel) {
    TpFIBTransaction t;
    t.SetIsReadOnly(true);
    t.TRParams().Add("read_committed");
    EXPECT_EQ(t.Isolation(), TxIsolation::Unspecified);
    EXPECT_TRUE(t.IsReadOnly());
}

TEST(TransactionMappingTest, TPBModeAndTimeoutAction) {
    TFIBTransaction t;
    EXPECT_EQ(t.TPBMode(), tpbDefault);
    const struct {
        TTPBMode set, read;
        TxIsolation isolation;
    } modes[] = {{tpbRepeatableRead, tpbRepeatableRead, TxIsolation::RepeatableRead},
                 {tpbReadCommitted, tpbReadCommitted, TxIsolation::ReadCommitted},
                 {tpbDefault, tpbReadCommitted, TxIsolation::ReadCommitted}};
    for (const auto& m : modes) {
        t.SetTPBMode(m.set);
        EXPECT_EQ(t.TPBMode(), m.read);
        EXPECT_EQ(t.Isolation(), m.isolation);
    }
    t.SetIsolation(TxIsolation::Snapshot);
    EXPECT_EQ(t.TPBMode(), tpbDefault);

    EXPECT_EQ(t.TimeoutAction(), TARollback);
    const struct {
        TIBTransactionAction set, read;
        TxDisconnectAction action;
    } actions[] = {{TACommit, TACommit, TxDisconnectAction::Commit},
                   {TACommitRetaining, TARollback, TxDisconnectAction::None},
                   {TARollbackRetaining, TARollback, TxDisconnectAction::None},
                   {TARollback, TARollback, TxDisconnectAction::Rollback}};
    for (const auto& a : actions) {
        t.SetTimeoutAction(a.set);
        EXPECT_EQ(t.TimeoutAction(), a.read);
        EXPECT_EQ(t.DisconnectAction(), a.action);
    }
}

TEST(TransactionMappingTest, TpbTakesIsolationAndAccessFromTheProperties) {
    TFIBTransaction t;
    t.TRParams().SetText("read\nconcurrency\nnowait\nlock_timeout=5");
    EXPECT_EQ(t.TPBLines().Text(), "concurrency\r\nwrite\r\nnowait\r\nlock_timeout=5\r\n");
    t.SetIsolation(TxIsolation::ReadCommitted);
    t.SetIsReadOnly(true);
    EXPECT_EQ(t.TPBLines().Text(), "read_committed\r\nrec_version\r\nread\r\nnowait\r\nlock_timeout=5\r\n");
    t.TRParams().Add("no_rec_version");
    EXPECT_EQ(t.TPBLines().Text(), "read_committed\r\nno_rec_version\r\nread\r\nnowait\r\nlock_timeout=5\r\n");
    t.SetIsolation(TxIsolation::Serializable);
    EXPECT_EQ(t.TPBLines()[0], "consistency");
}

TEST(TransactionMappingTest, StartingAnActiveOneOrWithoutConnection) {
    TFIBTransaction t;
    EXPECT_THROW(t.StartTransaction(), EFIBClientError);  // no connection
    EXPECT_NO_THROW(t.Commit());                          // inactive: nothing to do
    EXPECT_NO_THROW(t.SetActive(false));
    EXPECT_FALSE(t.Active());
}

}  // namespace
}  // namespace kv
