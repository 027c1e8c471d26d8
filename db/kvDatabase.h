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
// it and must be unregistered (SetEventAlerterQuery(nullptr)) before it is freed.

#include <cstdint>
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

enum TNullBoolean { nbNull, nbFalse, nbTrue };
enum TInfoAboutErrors { ieToScreen, ieException };
enum TIBSerwerPlatform { spOther, spWin, spLinux };
enum TFBServerVersion { fbsvLowerFB2_0, fbsvFB2_0, fbsvFB2_1, fbsvFB2_5, fbsvFB3_0, fbsvFBOther };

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
    void SetEventAlerterQuery(IkvEventAlerterQuery* aEvent);
    IkvEventAlerterQuery* EventAlerterQuery() const { return fEventAlerterQuery; }

    // ---- the generator source of this connection (while connected)
    TkvGetGenerator* GetGenerator() const { return fGetGenerator.get(); }

    // ---- schema
    bool TableExists(const std::string& TableName);
    bool FieldExists(const std::string& TableName, const std::string& FieldName);
    // The name of the exception with this number; empty when there is none.
    std::string GetExceptionName(int ExceptionNo);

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
