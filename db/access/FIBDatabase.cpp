#include "db/access/FIBDatabase.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "common/GlobalInterface.h"
#include "db/access/FIBTransaction.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/core/TextCase.h"
#include "platform/core/Win1250.h"
#include "platform/firebird/Blob.h"
#include "platform/firebird/ParamBlocks.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

namespace kv {
namespace {

// ---- the connection manager ----------------------------------------------------------------

std::mutex managerLock;
std::vector<TFIBDatabase*>& Connections() {
    static std::vector<TFIBDatabase*> list;
    return list;
}

void Register(TFIBDatabase* db) {
    std::lock_guard guard(managerLock);
    Connections().push_back(db);
}

void Unregister(TFIBDatabase* db) {
    std::lock_guard guard(managerLock);
    auto& list = Connections();
    list.erase(std::remove(list.begin(), list.end(), db), list.end());
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "USER 'SYSDBA'" -> "SYSDBA": the key word removed, blanks and quotes stripped.
std::string ClauseValue(const std::string& line, std::size_t keyEnd) {
    std::string value = platform::Trim(std::string_view(line).substr(keyEnd));
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// Every attach of the process gets its own number (see ConnectionSerial).
std::uint64_t NextAttachSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

const std::string kYes = "Yes";
const std::string kNo = "No";

}  // namespace

int FIBDatabaseCount() {
    std::lock_guard guard(managerLock);
    return static_cast<int>(Connections().size());
}

TFIBDatabase* FIBDatabaseAt(int index) {
    std::lock_guard guard(managerLock);
    const auto& list = Connections();
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

int IndexOfFIBDatabase(const TFIBDatabase* database) {
    std::lock_guard guard(managerLock);
    const auto& list = Connections();
    const auto it = std::find(list.begin(), list.end(), database);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TFIBDatabase* FindFIBDatabase(std::string_view name) {
    std::lock_guard guard(managerLock);
    for (TFIBDatabase* db : Connections())
        if (platform::AnsiSameText(db->Name(), name)) return db;
    return nullptr;
}

std::array<int, 4> ParseServerVersion(std::string_view text) {
    std::array<int, 4> numbers{-1, -1, -1, -1};
    std::size_t next = 0;
    long long run = 0;
    for (std::size_t i = 4; i < text.size() && next < numbers.size(); ++i) {
        if (IsDigit(text[i])) {
            run = std::min<long long>(run * 10 + (text[i] - '0'), INT32_MAX);
            continue;
        }
        numbers[next++] = static_cast<int>(run);
        run = 0;
    }
    return numbers;
}

// ---- life ------------------------------------------------------------------------------------

TFIBDatabase::TFIBDatabase(platform::TComponent* owner) : TComponent(owner) {
    FDGeneratorList.CaseSensitive = false;
    // The suite's connection defaults.
    params_.SetValue("DriverID", DriverName());
    params_.SetValue("CharacterSet", "WIN1250");
    params_.SetValue("PageSize", "8192");
    dbParams_.OnChange = [this] { CopyDBParams(); };
    Register(this);
}

TFIBDatabase::~TFIBDatabase() {
    try {
        Disconnect(TDisconnectKind::Normal);
    } catch (...) {
        // A destructor reports nothing; the handles are gone all the same.
    }
    for (TFIBTransaction* t : std::vector<TFIBTransaction*>(FTransactions)) t->database_ = nullptr;
    FTransactions.clear();
    Unregister(this);
}

void TFIBDatabase::Notification(platform::TComponent* component, platform::TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != platform::TOperation::opRemove) return;
    if (component == FDefaultTransaction) FDefaultTransaction = nullptr;
}

// ---- parameters ------------------------------------------------------------------------------

int TFIBDatabase::SQLDialect() const {
    std::int32_t dialect = 0;
    if (!platform::TryStrToInt(params_.Values("SQLDialect"), dialect)) return 1;
    return dialect;
}

// Params follows DBParams: its lines are copied, and a name that came from there before and is
// gone now leaves Params too (the connection's own defaults are not DBParams' to remove).
void TFIBDatabase::CopyDBParams() {
    std::vector<std::string> names;
    for (int i = 0; i < dbParams_.Count(); ++i) {
        const std::string name = dbParams_.Names(i);
        if (name.empty()) continue;
        params_.SetValue(name, dbParams_.ValueFromIndex(i));
        names.push_back(name);
    }
    for (const std::string& old : copiedNames_) {
        const bool kept = std::any_of(names.begin(), names.end(),
                                      [&](const std::string& name) { return platform::SameTextAscii(name, old); });
        if (kept) continue;
        const int index = params_.IndexOfName(old);
        if (index >= 0) params_.Delete(index);
    }
    copiedNames_ = std::move(names);
}

std::string TFIBDatabase::GetDBParamByDPB(int index) const {
    if (index < 1 || index > platform::fb::kDpbNameCount)
        throw EFIBClientError(TFIBClientErrorKind::DpbIndex, {std::to_string(index)}, this);
    const std::string_view name = platform::fb::DpbNames()[static_cast<std::size_t>(index)].name;
    for (int i = 0; i < dbParams_.Count(); ++i) {
        const std::string& line = dbParams_[i];
        if (line.size() >= name.size() && platform::SameTextAscii(std::string_view(line).substr(0, name.size()), name)) {
            const auto eq = line.find('=');
            return eq == std::string::npos ? std::string() : line.substr(eq + 1);
        }
    }
    return {};
}

void TFIBDatabase::SetDBParamByDPB(int index, std::string_view value) {
    if (index < 1 || index > platform::fb::kDpbNameCount)
        throw EFIBClientError(TFIBClientErrorKind::DpbIndex, {std::to_string(index)}, this);
    const std::string name(platform::fb::DpbNames()[static_cast<std::size_t>(index)].name);
    for (int i = 0; i < dbParams_.Count(); ++i) {
        const std::string& line = dbParams_[i];
        if (line.size() >= name.size() && platform::SameTextAscii(std::string_view(line).substr(0, name.size()), name)) {
            if (value.empty())
                dbParams_.Delete(i);
            else
                dbParams_.SetStrings(i, name + "=" + std::string(value));
            return;
        }
    }
    if (!value.empty()) dbParams_.Add(name + "=" + std::string(value));
}

std::string TFIBDatabase::ConnectionString() const {
    const std::string database = params_.Values("DATABASE");
    const std::string server = params_.Values("Server");
    if (server.empty()) return database;
    const std::string port = params_.Values("Port");
    return server + (port.empty() ? "" : "/" + port) + ":" + database;
}

// The DPB: every parameter that is a DPB name, then the platform's own names translated.
std::string TFIBDatabase::BuildConnectDpb(bool creating) const {
    platform::TStringList lines;
    for (int i = 0; i < params_.Count(); ++i) {
        const std::string name = params_.Names(i);
        if (name.empty() || platform::fb::DpbIndexOf(name) < 0) continue;
        if (!creating && platform::SameTextAscii(name, "page_size")) continue;
        lines.Add(name + "=" + params_.ValueFromIndex(i));
    }
    auto addUnlessGiven = [&](const char* dpbName, const std::string& value) {
        if (value.empty()) return;
        for (int i = 0; i < lines.Count(); ++i)
            if (platform::fb::DpbIndexOf(lines.Names(i)) == platform::fb::DpbIndexOf(dpbName)) return;
        lines.Add(std::string(dpbName) + "=" + value);
    };
    addUnlessGiven("lc_ctype", params_.Values("CharacterSet"));
    addUnlessGiven("sql_role_name", params_.Values("rolename"));
    std::int32_t dialect = 0;
    addUnlessGiven("sql_dialect", platform::TryStrToInt(params_.Values("SQLDialect"), dialect) ? std::to_string(dialect) : "3");
    if (creating) addUnlessGiven("page_size", params_.Values("PageSize"));
    return platform::fb::BuildDpb(lines);
}

// ---- connecting ------------------------------------------------------------------------------

void TFIBDatabase::SetConnected(bool connected) {
    // No window messages to let through here: the layer has no message loop of its own.
    if (connected == Connected()) return;
    if (connected)
        Connect();
    else
        Disconnect(TDisconnectKind::Normal);
}

void TFIBDatabase::Connect() {
    const bool creating = platform::SameTextAscii(params_.Values("CreateDatabase"), kYes);
    const std::string database = ConnectionString();
    std::string dpb;
    try {
        dpb = BuildConnectDpb(creating);
        attachment_ = creating ? platform::fb::Attachment::Create(database, dpb)
                               : platform::fb::Attachment::Attach(database, dpb);
    } catch (...) {
        RethrowAsFIBError(this);
    }
    attachedTo_ = database;
    attachDpb_ = creating ? BuildConnectDpb(false) : dpb;
    serial_ = NextAttachSerial();
    try {
        if (FServerMajorVersion == -1) {
            const auto numbers = ParseServerVersion(Version());
            FServerMajorVersion = numbers[0];
            FServerMinorVersion = numbers[1];
            FServerRelease = numbers[2];
            FServerBuild = numbers[3];
        }
        ReadGenerators();
    } catch (...) {
        Disconnect(TDisconnectKind::Force);
        throw;
    }
    if (OnConnect) OnConnect(*this);
    TellFollowersCame(false);
}

void TFIBDatabase::Disconnect(TDisconnectKind kind) {
    if (!attachment_.Connected()) return;
    try {
        DoDisconnect(kind);
    } catch (...) {
        // The connection is closed all the same: its followers hear of it, the error goes on.
        try {
            if (AfterDisconnect) AfterDisconnect(*this);
        } catch (...) {
        }
        throw;
    }
    if (AfterDisconnect) AfterDisconnect(*this);
}

void TFIBDatabase::DoDisconnect(TDisconnectKind kind) {
    if (!attachment_.Connected()) return;
    // A lost connection's link is cut first: a server that killed the attachment may keep its
    // link open and never answer, and everything below ends handles of that attachment.
    if (kind == TDisconnectKind::Lost) attachment_.Sever();
    TellFollowersGoing();
    if (kind == TDisconnectKind::Lost) {
        DropTransactions();
        attachment_ = platform::fb::Attachment();
        return;
    }
    const bool force = kind == TDisconnectKind::Force;
    const bool dropping = !force && platform::SameTextAscii(params_.Values("DropDatabase"), kYes);
    if (force)
        DropTransactions();
    else
        for (TFIBTransaction* t : std::vector<TFIBTransaction*>(FTransactions)) t->EndOnDisconnect();
    platform::fb::Attachment closing = std::move(attachment_);
    attachment_ = platform::fb::Attachment();
    if (force) return;  // the destructor of `closing` detaches without raising
    try {
        if (dropping)
            closing.Drop();
        else
            closing.Detach();
    } catch (...) {
        RethrowAsFIBError(this);
    }
}

void TFIBDatabase::ForceClose() { Disconnect(TDisconnectKind::Force); }

// CREATE DATABASE style lines in DBParams (USER 'name', PASSWORD 'secret', ROLE 'role') become the
// connection's own parameters; the role only counts when a database is created.
void TFIBDatabase::CopyClauseCredentials(bool withRole) {
    for (const std::string& line : dbParams_) {
        const std::string upper = platform::UpperCaseAscii(line);
        if (auto p = upper.find("USER "); p != std::string::npos)
            params_.SetValue("user_name", ClauseValue(line, p + 5));
        if (auto p = upper.find("PASSWORD "); p != std::string::npos)
            params_.SetValue("password", ClauseValue(line, p + 9));
        if (auto p = upper.find("ROLE "); withRole && p != std::string::npos)
            params_.SetValue("rolename", ClauseValue(line, p + 5));
    }
}

void TFIBDatabase::CreateDataBase() {
    params_.SetValue("CreateDatabase", kYes);
    try {
        CopyClauseCredentials(true);
        SetConnected(true);
        SetConnected(false);
    } catch (...) {
        params_.SetValue("CreateDatabase", kNo);
        throw;
    }
    params_.SetValue("CreateDatabase", kNo);
}

void TFIBDatabase::DropDatabase() {
    params_.SetValue("DropDatabase", kYes);
    try {
        CopyClauseCredentials(false);
        if (Connected()) SetConnected(false);  // an open connection drops on its way out
        else {
            SetConnected(true);
            SetConnected(false);
        }
    } catch (...) {
        params_.SetValue("DropDatabase", kNo);
        throw;
    }
    params_.SetValue("DropDatabase", kNo);
}

platform::fb::Attachment& TFIBDatabase::Attachment() {
    if (!attachment_.Connected()) throw EFIBClientError(TFIBClientErrorKind::NotConnected, {}, this);
    return attachment_;
}

// ---- information -----------------------------------------------------------------------------

platform::fb::DatabaseInfo TFIBDatabase::InfoOrEmpty() {
    if (!Connected()) return {};
    return Run([this] { return attachment_.Info(); }, this);
}

std::string TFIBDatabase::Version() {
    // The server's own version (isc_info_firebird_version); the InterBase-compatible item
    // says 6.3 for every Firebird.
    const platform::fb::DatabaseInfo info = InfoOrEmpty();
    std::string text;
    for (const std::string& line : info.firebirdVersionLines.empty() ? info.versionLines : info.firebirdVersionLines)
        text += line;
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }), text.end());
    return text;
}

int TFIBDatabase::ODSMajorVersion() { return Connected() ? InfoOrEmpty().odsMajor : -1; }
int TFIBDatabase::ODSMinorVersion() { return Connected() ? InfoOrEmpty().odsMinor : -1; }
int TFIBDatabase::SweepInterval() { return Connected() ? InfoOrEmpty().sweepInterval : 0; }
int TFIBDatabase::ForcedWrites() { return Connected() && InfoOrEmpty().forcedWrites ? 1 : 0; }

// One value: the generators' names as a comma list in a text BLOB (NULL when there are none).
// Read on a temporary read-only transaction that is rolled back whatever happens.
void TFIBDatabase::ReadGenerators() {
    FDGeneratorList.Clear();
    platform::TStringList tpbLines;
    tpbLines.SetText("read\nread_committed\nrec_version\nnowait");
    const std::string tpb = platform::fb::BuildTpb(tpbLines);
    const std::string names = Run([&] {
        platform::fb::Transaction tr = platform::fb::Transaction::Start(attachment_, tpb);
        platform::fb::Statement st = platform::fb::Statement::Prepare(
            attachment_, tr,
            "SELECT list(Trim(RDB$GENERATOR_NAME)) FROM RDB$GENERATORS A WHERE RDB$SYSTEM_FLAG=0");
        platform::fb::Cursor cursor = st.Open(tr);
        std::string value;
        if (cursor.FetchNext() && !cursor.Row().IsNull(0))
            value = platform::fb::Blob::ReadValue(attachment_, tr, cursor.Row().GetBlobId(0),
                                                  platform::fb::BlobTextOf(cursor.Row().Col(0)));
        cursor.Close();
        tr.Rollback();
        return value;
    }, this);
    if (!names.empty()) FDGeneratorList.SetDelimitedText(names, ',');
}

// ---- transactions ----------------------------------------------------------------------------

void TFIBDatabase::SetDefaultTransaction(TFIBTransaction* transaction) {
    if (FDefaultTransaction != nullptr) RemoveFreeNotification(FDefaultTransaction);
    FDefaultTransaction = transaction;
    if (transaction == nullptr) return;
    FreeNotification(transaction);
    if (transaction->MainDatabase() == nullptr) transaction->SetMainDatabase(this);
}

TFIBTransaction* TFIBDatabase::Transactions(int index) const {
    if (index < 0 || index >= TransactionCount()) throw platform::EListError::OutOfBounds(index);
    return FTransactions[static_cast<std::size_t>(index)];
}

void TFIBDatabase::AddTransaction(TFIBTransaction* transaction) {
    if (std::find(FTransactions.begin(), FTransactions.end(), transaction) == FTransactions.end())
        FTransactions.push_back(transaction);
}

void TFIBDatabase::RemoveTransaction(TFIBTransaction* transaction) {
    FTransactions.erase(std::remove(FTransactions.begin(), FTransactions.end(), transaction), FTransactions.end());
    if (FDefaultTransaction == transaction) {
        RemoveFreeNotification(FDefaultTransaction);
        FDefaultTransaction = nullptr;
    }
}

bool TFIBDatabase::AnyTransactionActive() const {
    return std::any_of(FTransactions.begin(), FTransactions.end(), [](const TFIBTransaction* t) { return t->Active(); });
}

void TFIBDatabase::DropTransactions() {
    for (TFIBTransaction* t : std::vector<TFIBTransaction*>(FTransactions)) t->Abandon();
}

// ---- reconnection ----------------------------------------------------------------------------

void TFIBDatabase::Recover(const platform::fb::FbError& lost, const platform::TComponent* raiser,
                           std::string_view sqlText) {
    const bool workLost = AnyTransactionActive();
    LogMsg("TFIBDatabase: utracono połączenie z " + attachedTo_ + " (" + std::to_string(lost.ErrorCode()) +
               "), ponowne łączenie",
           100);
    Disconnect(TDisconnectKind::Lost);
    try {
        attachment_ = platform::fb::Attachment::Attach(attachedTo_, attachDpb_);
        serial_ = NextAttachSerial();
        if (OnConnect) OnConnect(*this);
        TellFollowersCame(true);
    } catch (const platform::fb::FbError& e) {
        LogMsg(std::string("TFIBDatabase: ponowne łączenie nieudane: ") + e.what(), 100);
        // The server cannot be reached now: the error carries the re-attach's network error (a
        // broken network connection), which tells more than the loss that led to it.
        EFIBInterBaseError error(e.IsConnectionLost() ? e : lost, raiser);
        error.SetSQLText(std::string(sqlText));
        throw error;
    } catch (const std::exception& e) {
        LogMsg(std::string("TFIBDatabase: ponowne łączenie nieudane: ") + e.what(), 100);
        EFIBInterBaseError error(lost, raiser);
        error.SetSQLText(std::string(sqlText));
        throw error;
    }
    if (workLost) {
        EFIBInterBaseError error(lost, raiser);
        error.SetSQLText(std::string(sqlText));
        throw error;
    }
}

// ---- followers of the attachment -------------------------------------------------------------

void TFIBDatabase::AddAttachmentFollower(IFIBAttachmentFollower* follower) {
    if (follower != nullptr && std::find(followers_.begin(), followers_.end(), follower) == followers_.end())
        followers_.push_back(follower);
}

void TFIBDatabase::RemoveAttachmentFollower(IFIBAttachmentFollower* follower) {
    followers_.erase(std::remove(followers_.begin(), followers_.end(), follower), followers_.end());
}

void TFIBDatabase::CheckConnected() {
    if (!Connected()) return;
    Run([this] { attachment_.Ping(); }, this);
}

void TFIBDatabase::TellFollowersGoing() {
    for (IFIBAttachmentFollower* f : std::vector<IFIBAttachmentFollower*>(followers_)) {
        try {
            f->AttachmentGoing(*this);
        } catch (const std::exception& e) {
            LogMsg(std::string("[LV200] TFIBDatabase: ") + e.what(), 200);
        }
    }
}

void TFIBDatabase::TellFollowersCame(bool reattached) {
    for (IFIBAttachmentFollower* f : std::vector<IFIBAttachmentFollower*>(followers_)) {
        try {
            f->AttachmentCame(*this, reattached);
        } catch (const std::exception& e) {
            LogMsg(std::string("[LV200] TFIBDatabase: ") + e.what(), 200);
        }
    }
}

}  // namespace kv
