#include "db/kvDatabase.h"

#include "common/Global.h"
#include "common/GlobalInterface.h"
#include "db/ProgramGroup.h"
#include "db/ServiceAccount.h"
#include "db/SerwerInfo.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/kvGetGenerator.h"
#include "db/kvKonfigDb.h"
#include "platform/core/Application.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/TextCase.h"

namespace kv {

TkvDatabase* DefaultDatabase = nullptr;
TkvDatabase* SecondaryDatabase = nullptr;
TkvTransaction* DefaultTransaction = nullptr;

namespace {

constexpr const char* kPlatformMismatch =
    "Baza danych \"%s\" była uruchamiana na innej platformie serwerowej niż aktualna.\r\r"
    "Platforma serwera: \t%s - %s\rPlatforma bazy: \t%s - %s\r\r"
    "Nie jest możliwe połączenie do bazy danych!";

// Fills the "%s" places of `format` in turn.
std::string FormatS(std::string format, std::initializer_list<std::string> values) {
    std::size_t at = 0;
    for (const std::string& value : values) {
        at = format.find("%s", at);
        if (at == std::string::npos) break;
        format.replace(at, 2, value);
        at += value.size();
    }
    return format;
}

bool ContainsText(const std::string& text, std::string_view part) {
    return platform::UpperCaseAscii(text).find(platform::UpperCaseAscii(std::string(part))) != std::string::npos;
}

bool StartsWithText(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && platform::SameTextAscii(text.substr(0, prefix.size()), prefix);
}

// The transaction parameter lines of a read-committed read-only transaction: the one kind that
// does not edit.
bool IsReadOnlyReadCommitted(const TFIBTransaction& t) {
    const platform::TStringList& lines = t.TRParams();
    return lines.Count() == 4 && lines[0] == "read_committed" && lines[1] == "rec_version" && lines[2] == "nowait" &&
           lines[3] == "read";
}

// A short transaction and statement of the connection's own, committed in every case.
class ShortWork {
public:
    explicit ShortWork(TFIBDatabase& db) {
        transaction_.SetMainDatabase(&db);
        transaction_.SetIsolation(TxIsolation::ReadCommitted);  // sees what others commit meanwhile
        query_.SetTransaction(&transaction_);
        query_.SetDatabase(&db);
        transaction_.StartTransaction();
    }
    ~ShortWork() {
        try {
            query_.Close();
            if (transaction_.Active()) transaction_.Commit();
        } catch (...) {
            // the error that ended the work is the one that goes on
        }
    }
    TFIBQuery& Query() { return query_; }
    TFIBTransaction& Transaction() { return transaction_; }

private:
    TpFIBTransaction transaction_;
    TpFIBQuery query_;
};

// The connection's own generator source; posting asks it for a new row's key.
TkvGetGenerator& SourceOf(TFIBDatabase& db) {
    auto* kv = dynamic_cast<TkvDatabase*>(&db);
    if (kv == nullptr || kv->GetGenerator() == nullptr)
        throw EKvGeneratorError("Brak źródła identyfikatorów: połączenie z bazą danych nie jest otwarte");
    return *kv->GetGenerator();
}

// Posting a row of one of the suite's connections takes its key from that connection's source.
void InstallGeneratorFunctions() {
    TGeneratorFunctions functions;
    functions.NextValue32 = [](TFIBDatabase& db, const std::string& table) { return SourceOf(db).GetIdValue(table); };
    functions.NextValue64 = [](TFIBDatabase& db, const std::string& table) {
        return SourceOf(db).GetIdValue64(table);
    };
    SetGeneratorFunctions(std::move(functions));
}

}  // namespace

// ---- pure rules ------------------------------------------------------------------------------

std::string BuildConnectionString(bool remoteSerwer, std::uint8_t protocolName, const std::string& serwerName,
                                  const std::string& path) {
    if (!remoteSerwer) return path;
    switch (protocolName) {
        case npTCP: return serwerName + ":" + path;
        case npNamedPipes: return "\\\\" + serwerName + "\\" + path;
        case npSPX: return serwerName + "@" + path;
        default: return {};
    }
}

int OldServerClass(const std::string& version, bool servicesDontWork) {
    struct Row {
        const char* services;
        const char* connection;
    };
    static constexpr Row kRows[] = {
        {"1.5.2.", "6.3.2."}, {"1.5.1.", "6.3.1."}, {"1.5.0.", "6.3.0."}, {"6.2.", "6.2."}, {"O6.0.2.", "O6.0.2."},
    };
    for (int i = 0; i < 5; ++i)
        if (ContainsText(version, servicesDontWork ? kRows[i].connection : kRows[i].services)) return i + 1;
    return 0;
}

std::string StationName(const std::vector<std::string>& programParams, const std::string& computerName) {
    for (const std::string& param : programParams)
        if (StartsWithText(param, "/S:")) return param.substr(3);
    return computerName;
}

TFBServerVersion FBServerVersionOfOds(int odsMajor, int odsMinor) {
    if (odsMajor < 11) return fbsvLowerFB2_0;
    if (odsMajor == 11 && odsMinor == 0) return fbsvFB2_0;
    if (odsMajor == 11 && odsMinor == 1) return fbsvFB2_1;
    if (odsMajor == 11 && odsMinor == 2) return fbsvFB2_5;
    if (odsMajor == 12 && odsMinor == 0) return fbsvFB3_0;
    return fbsvFBOther;
}

// ---- life ------------------------------------------------------------------------------------

TkvDatabase::TkvDatabase(platform::TComponent* owner) : TpFIBDatabase(owner) {
    static const bool generatorsInstalled = (InstallGeneratorFunctions(), true);
    static_cast<void>(generatorsInstalled);
    SetSQLDialect(3);
    PresetFlags();
    fOldConnected = OnConnect;
    fOldAfterDisconnect = AfterDisconnect;
    OnConnect = [this](TFIBDatabase& db) { Connected_(db); };
    AfterDisconnect = [this](TFIBDatabase& db) { Disconnected(db); };
}

TkvDatabase::~TkvDatabase() {
    // Closed while this object is whole: the disconnect step and handlers are ours.
    try {
        Close();
    } catch (...) {
        ForceClose();
    }
    OnConnect = nullptr;
    AfterDisconnect = nullptr;
    FPlanPreProcessor.reset();
    fGetGenerator.reset();
    fRetiredGenerator.reset();
    if (DefaultDatabase == this) DefaultDatabase = nullptr;
    if (SecondaryDatabase == this) SecondaryDatabase = nullptr;
}

void TkvDatabase::PresetFlags() {
    const bool preset = ProgramGroupNumber() == -2;
    for (TNullBoolean& flag : fFlags) flag = preset ? nbTrue : nbNull;
    fIsFieldWersjaPR = preset ? nbTrue : nbNull;
    if (preset) fFlags[sfProcedureNieaktywnyIndex] = nbFalse;
    fOdczytanoWersje = preset;
}

void TkvDatabase::Connected_(TFIBDatabase& db) {
    if (fOldConnected) fOldConnected(db);
    fGetGenerator = std::make_unique<TkvGetGenerator>(this, 1);
}

void TkvDatabase::Disconnected(TFIBDatabase& db) {
    if (fOldAfterDisconnect) fOldAfterDisconnect(db);
    fOdczytanoWersje = false;
    for (TNullBoolean& flag : fFlags) flag = nbNull;
    fIsFieldWersjaPR = nbNull;
    fRetiredGenerator = std::move(fGetGenerator);
}

void TkvDatabase::DoDisconnect(TDisconnectKind kind) {
    try {
        if (FPlanPreProcessor && FPlanPreProcessor->IsOpen()) FPlanPreProcessor->Close();
        if (fEventAlerterQuery && fEventAlerterQuery->Registered()) fEventAlerterQuery->SetRegistered(false);
    } catch (...) {
        TpFIBDatabase::DoDisconnect(kind);
        throw;
    }
    TpFIBDatabase::DoDisconnect(kind);
}

// ---- where the database is -------------------------------------------------------------------

void TkvDatabase::LoadFromLbfFile() {
    TLokalizacjaBazyFile settings({}, SettingsExePath.empty() ? platform::ExeName() : SettingsExePath);
    settings.Load();
    RemoteSerwer = settings.RemoteSerwer;
    SerwerName = settings.SerwerName;
    ProtocolName = settings.ProtocolName;
    DatabaseDir = settings.DatabaseDir;
    DatabaseFileExt = settings.DatabaseFileExt;
}

void TkvDatabase::PrepareParams() {
    std::string file = DatabaseFileName;
    if (file.find('.') == std::string::npos) {
        KV_ASSERT(!DatabaseFileExt.empty(), "Nie określono rozszerzenia bazy danych");
        file += DatabaseFileExt;
    }
    SetDatabaseName(BuildConnectionString(RemoteSerwer, ProtocolName, SerwerName, JoinPath(DatabaseDir, file)));
    platform::TStringList lines;
    lines.Add("user_name=" + ServiceAccountUserName());
    lines.Add("password=" + ServiceAccountPassword());
    lines.Add("lc_ctype=" + DefaultLcCtype());
    if (UseMinBuffers) lines.Add("num_buffers=250");
    lines.Add("sql_role_name=rdb$admin");
    SetParams(lines);
}

std::string TkvDatabase::get_ProtocolName() {
    switch (ProtocolName) {
        case npTCP: return "TCPIP";
        case npNamedPipes: return "NetBEUI";
        case npSPX: return "SPX";
        default: return "Local";
    }
}

std::string TkvDatabase::get_ExternalDataSourceString(const std::string& aBase) {
    std::string text = DatabaseDir;
    if (!text.empty() && text.back() != '\\' && text.find('\\') != std::string::npos) text += '\\';
    if (!text.empty() && text.back() != '/' && text.find('/') != std::string::npos) text += '/';
    return text + (aBase.empty() ? DatabaseFileName : aBase) + DatabaseFileExt;
}

bool TkvDatabase::IsRemoteDatabase() const {
    if (!RemoteSerwer) return false;
    const std::string station = StationName(platform::ProgramParams(), platform::ComputerName());
    for (const std::string& local : {station, std::string("localhost"), std::string("127.0.0.1")})
        if (platform::SameTextAscii(SerwerName, local)) return false;
    return true;
}

// ---- versions and platform ---------------------------------------------------------------------

void TkvDatabase::GetSerwerInfoVersionFromDBProperties(std::string& AServerVersion,
                                                       std::string& AServerImplementation, bool& AServicesDontWork) {
    AServicesDontWork = false;
    TSerwerInfoOptions options;
    options.ExePath = SettingsExePath;
    ReadServerVersion(AServerVersion, AServerImplementation, options);
    if (AServerVersion == kServicesUnavailableMarker && AServerImplementation == kServicesUnavailableMarker) {
        AServicesDontWork = true;
        AServerVersion = Version();
        AServerImplementation = "-";
    }
}

bool TkvDatabase::IsServerGreaterThanFB1_5_2() {
    std::string version, implementation;
    bool servicesDontWork = false;
    GetSerwerInfoVersionFromDBProperties(version, implementation, servicesDontWork);
    const int cls = OldServerClass(version, servicesDontWork);
    return cls == 0 || cls == 1;
}

TFBServerVersion TkvDatabase::FBSerwerVersion() { return FBServerVersionOfOds(ODSMajorVersion(), ODSMinorVersion()); }

bool TkvDatabase::IsDatabaseGreaterThanOrEqualToFB2() { return ODSMajorVersion() > 10; }

bool TkvDatabase::IsDatabaseGreaterThanOrEqualToFB2_1() {
    const int major = ODSMajorVersion();
    return major > 11 || (major == 11 && ODSMinorVersion() > 0);
}

bool TkvDatabase::IsDatabaseGreaterThanOrEqualToFB2_5() {
    const int major = ODSMajorVersion();
    return major > 11 || (major == 11 && ODSMinorVersion() > 1);
}

bool TkvDatabase::IsDatabaseGreaterThanOrEqualToFB3_0() { return ODSMajorVersion() > 11; }

TIBSerwerPlatform TkvDatabase::GetSerwerPlatform() {
    const std::string version = Version();
    if (StartsWithText(version, "WI")) return spWin;
    if (StartsWithText(version, "LI")) return spLinux;
    return spOther;
}

void TkvDatabase::GetPlatformaBazy(std::string& ServerVersion, std::string& ServerImplementation,
                                   bool ANotChangePlatformaBazy) {
    ServerVersion.clear();
    ServerImplementation.clear();
    if (IsTablePlatform() != nbTrue) return;
    ShortWork work(*this);
    TFIBQuery& q = work.Query();
    q.SelectSQL().Add("SELECT * FROM PLATFORMA");
    q.SelectSQL().Add("ORDER BY ZAPISANO");
    q.Open();
    if (q.IsEmpty() && !ANotChangePlatformaBazy) {
        SetSerwerToDatabasePlatform();
        q.Close();
        q.Open();
    }
    if (!q.IsEmpty() && q.FBN("SERVERVERSION").AsString() == kServicesUnavailableMarker) {
        std::string version, implementation;
        bool servicesDontWork = false;
        GetSerwerInfoVersionFromDBProperties(version, implementation, servicesDontWork);
        if (!servicesDontWork && !ANotChangePlatformaBazy) {
            SetSerwerToDatabasePlatform();
            q.Close();
            q.Open();
        }
    }
    if (q.IsEmpty()) return;
    ServerVersion = q.FBN("SERVERVERSION").AsString();
    ServerImplementation = q.FBN("SERVERIMPLEMENTATION").AsString();
}

void TkvDatabase::SetSerwerToDatabasePlatform() {
    if (IsTablePlatform() != nbTrue) return;
    std::string version, implementation;
    bool servicesDontWork = false;
    GetSerwerInfoVersionFromDBProperties(version, implementation, servicesDontWork);
    TpFIBTransaction transaction;
    transaction.SetMainDatabase(this);
    TpFIBQuery q;
    q.SetTransaction(&transaction);
    q.SetDatabase(this);
    try {
        transaction.StartTransaction();
        q.SelectSQL().Add("DELETE FROM PLATFORMA");
        q.ExecQuery();
        q.SelectSQL().Clear();
        // The texts go as parameters: whatever they hold is stored as it is.
        q.SelectSQL().Add("INSERT INTO PLATFORMA(SERVERVERSION, SERVERIMPLEMENTATION) VALUES (:V, :I)");
        q.ParamByName("V").SetAsString(version);
        q.ParamByName("I").SetAsString(implementation);
        q.ExecQuery();
        transaction.Commit();
    } catch (...) {
        try {
            transaction.Rollback();
        } catch (...) {
        }
        throw;
    }
}

bool TkvDatabase::CheckSerwerToDatabasePlatform() {
    if (IsTablePlatform() != nbTrue) return true;
    std::string storedVersion, storedImplementation;
    GetPlatformaBazy(storedVersion, storedImplementation, false);
    std::string version, implementation;
    bool servicesDontWork = false;
    GetSerwerInfoVersionFromDBProperties(version, implementation, servicesDontWork);
    if (storedVersion == kServicesUnavailableMarker && storedImplementation == kServicesUnavailableMarker &&
        servicesDontWork)
        return true;
    if (version == storedVersion && implementation == storedImplementation) return true;
    const std::string text =
        FormatS(kPlatformMismatch, {DatabaseFileName, version, implementation, storedVersion, storedImplementation});
    if (InfoError == ieException) throw platform::Exception(text);
    ShowErrorMsg(text);
    return false;
}

// ---- database settings -----------------------------------------------------------------------

void TkvDatabase::SetForcedWrites(bool AForcedWrites) {
    TkvConfigDb config(SettingsExePath);
    config.NazwaBazy = DatabaseFileName;
    config.KvSetForcedWrites(AForcedWrites);
}

void TkvDatabase::SetSweepInterwal(int ASweepInterwal) {
    TkvConfigDb config(SettingsExePath);
    config.NazwaBazy = DatabaseFileName;
    config.KvSetSweepInterval(ASweepInterwal);
}

void TkvDatabase::SetOnLine(bool AOnline) {
    TkvConfigDb config(SettingsExePath);
    config.NazwaBazy = DatabaseFileName;
    if (AOnline)
        config.KvBringDatabaseOnline();
    else
        config.KvShutdownDatabase(0);
}

// ---- diagnostics -----------------------------------------------------------------------------

int TkvDatabase::GetActiveTransEditCount() const {
    int count = 0;
    for (int i = 0; i < TransactionCount(); ++i) {
        const TFIBTransaction* t = Transactions(i);
        if (t != nullptr && t->Active() && !IsReadOnlyReadCommitted(*t)) ++count;
    }
    return count;
}

void TkvDatabase::WriteSqlObjectState(const std::string& AFileName, bool AOnlyActive) const {
    platform::TStringList list;
    for (int i = 0; i < TransactionCount(); ++i) {
        const TFIBTransaction* t = Transactions(i);
        std::string text;
        if (t == nullptr) {
            text = "nil";
        } else {
            if (AOnlyActive && !t->Active()) continue;
            text = t->Name() + " - " + t->ClassName();
            if (const platform::TComponent* owner = t->Owner())
                text += " -> " + owner->ClassName() + " - " + owner->Name();
            text += "\r\n" + t->TRParams().Text();
        }
        list.Add("");
        list.Add("--------------------");
        list.Add(text);
    }
    list.SaveToFile(AFileName);
}

// ---- plan pre-processor and event alerter ----------------------------------------------------

IPlanPreProcessor& TkvDatabase::ReadyPreProcessor() {
    TFIBTransaction* transaction = DefaultTransaction();
    KV_ASSERT(transaction != nullptr, "Transaction not assigned");
    KV_ASSERT(transaction->Active(), "Transaction not active");
    if (!FPlanPreProcessor) FPlanPreProcessor = MakePlanPreProcessor(*this, *transaction);
    if (!FPlanPreProcessor->IsOpen()) FPlanPreProcessor->Open();
    return *FPlanPreProcessor;
}

std::string TkvDatabase::PreProcPlan(const std::string& Plan) {
    if (Plan.empty()) return {};
    return ReadyPreProcessor().ProcessPlan(Plan);
}

void TkvDatabase::RefreshPreProcInfo() {
    if (FPlanPreProcessor && !FPlanPreProcessor->IsOpen()) return;
    if (FPlanPreProcessor) FPlanPreProcessor->Close();
    ReadyPreProcessor();
}

void TkvDatabase::SetEventAlerterQuery(IkvEventAlerterQuery* aEvent) {
    fEventAlerterQuery = aEvent;
    if (aEvent == nullptr) return;
    aEvent->SetRegistered(true);
    aEvent->CloseAllQuery();
}

// ---- schema ----------------------------------------------------------------------------------

std::string TkvDatabase::ReadFirstText(const std::string& sql, const std::vector<platform::TVariant>& params) {
    ShortWork work(*this);
    TFIBQuery& q = work.Query();
    q.SelectSQL().Add(sql);
    for (std::size_t i = 0; i < params.size(); ++i) q.ParamByName("P" + std::to_string(i)).SetValue(params[i]);
    q.Open();
    if (q.IsEmpty()) return {};
    return platform::Trim(q.Fields()[0]->AsString());
}

bool TkvDatabase::TableExists(const std::string& TableName) {
    return !ReadFirstText("select first 1 rdb$relation_name from rdb$relation_fields WHERE rdb$relation_name = :P0",
                          {platform::TVariant(platform::AnsiUpperCase(TableName))})
                .empty();
}

bool TkvDatabase::FieldExists(const std::string& TableName, const std::string& FieldName) {
    return !ReadFirstText("select first 1 rdb$field_name from rdb$relation_fields "
                          "WHERE (rdb$relation_name = :P0) and (rdb$field_name = :P1)",
                          {platform::TVariant(platform::AnsiUpperCase(TableName)), platform::TVariant(platform::AnsiUpperCase(FieldName))})
                .empty();
}

std::string TkvDatabase::GetExceptionName(int ExceptionNo) {
    return ReadFirstText("SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NUMBER = :P0",
                         {platform::TVariant(static_cast<std::int32_t>(ExceptionNo))});
}

bool TkvDatabase::TestFlag(SchemaFlag flag) {
    switch (flag) {
        case sfTablePlatform: return TableExists("PLATFORMA");
        case sfFieldBLOKADA_ID_FIRMA: return FieldExists("BLOKADA", "ID_FIRMA");
        case sfTableBLOKADA_PING: return TableExists("BLOKADA_PING");
        case sfProcedureNieaktywnyIndex: return TableExists("GET_NIEAKTYWNEINDEKSY");
        case sfTableREJESTROPER: return TableExists("REJESTROPER");
        case sfFieldFILTRDEF_USER_WYWOLAJ_DLA_MNIE:
            return FieldExists("FILTRDEF_USER", "WYWOLAJ_DLA_MNIE") && FieldExists("FILTRDEF_USER", "LP");
        case sfFieldBLOKADA_SESJA: return FieldExists("BLOKADA", "SESJA");
        case sfFieldUzytkownik_Aktywny: return FieldExists("UZYTKOWNIK", "AKTYWNY");
        case sfCount: break;
    }
    return false;
}

TNullBoolean TkvDatabase::Flag(SchemaFlag flag) {
    if (fFlags[flag] == nbNull) fFlags[flag] = TestFlag(flag) ? nbTrue : nbFalse;
    return fFlags[flag];
}

TNullBoolean TkvDatabase::IsTablePlatform() { return Flag(sfTablePlatform); }
TNullBoolean TkvDatabase::IsFieldBLOKADA_ID_FIRMA() { return Flag(sfFieldBLOKADA_ID_FIRMA); }
TNullBoolean TkvDatabase::IsTableBLOKADA_PING() { return Flag(sfTableBLOKADA_PING); }
TNullBoolean TkvDatabase::IsProcedureNieaktywnyIndex() { return Flag(sfProcedureNieaktywnyIndex); }
TNullBoolean TkvDatabase::IsTableREJESTROPER() { return Flag(sfTableREJESTROPER); }
TNullBoolean TkvDatabase::IsFieldFILTRDEF_USER_WYWOLAJ_DLA_MNIE() { return Flag(sfFieldFILTRDEF_USER_WYWOLAJ_DLA_MNIE); }
TNullBoolean TkvDatabase::IsFieldBLOKADA_SESJA() { return Flag(sfFieldBLOKADA_SESJA); }
TNullBoolean TkvDatabase::IsFieldUzytkownik_Aktywny() { return Flag(sfFieldUzytkownik_Aktywny); }

}  // namespace kv
