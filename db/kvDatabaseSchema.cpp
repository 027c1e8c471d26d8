// The schema questions and maintenance of TkvDatabase.
#include <exception>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"
#include "db/RaportTarget.h"
#include "db/ShortWork.h"
#include "db/SqlIdentifier.h"
#include "db/kvDatabase.h"
#include "db/kvTransaction.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace kv {

namespace {

// Catalog lookups compare against the name upper-cased by AnsiUpperCase, so "klient" is looked up
// as "KLIENT". AsIs passes the text unchanged, so there the caller's case must match the stored
// name exactly.
platform::TVariant Upper(const std::string& name) { return platform::TVariant(platform::AnsiUpperCase(name)); }
platform::TVariant AsIs(const std::string& name) { return platform::TVariant(name); }

// Binds the i-th value to the parameter named "P" plus i. SQL passed with these values must
// therefore name its parameters :P0, :P1, … in the order of the vector.
void BindAll(TFIBQuery& q, const std::vector<platform::TVariant>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) q.ParamByName("P" + std::to_string(i)).SetValue(params[i]);
}

// A transaction of the connection's own, rolled back when it is still running at the end.
class OwnTransaction {
public:
    // The read-only mode is set before StartTransaction because it must be in place when the
    // transaction starts. Work is kept only by an explicit Commit on T(); otherwise the destructor
    // rolls back.
    explicit OwnTransaction(TFIBDatabase& db, bool readOnly = false) {
        t_.SetMainDatabase(&db);
        if (readOnly) t_.SetAsReadOnly(true);
        t_.StartTransaction();
    }
    // Rolls back a transaction still running, for example after an exception between start and
    // commit. Errors are swallowed so that cleanup cannot throw during unwinding.
    ~OwnTransaction() {
        try {
            if (t_.Active()) t_.Rollback();
        } catch (...) {
        }
    }
    TkvTransaction& T() { return t_; }

private:
    TkvTransaction t_;
};

// A query on the connection and a transaction.
class Statement {
public:
    // The statement only refers to db and t, so both must outlive it. The destructor closes the
    // query and ignores any error.
    Statement(TFIBDatabase& db, TFIBTransaction& t) {
        q_.SetDatabase(&db);
        q_.SetTransaction(&t);
    }
    ~Statement() {
        try {
            q_.Close();
        } catch (...) {
        }
    }
    TFIBQuery& Q() { return q_; }
    // Closes first so the same query can run a new statement after a result set was opened. Exec
    // therefore ends any cursor still being read on this query.
    void Exec(const std::string& sql) {
        q_.Close();
        q_.SelectSQL().SetText(sql);
        q_.ExecQuery();
    }

private:
    TpFIBQuery q_;
};

// The first column of every row, trimmed.
std::vector<std::string> FirstColumn(TFIBQuery& q) {
    std::vector<std::string> names;
    // Reads every row into memory from the first one. Values are trimmed because fixed-length CHAR
    // catalog columns come back padded with spaces.
    for (q.First(); !q.Eof(); q.Next()) names.push_back(platform::Trim(q.Fields()[0]->AsString()));
    return names;
}

}  // namespace

// True when the query returns at least one row. The SQL is added to the SelectSQL of the
// ShortWork's query, and params are bound as :P0, :P1, ….
bool TkvDatabase::QueryHasRows(const std::string& SQL, const std::vector<platform::TVariant>& params) {
    ShortWork work(*this);
    TFIBQuery& q = work.Query();
    q.SelectSQL().Add(SQL);
    BindAll(q, params);
    q.Open();
    return !q.IsEmpty();
}

// The …Exists methods below each run one catalog lookup through QueryHasRows with the upper-cased
// name.
bool TkvDatabase::DomainExists(const std::string& DomainName) {
    return QueryHasRows("select first 1 rdb$field_name from RDB$FIELDS WHERE rdb$field_name = :P0", {Upper(DomainName)});
}

bool TkvDatabase::TriggerExists(const std::string& ATriggerName) {
    return QueryHasRows("select RDB$TRIGGER_NAME from RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :P0", {Upper(ATriggerName)});
}

bool TkvDatabase::IndexExists(const std::string& IndexName) {
    return QueryHasRows("select first 1 rdb$index_name from RDB$INDICES WHERE rdb$index_name = :P0", {Upper(IndexName)});
}

bool TkvDatabase::ProcedureExists(const std::string& ProcName) {
    return QueryHasRows("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :P0",
                        {Upper(ProcName)});
}

bool TkvDatabase::GeneratorExists(const std::string& AGenName) {
    return QueryHasRows("select RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :P0", {Upper(AGenName)});
}

bool TkvDatabase::ExceptionExists(const std::string& AExceptionName) {
    return QueryHasRows("select RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = :P0",
                        {Upper(AExceptionName)});
}

// The function name is bound as given, not upper-cased, so it must be spelled in the case stored
// in RDB$FUNCTIONS.
bool TkvDatabase::ExtFunctionExists(const std::string& AExtFunctionName) {
    return QueryHasRows("select RDB$FUNCTION_NAME FROM RDB$FUNCTIONS WHERE RDB$FUNCTION_NAME = :P0",
                        {AsIs(AExtFunctionName)});
}

bool TkvDatabase::RelactionExists(const std::string& ArelactionName) {
    return QueryHasRows("SELECT first 1 RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :P0",
                        {Upper(ArelactionName)});
}

// A name containing a space is read as "constraint table". For example, "PK_X KLIENT" checks
// constraint PK_X on relation KLIENT. Only the first space splits the name.
bool TkvDatabase::ConstraintExists(const std::string& ConstraintName) {
    const std::size_t space = ConstraintName.find(' ');
    if (space == std::string::npos)
        return QueryHasRows("select first 1 rdb$constraint_name from RDB$RELATION_CONSTRAINTS WHERE rdb$constraint_name = :P0",
                            {Upper(ConstraintName)});
    return QueryHasRows("select first 1 rdb$constraint_name from RDB$RELATION_CONSTRAINTS "
                        "WHERE (rdb$constraint_name = :P0) AND (rdb$relation_name = :P1)",
                        {Upper(ConstraintName.substr(0, space)), Upper(ConstraintName.substr(space + 1))});
}

// True only for a computed field. It joins the field to its domain and requires
// Rdb$Computed_Source to be set, so an ordinary field, a missing field and a missing table all
// give false.
bool TkvDatabase::FieldComputedExists(const std::string& TableName, const std::string& FieldName) {
    return QueryHasRows("select F.Rdb$Computed_Source from rdb$relation_fields RF "
                        "Join Rdb$Fields F On (F.Rdb$Field_Name = RF.Rdb$Field_Source) "
                        "WHERE (RF.rdb$relation_name = :P0) and (RF.rdb$field_name = :P1) "
                        "and F.Rdb$Computed_Source is not null",
                        {Upper(TableName), Upper(FieldName)});
}

// Only the table name goes through CheckedSqlName; the condition is put into the statement as
// written. For example, ("KLIENT", "ID = 5") runs SELECT * FROM <checked name> WHERE ID = 5.
bool TkvDatabase::RowExists(const std::string& tableName, const std::string& tablewhere) {
    return QueryHasRows("SELECT * FROM " + CheckedSqlName(tableName) + " WHERE " + tablewhere);
}

// Only the text "1" counts as inactive. Any other text ReadFirstText returns counts as active, so
// TriggerInactive is exactly its negation.
bool TkvDatabase::TriggerActive(const std::string& aTriggerName) {
    const std::string flag = ReadFirstText("select RDB$TRIGGER_INACTIVE from RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :P0",
                                           {Upper(aTriggerName)});
    return flag != "1";
}

bool TkvDatabase::TriggerInactive(const std::string& aTriggerName) { return !TriggerActive(aTriggerName); }

// RDB$DATABASE holds a single row, so the first value is the database's default character set.
std::string TkvDatabase::GetDefaultCharset() {
    return ReadFirstText("SELECT D.Rdb$character_set_name FROM Rdb$database D", {});
}

// ---- maintenance -----------------------------------------------------------------------------

bool TkvDatabase::StartStopTriggers(const std::string& aTableName, bool aStart) {
    // Everything runs in a transaction of its own that is committed at the end. On an exception
    // the change is rolled back and the exception propagates; otherwise the method returns true.
    OwnTransaction own(*this);
    Statement st(*this, own.T());
    TFIBQuery& q = st.Q();
    // From ODS 12 the catalog cannot be updated directly, so each trigger is switched by ALTER
    // TRIGGER run from an execute block.
    if (ODSMajorVersion() >= 12) {
        // Trigger names go into the statements quoted: the exact stored name.
        q.SelectSQL().SetText(
            std::string("execute block (tn varchar(63) = :TN) as declare variable trg varchar(63); begin"
                        " for select trim(r.rdb$trigger_name) from rdb$triggers r"
                        " where r.rdb$relation_name = :tn and coalesce(r.rdb$system_flag, 0) = 0 into :trg"
                        " do execute statement 'alter trigger \"' || replace(:trg, '\"', '\"\"') || '\"") +
            (aStart ? " ACTIVE" : " INACTIVE") + "'; end");
        // Here the table name is upper-cased and system triggers are skipped. The older path below
        // binds the name as given and changes every trigger of the relation.
        q.ParamByName("TN").SetValue(Upper(aTableName));
    } else {
        q.SelectSQL().SetText(
            "UPDATE RDB$TRIGGERS rt SET rt.rdb$trigger_inactive = :aStartStop WHERE rt.rdb$relation_name = :aTableName");
        // RDB$TRIGGER_INACTIVE is 0 for active and 1 for inactive, hence aStart maps to 0.
        q.ParamByName("aStartStop").SetValue(platform::TVariant(static_cast<std::int32_t>(aStart ? 0 : 1)));
        q.ParamByName("aTableName").SetValue(AsIs(aTableName));
    }
    q.ExecQuery();
    q.Close();
    own.T().Commit();
    return true;
}

// Returns false when the index is missing, the transaction does not begin, or ALTER INDEX fails
// (logged at level 100). Otherwise it returns the result of kvCommit. The index name passes
// CheckedSqlName before any transaction starts.
bool TkvDatabase::AktywujIndex(const std::string& AIndexName, TkvTransaction& AEditTrans, TFIBQuery& ASql) {
    if (!IndexExists(AIndexName)) return false;
    const std::string name = CheckedSqlName(AIndexName);
    // Rolls AEditTrans back on every way out, including a commit that leaves it active, so the
    // caller's transaction never stays open.
    struct RollbackAtEnd {
        TkvTransaction& t;
        ~RollbackAtEnd() {
            try {
                if (t.Active()) t.Rollback();
            } catch (...) {
            }
        }
    } atEnd{AEditTrans};
    if (!AEditTrans.kvBeginTrans("-a-e")) return false;
    try {
        ASql.Close();
        ASql.SelectSQL().SetText("alter index " + name + " active");
        ASql.ExecQuery();
    } catch (const std::exception& e) {
        LogMsg(std::string("AktywujIndex: ") + e.what(), 100);
        AEditTrans.kvRollback("-a-e");
        return false;
    }
    return AEditTrans.kvCommit("-a-e");
}

void TkvDatabase::DropTempObjects(const std::string& prefix, TFIBTransaction* trans, const char* select,
                                  const char* drop) {
    // An empty prefix is refused because STARTING WITH an empty string matches every non-system
    // object.
    if (prefix.empty()) throw platform::Exception("Nie podano przedrostka nazw usuwanych obiektów bazy danych");
    // The drops run in the given transaction, else in the default one, and are not committed here;
    // the caller keeps or discards them.
    TFIBTransaction* t = trans != nullptr ? trans : DefaultTransaction();
    if (t == nullptr) throw EFIBClientError(TFIBClientErrorKind::NoTransaction, {}, this);
    Statement st(*this, *t);
    st.Q().SelectSQL().SetText(select);
    st.Q().ParamByName("P0").SetValue(AsIs(prefix));
    st.Q().Open();
    const std::vector<std::string> names = FirstColumn(st.Q());  // every name before the first drop
    // Exec reuses this same query and closes its result set, which is why the loop walks the list
    // copied beforehand. SqlNameFromCatalog turns each stored name into its statement form.
    for (const std::string& name : names) st.Exec(std::string(drop) + SqlNameFromCatalog(name));
}

void TkvDatabase::DropTempTables(const std::string& TableNamePr, TFIBTransaction* Trans) {
    // Tables and views are told apart by RDB$VIEW_BLR: it is null for a table and set for a view.
    DropTempObjects(TableNamePr, Trans,
                    "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE (RDB$VIEW_BLR IS NULL) AND "
                    "(RDB$RELATION_NAME STARTING WITH :P0) AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
                    "DROP TABLE ");
}

void TkvDatabase::DropTempViews(const std::string& ViewNamePr, TFIBTransaction* Trans) {
    DropTempObjects(ViewNamePr, Trans,
                    "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE (RDB$VIEW_BLR IS NOT NULL) AND "
                    "(RDB$RELATION_NAME STARTING WITH :P0) AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
                    "DROP VIEW ");
}

void TkvDatabase::DropTempProcs(const std::string& ProcNamePr, TFIBTransaction* Trans) {
    DropTempObjects(ProcNamePr, Trans,
                    "SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE (RDB$PROCEDURE_NAME STARTING WITH :P0) "
                    "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
                    "DROP PROCEDURE ");
}

// Runs in a transaction of its own. On an exception the transaction is rolled back and the
// exception rethrown. If the transaction is still active after kvCommit, it is rolled back and
// false is returned; the result of kvCommit itself is not read.
bool TkvDatabase::ExecSql(const std::string& aSql) {
    TkvTransaction t;
    t.SetMainDatabase(this);
    try {
        t.StartTransaction();
        t.WykonajSQL(aSql);
        t.kvCommit("-a");
    } catch (...) {
        try {
            if (t.Active()) t.Rollback();
        } catch (...) {
        }
        throw;
    }
    if (!t.Active()) return true;
    t.Rollback();
    return false;
}

// Removes every row of BLOKADA in a transaction of its own that is committed at once.
void TkvDatabase::DeleteBlokady() {
    OwnTransaction own(*this);
    Statement st(*this, own.T());
    st.Exec("DELETE FROM BLOKADA");
    st.Q().Close();
    own.T().Commit();
}

// ---- statistics ------------------------------------------------------------------------------

bool TkvDatabase::SetStatistics(const std::string& ConstraintName, TFIBTransaction* Trans) {
    try {
        // The pre-processor maps a constraint name to its index key. When the name comes back
        // unchanged, it is taken as an index name and passed through CheckedSqlName. An empty key
        // leaves nothing to do.
        std::string key = ReadyPreProcessor().ConstraintToKey(ConstraintName);
        if (key == ConstraintName) key = CheckedSqlName(ConstraintName);  // a caller's name, not a constraint's
        if (key.empty()) return true;
        std::unique_ptr<OwnTransaction> own;
        // Without a caller's transaction, a transaction of its own is made and committed. With
        // one, the statement stays uncommitted in it.
        if (Trans == nullptr) own = std::make_unique<OwnTransaction>(*this);
        Statement st(*this, Trans != nullptr ? *Trans : own->T());
        st.Exec("SET STATISTICS INDEX " + key);
        st.Q().Close();
        if (own) own->T().Commit();
    } catch (const std::exception& e) {
        // Errors are only logged at level 200, so this method returns true whatever happens.
        LogMsg("[LV200] SetStatistics " + ConstraintName + ": " + e.what(), 200);
    }
    return true;
}

// The table name is bound as given, so it must match the stored case. Indexes named RDB$… or IBE$…
// are skipped. Unlike SetStatistics, errors propagate, and a transaction of its own is rolled
// back.
bool TkvDatabase::SetStatisticsTable(const std::string& ATableName, TFIBTransaction* Trans) {
    std::unique_ptr<OwnTransaction> own;
    if (Trans == nullptr) own = std::make_unique<OwnTransaction>(*this);
    TFIBTransaction& t = Trans != nullptr ? *Trans : own->T();
    Statement st(*this, t);
    st.Q().SelectSQL().SetText(
        "SELECT r.RDB$INDEX_NAME FROM RDB$INDICES r WHERE r.rdb$relation_name = :P0"
        " AND r.RDB$INDEX_NAME not like 'RDB$%' and r.RDB$INDEX_NAME not like 'IBE$%'");
    st.Q().ParamByName("P0").SetValue(AsIs(ATableName));
    st.Q().Open();
    // FirstColumn's vector is filled completely before the loop starts, so Exec closing the query
    // does not cut the iteration short.
    for (const std::string& name : FirstColumn(st.Q())) st.Exec("SET STATISTICS INDEX " + SqlNameFromCatalog(name));
    st.Q().Close();
    if (own) own->T().Commit();
    return true;
}

// The where text goes into the statement verbatim. When walkAll is set, the cursor is moved to the
// last row and back before the names are read.
void TkvDatabase::RunStatistics(const char* where, bool walkAll, const TProgressCalbackInfo& progress,
                                const TReorgTextInfo& text) {
    OwnTransaction own(*this);
    Statement st(*this, own.T());
    st.Q().SelectSQL().SetText(std::string("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE ") + where);
    st.Q().Open();
    if (walkAll) {
        st.Q().First();
        st.Q().Last();
        st.Q().First();
    }
    const std::vector<std::string> names = FirstColumn(st.Q());
    const int count = static_cast<int>(names.size());
    for (int i = 0; i < count; ++i) {
        st.Exec("SET STATISTICS INDEX " + SqlNameFromCatalog(names[static_cast<std::size_t>(i)]));
        // Percent after each index: with count 3 the values are 33, 66 and 100. With no indexes
        // the loop does not run, so count is never a divisor at zero.
        if (progress) progress(*this, (i + 1) * 100 / count);
        if (text) text(*this, std::to_string(i + 1) + ": " + names[static_cast<std::size_t>(i)]);
    }
    st.Q().Close();
    own.T().Commit();
}

// Only indexes whose RDB$STATISTICS is 0 are recalculated; SetFirmaStatistics covers every
// non-RDB$ and non-IBE$ index.
void TkvDatabase::SetAllZeroStatistics(const TProgressCalbackInfo& AProgressProc) {
    RunStatistics("RDB$STATISTICS = 0 AND RDB$INDEX_NAME not like 'RDB$%' and RDB$INDEX_NAME not like 'IBE$%'", false,
                  AProgressProc, {});
}

void TkvDatabase::SetFirmaStatistics(const TProgressCalbackInfo& AProgressProc, const TReorgTextInfo& AText) {
    RunStatistics("RDB$INDEX_NAME not like 'RDB$%' and RDB$INDEX_NAME not like 'IBE$%'", true, AProgressProc, AText);
}

// ---- deactivated indexes ---------------------------------------------------------------------

bool TkvDatabase::JestDeaktywowanyIndex() {
    // Uses the cached schema flag for GET_NIEAKTYWNEINDEKSY, while
    // LoadListaDeactiveIndexesToRaport asks the catalog each time. True when any row comes back,
    // read in a read-only transaction of its own.
    const bool procedure = IsProcedureNieaktywnyIndex() == nbTrue;
    OwnTransaction own(*this, true);
    Statement st(*this, own.T());
    st.Q().SelectSQL().SetText(procedure ? "SELECT * FROM GET_NIEAKTYWNEINDEKSY"
                                         : "SELECT R.RDB$INDEX_NAME FROM rdb$indices R WHERE "
                                           "(r.rdb$system_flag = 0 OR r.rdb$system_flag is null) AND "
                                           "r.RDB$INDEX_INACTIVE <> 0");
    st.Q().Open();
    return !st.Q().IsEmpty();
}

void TkvDatabase::LoadListaDeactiveIndexesToRaport(IRaportTarget* AfShowRaportRtf, platform::TStringList* AStringList) {
    // A report target takes precedence over the string list. With both null the query still runs
    // but nothing is collected.
    if (AfShowRaportRtf != nullptr)
        AfShowRaportRtf->Clear();
    else if (AStringList != nullptr)
        AStringList->Clear();
    const bool procedure = ProcedureExists("GET_NIEAKTYWNEINDEKSY");
    OwnTransaction own(*this, true);
    Statement st(*this, own.T());
    // Every non-zero flag: Firebird also writes 3 for an index a failed restore left pending.
    st.Q().SelectSQL().SetText(procedure ? "SELECT * FROM GET_NIEAKTYWNEINDEKSY ORDER BY AINDEXTABLE"
                                         : "SELECT R.RDB$INDEX_NAME, R.RDB$RELATION_NAME FROM rdb$indices r WHERE "
                                           "(R.RDB$SYSTEM_FLAG = 0 OR r.RDB$SYSTEM_FLAG is NULL) AND "
                                           "r.RDB$INDEX_INACTIVE <> 0 ORDER BY R.RDB$RELATION_NAME");
    st.Q().Open();
    std::string previous;
    bool first = true;
    // The first column is read as the index and the second as the table, from both the procedure
    // and the catalog query. Each report line is "TABLE - INDEX", and its flag is true at the
    // first row and whenever the table changes. Because rows are ordered by table, rows (A,I1),
    // (A,I2), (B,I3) give true, false, true. The string list gets "TABLE;INDEX".
    for (st.Q().First(); !st.Q().Eof(); st.Q().Next()) {
        const std::string index = platform::Trim(st.Q().Fields()[0]->AsString());
        const std::string table = platform::Trim(st.Q().Fields()[1]->AsString());
        if (AfShowRaportRtf != nullptr) {
            AfShowRaportRtf->AddPozycja(table + " - " + index, first || table != previous);
        } else if (AStringList != nullptr) {
            AStringList->Add(table + ";" + index);
        }
        first = false;
        previous = table;
    }
}

}  // namespace kv
