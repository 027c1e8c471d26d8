#pragma once
// TkvDatabase: the suite's connection to its database. It builds its connection string and
// parameters from the database location settings and the suite's service account, keeps a
// generator source while connected, caches answers about the schema, knows the versions of the
// server and of the database's on-disk structure, guards against opening a database last used
// on another server platform, and changes database settings through TkvConfigDb.
//
// Opening, in this order: construct, LoadFromLbfFile, SetDatabaseFileName, PrepareParams,
// set_Connected(true), then (where wanted) CheckSerwerToDatabasePlatform.
//
// Lifetimes: the generator source and the plan pre-processor belong to the connection and are
// freed with it (the generator source also at every close); the event alerter is only known to
// it and must be unregistered (SetEventAlerterQuery(nullptr)) before it is freed. A registered
// alerter stays registered across closes and lost connections: it listens again on every new
// attachment and then closes its queries.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/EventAlerterLink.h"
#include "db/LokalizacjaBazy.h"
#include "db/PlanPreProcessor.h"
#include "db/access/FIBDatabase.h"
#include "db/kvGlobals.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/Variant.h"

namespace kv {

class TkvGetGenerator;
class TkvTransaction;
class TFIBQuery;
class IRaportTarget;

enum TNullBoolean { nbNull, nbFalse, nbTrue };
enum TInfoAboutErrors { ieToScreen, ieException };
enum TIBSerwerPlatform { spOther, spWin, spLinux };
enum TFBServerVersion { fbsvLowerFB2_0, fbsvFB2_0, fbsvFB2_1, fbsvFB2_5, fbsvFB3_0, fbsvFBOther };

class TkvDatabase;
// Progress of the statistics operations: a percentage, or a line of text.
using TProgressCalbackInfo = std::function<void(TkvDatabase& Sender, int APercent)>;
using TReorgTextInfo = std::function<void(TkvDatabase& Sender, const std::string& ATextInfo)>;

// The connection as code that knows only the interface sees it.
class IKVDatabase {
public:
    virtual ~IKVDatabase() = default;
    virtual TFIBTransaction* get_DefaultTransaction() = 0;
    virtual void set_DefaultTransaction(TFIBTransaction* transaction) = 0;
    virtual bool get_Connected() = 0;
    virtual void set_Connected(bool connected) = 0;
    virtual std::string get_DatabaseName() = 0;
    virtual void set_DatabaseName(const std::string& name) = 0;
    virtual std::string get_DatabaseFileName() = 0;
    virtual std::string get_DatabaseFileExt() = 0;
    virtual std::string get_DatabaseDir() = 0;
    virtual bool get_RemoteServer() = 0;
    virtual std::string get_ProtocolName() = 0;
    virtual std::string get_ServerName() = 0;
    virtual std::string get_ParamsValues(const std::string& aParamName) = 0;
    virtual std::string get_ExternalDataSourceString(const std::string& aBase) = 0;
};

// The connection string of a database file: the path alone when not remote, else by protocol
// "server:path", "\\server\path" or "server@path"; empty for an unknown protocol number.
[[nodiscard]] std::string BuildConnectionString(bool remoteSerwer, std::uint8_t protocolName,
                                                const std::string& serwerName, const std::string& path);

// Which server a version text names, by the version classes of old servers: 1 Firebird 1.5.2,
// 2 1.5.1, 3 1.5.0, 4 1.0.3, 5 InterBase, 0 anything newer or unknown. servicesDontWork: the
// text is the connection's own version (other numbering) instead of the services manager's.
[[nodiscard]] int OldServerClass(const std::string& version, bool servicesDontWork);

// The station's computer name: the rest of the first program parameter beginning with "/S:",
// else the computer's own name.
[[nodiscard]] std::string StationName(const std::vector<std::string>& programParams, const std::string& computerName);

[[nodiscard]] TFBServerVersion FBServerVersionOfOds(int odsMajor, int odsMinor);

class TkvDatabase : public TpFIBDatabase, public IKVDatabase {
public:
    PLATFORM_COMPONENT_CLASS(TkvDatabase, TpFIBDatabase)

    explicit TkvDatabase(platform::TComponent* owner = nullptr);
    ~TkvDatabase() override;

    // ---- where the database is
    bool RemoteSerwer = false;
    std::string DatabaseDir;
    std::string SerwerName;
    std::string DatabaseFileName;
    std::uint8_t ProtocolName = npTCP;
    std::string DatabaseFileExt;
    // Whose settings file LoadFromLbfFile, the server information and configuration actions
    // read: the program at this path (this program when empty).
    std::string SettingsExePath;

    bool UseMinBuffers = false;
    TInfoAboutErrors InfoError = ieToScreen;
    bool LoginPrompt = false;

    // The connection parameters (the access layer's DBParams, name=value a line).
    TNotifyingStringList& Params() { return DBParams(); }
    const TNotifyingStringList& Params() const { return DBParams(); }
    void SetParams(const platform::TStringList& params) { DBParams().Assign(params); }

    // Copies remote flag, server name, protocol, directory and extension from the settings file.
    void LoadFromLbfFile();
    // The connection string and the parameter list (user, password, lc_ctype, optionally
    // num_buffers=250, role). Raises "Nie określono rozszerzenia bazy danych" for a file name
    // without extension when there is no default one.
    void PrepareParams();
    virtual std::string DefaultLcCtype() const { return "WIN1250"; }

    TFIBDatabase& GetDatabaseInfo() { return *this; }
    TFIBDatabase& DatabaseInfo() { return *this; }

    // ---- versions and platform
    void GetSerwerInfoVersionFromDBProperties(std::string& AServerVersion, std::string& AServerImplementation,
                                              bool& AServicesDontWork);
    bool IsServerGreaterThanFB1_5_2();
    TFBServerVersion FBSerwerVersion();
    bool IsDatabaseGreaterThanOrEqualToFB2();
    bool IsDatabaseGreaterThanOrEqualToFB2_1();
    bool IsDatabaseGreaterThanOrEqualToFB2_5();
    bool IsDatabaseGreaterThanOrEqualToFB3_0();
    TIBSerwerPlatform GetSerwerPlatform();
    bool IsRemoteDatabase() const;
    void GetPlatformaBazy(std::string& ServerVersion, std::string& ServerImplementation, bool ANotChangePlatformaBazy);
    void SetSerwerToDatabasePlatform();
    // False (after showing or raising the reason, by InfoError) when the database was last used
    // on another server platform.
    bool CheckSerwerToDatabasePlatform();

    // ---- database settings through the services manager
    void SetForcedWrites(bool AForcedWrites);
    void SetSweepInterwal(int ASweepInterwal);
    void SetOnLine(bool AOnline);

    // ---- diagnostics over the connection's transactions
    int GetActiveTransEditCount() const;
    void WriteSqlObjectState(const std::string& AFileName, bool AOnlyActive) const;

    // ---- plan pre-processor and event alerter
    std::string PreProcPlan(const std::string& Plan);
    void RefreshPreProcInfo();
    // Stores the alerter (unregistering the one it replaces), gives it this connection when it
    // has none, registers it and closes all its queries.
    void SetEventAlerterQuery(IkvEventAlerterQuery* aEvent);
    IkvEventAlerterQuery* EventAlerterQuery() const { return fEventAlerterQuery; }

    // ---- the generator source of this connection (while connected)
    TkvGetGenerator* GetGenerator() const { return fGetGenerator.get(); }

    // ---- schema (kvDatabaseSchema.cpp). Object names go to the server as parameters, names
    // marked "upper" upper-cased first; names written into DDL are checked identifiers
    // (SqlIdentifier.h). Database errors of the tests pass through.
    bool TableExists(const std::string& TableName);                        // upper; a relation with columns
    bool FieldExists(const std::string& TableName, const std::string& FieldName);  // upper
    // The name of the exception with this number; empty when there is none.
    std::string GetExceptionName(int ExceptionNo);
    // True when the statement (with its parameters :P0, :P1, ...) gives a row; run in a
    // transaction of its own.
    bool QueryHasRows(const std::string& SQL, const std::vector<platform::TVariant>& params = {});
    bool DomainExists(const std::string& DomainName);              // upper
    bool TriggerExists(const std::string& ATriggerName);           // upper
    bool IndexExists(const std::string& IndexName);                // upper
    bool ProcedureExists(const std::string& ProcName);             // upper
    bool GeneratorExists(const std::string& AGenName);             // upper
    bool ExceptionExists(const std::string& AExceptionName);       // upper
    bool ExtFunctionExists(const std::string& AExtFunctionName);   // as given: case-sensitive
    bool RelactionExists(const std::string& ArelactionName);       // upper; tables and views
    // "CONSTRAINT TABLE" checks the pair, a name without a space the constraint alone; upper.
    bool ConstraintExists(const std::string& ConstraintName);
    // The field exists and is computed; upper.
    bool FieldComputedExists(const std::string& TableName, const std::string& FieldName);
    // Rows of the table (a checked name) under the condition. The condition is program-written
    // SQL, pasted as it stands: never pass user input in it.
    bool RowExists(const std::string& tableName, const std::string& tablewhere);
    // A missing trigger reads as active and not inactive.
    bool TriggerActive(const std::string& aTriggerName);
    bool TriggerInactive(const std::string& aTriggerName);
    std::string GetDefaultCharset();

    // Every user trigger of the table on (aStart) or off, in a transaction of its own: ALTER
    // TRIGGER from on-disk structure 12 (Firebird 3) on, where the system tables are read-only;
    // a direct update of RDB$TRIGGERS below. Returns true.
    bool StartStopTriggers(const std::string& aTableName, bool aStart);
    // Activates an existing index in AEditTrans through ASql (a statement on that
    // transaction); false when the index is missing or a step fails (errors neither shown nor
    // raised).
    bool AktywujIndex(const std::string& AIndexName, TkvTransaction& AEditTrans, TFIBQuery& ASql);
    // Drop the user tables / views / procedures whose names start with the prefix (not empty),
    // in Trans (the default transaction when null); the caller ends the transaction.
    void DropTempTables(const std::string& TableNamePr, TFIBTransaction* Trans = nullptr);
    void DropTempViews(const std::string& ViewNamePr, TFIBTransaction* Trans = nullptr);
    void DropTempProcs(const std::string& ProcNamePr, TFIBTransaction* Trans = nullptr);
    // Runs the statement in a transaction of its own; false when the commit failed (and was
    // handled). Errors of the statement pass through.
    bool ExecSql(const std::string& aSql);
    // Empties the record-lock table BLOKADA.
    void DeleteBlokady();

    // Recomputes the statistics of the index behind a constraint (or of an index named so);
    // errors are logged (level 200), never raised: the result is always true.
    bool SetStatistics(const std::string& ConstraintName, TFIBTransaction* Trans = nullptr);
    // Every user index of the table (its name as stored); errors pass through. Returns true.
    bool SetStatisticsTable(const std::string& ATableName, TFIBTransaction* Trans = nullptr);
    // Every user index whose statistics are 0 / every user index; the first failing index
    // stops the work, rolls back and passes the error on.
    void SetAllZeroStatistics(const TProgressCalbackInfo& AProgressProc = {});
    void SetFirmaStatistics(const TProgressCalbackInfo& AProgressProc = {}, const TReorgTextInfo& AText = {});

    // Whether a user index is deactivated (any non-zero flag).
    bool JestDeaktywowanyIndex();
    // The deactivated indexes, "TABLE - INDEX" positions grouped by table into the report, or
    // "TABLE;INDEX" lines into the list when there is no report.
    void LoadListaDeactiveIndexesToRaport(IRaportTarget* AfShowRaportRtf, platform::TStringList* AStringList);

    // Lazily filled schema flags (kept until the connection closes).
    TNullBoolean IsFieldWersjaPR() const { return fIsFieldWersjaPR; }
    void SetIsFieldWersjaPR(TNullBoolean value) { fIsFieldWersjaPR = value; }
    TNullBoolean IsTablePlatform();
    TNullBoolean IsFieldBLOKADA_ID_FIRMA();
    TNullBoolean IsTableBLOKADA_PING();
    TNullBoolean IsProcedureNieaktywnyIndex();
    TNullBoolean IsTableREJESTROPER();
    TNullBoolean IsFieldFILTRDEF_USER_WYWOLAJ_DLA_MNIE();
    TNullBoolean IsFieldBLOKADA_SESJA();
    TNullBoolean IsFieldUzytkownik_Aktywny();

    // ---- kept for the suite's programs
    bool OdczytanoWersje() const { return fOdczytanoWersje; }
    int NrWersji() const { return fNrWersji; }
    void SetNrWersji(int value) {
        fNrWersji = value;
        fOdczytanoWersje = true;
    }
    int NrSubWersji = 0;
    platform::TDateTime LastArchiw{};
    int VersionNapr = 0;

    // ---- IKVDatabase
    TFIBTransaction* get_DefaultTransaction() override { return DefaultTransaction(); }
    void set_DefaultTransaction(TFIBTransaction* transaction) override { SetDefaultTransaction(transaction); }
    bool get_Connected() override { return Connected(); }
    void set_Connected(bool connected) override { SetConnected(connected); }
    std::string get_DatabaseName() override { return DatabaseName(); }
    void set_DatabaseName(const std::string& name) override { SetDatabaseName(name); }
    std::string get_DatabaseFileName() override { return DatabaseFileName; }
    std::string get_DatabaseFileExt() override { return DatabaseFileExt; }
    std::string get_DatabaseDir() override { return DatabaseDir; }
    bool get_RemoteServer() override { return RemoteSerwer; }
    std::string get_ProtocolName() override;
    std::string get_ServerName() override { return SerwerName; }
    std::string get_ParamsValues(const std::string& aParamName) override { return Params().Values(aParamName); }
    std::string get_ExternalDataSourceString(const std::string& aBase) override;

protected:
    void DoDisconnect(TDisconnectKind kind) override;

private:
    enum SchemaFlag {
        sfTablePlatform,
        sfFieldBLOKADA_ID_FIRMA,
        sfTableBLOKADA_PING,
        sfProcedureNieaktywnyIndex,
        sfTableREJESTROPER,
        sfFieldFILTRDEF_USER_WYWOLAJ_DLA_MNIE,
        sfFieldBLOKADA_SESJA,
        sfFieldUzytkownik_Aktywny,
        sfCount
    };
    TNullBoolean Flag(SchemaFlag flag);
    bool TestFlag(SchemaFlag flag);
    void PresetFlags();
    void Connected_(TFIBDatabase& database);
    void Disconnected(TFIBDatabase& database);
    IPlanPreProcessor& ReadyPreProcessor();
    std::string ReadFirstText(const std::string& sql, const std::vector<platform::TVariant>& params);
    void DropTempObjects(const std::string& prefix, TFIBTransaction* trans, const char* select, const char* drop);
    void RunStatistics(const char* where, bool walkAll, const TProgressCalbackInfo& progress, const TReorgTextInfo& text);

    std::unique_ptr<IPlanPreProcessor> FPlanPreProcessor;
    IkvEventAlerterQuery* fEventAlerterQuery = nullptr;
    TNullBoolean fIsFieldWersjaPR = nbNull;
    bool fOdczytanoWersje = false;
    int fNrWersji = 0;
    TNullBoolean fFlags[sfCount] = {};
    std::unique_ptr<TkvGetGenerator> fGetGenerator;
    // The source of a connection found lost: the work that found the loss may still run in it,
    // so it goes only at the next close or with the connection.
    std::unique_ptr<TkvGetGenerator> fRetiredGenerator;
    std::function<void(TFIBDatabase&)> fOldConnected;
    std::function<void(TFIBDatabase&)> fOldAfterDisconnect;
};

}  // namespace kv
