#pragma once
// The connection of the access layer: TFIBDatabase and its published twin TpFIBDatabase.
//
// The platform connection is our own: a parameter list (Params: "DATABASE", "CharacterSet",
// "PageSize", "SQLDialect", "CreateDatabase", "DropDatabase", "user_name", "password", ...)
// that an attach turns into a DPB, and one attachment of the Firebird binding. The suite's
// connection defaults are fixed here: WIN1250 on the wire (UTF-8 inside), rows fetched on
// demand without BLOB contents, and automatic reconnection (Run).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/access/FIBError.h"
#include "db/access/NotifyingStringList.h"
#include "platform/core/StringList.h"
#include "platform/dataset/Component.h"
#include "platform/firebird/Attachment.h"
#include "platform/firebird/FbError.h"

namespace kv {

class TFIBTransaction;

// Server version numbers from a version text: from its fifth character on, each run of
// digits that a non-digit ends goes into major, minor, release and build in turn (an empty
// run counts 0); a run the text's end cuts off is not stored. Unfilled numbers stay -1.
[[nodiscard]] std::array<int, 4> ParseServerVersion(std::string_view versionText);

class TFIBDatabase : public platform::TComponent {
public:
    PLATFORM_COMPONENT_CLASS(TFIBDatabase, platform::TComponent)

    explicit TFIBDatabase(platform::TComponent* owner = nullptr);
    // Closes the connection (open transactions are ended by their disconnect action) and
    // leaves the connection manager.
    ~TFIBDatabase() override;

    // ---- the platform connection's parameters
    platform::TStringList& Params() { return params_; }
    const platform::TStringList& Params() const { return params_; }
    static constexpr const char* DriverName() { return "FB"; }
    std::string DBName() const { return params_.Values("DATABASE"); }
    void SetDBName(std::string_view name) { params_.SetValue("DATABASE", name); }
    std::string DatabaseName() const { return DBName(); }
    void SetDatabaseName(std::string_view name) { SetDBName(name); }
    // The parameter "SQLDialect"; 1 when absent or not a number.
    int SQLDialect() const;
    void SetSQLDialect(int dialect) { params_.SetValue("SQLDialect", std::to_string(dialect)); }

    // FIBPlus-style connection parameters (DPB names, name=value a line); every change copies
    // each name=value line into Params.
    TNotifyingStringList& DBParams() { return dbParams_; }
    const TNotifyingStringList& DBParams() const { return dbParams_; }
    // The DPB name with index 1..83 (the client interface's order), looked up in DBParams by
    // prefix: get gives the text after "=" (empty when absent); set replaces the line, adds
    // one when missing, deletes it for an empty value. EFIBClientError outside 1..83.
    std::string GetDBParamByDPB(int index) const;
    void SetDBParamByDPB(int index, std::string_view value);

    // ---- connecting
    bool Connected() const { return attachment_.Connected(); }
    // Opening parses the version (once), refreshes the generator list and raises OnConnect;
    // closing ends the open transactions (TimeoutAction) and detaches.
    void SetConnected(bool connected);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }
    // Closes whatever the server answers, raising nothing: open transactions are dropped
    // (rolled back when the server still listens).
    void ForceClose();
    // Create (drop) the database named by DBName with the USER/PASSWORD(/ROLE) lines of
    // DBParams: connect and disconnect once; the parameter goes back to "No" in every case.
    void CreateDataBase();
    void DropDatabase();

    // ---- what the server says
    // The server's version lines (isc_info_firebird_version) joined, without line feeds and
    // carriage returns; empty when closed.
    std::string Version();
    int ServerMajorVersion() const { return FServerMajorVersion; }
    int ServerMinorVersion() const { return FServerMinorVersion; }
    int ServerRelease() const { return FServerRelease; }
    int ServerBuild() const { return FServerBuild; }
    // Asked from the server on each call; -1, -1, 0, 0 when not connected.
    int ODSMajorVersion();
    int ODSMinorVersion();
    int SweepInterval();
    int ForcedWrites();
    // The user generators, case-insensitive; refreshed on every connect.
    const platform::TStringList& GeneratorList() const { return FDGeneratorList; }

    // ---- transactions
    TFIBTransaction* DefaultTransaction() const { return FDefaultTransaction; }
    // Stores it and attaches it to this connection when it has none yet.
    void SetDefaultTransaction(TFIBTransaction* transaction);
    int TransactionCount() const { return static_cast<int>(FTransactions.size()); }
    TFIBTransaction* Transactions(int index) const;  // EListError when out of range

    // ---- stored only
    bool UseLoginPrompt() const { return FLoginPrompt; }
    void SetUseLoginPrompt(bool prompt) { FLoginPrompt = prompt; }
    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int timeOut) { FTimeOut = timeOut; }

    // After a successful connect, once the version and generator list are read (also after
    // a lost connection has been attached again).
    std::function<void(TFIBDatabase&)> OnConnect;
    // After every close: Close, ForceClose, the destructor and a lost connection (before it is
    // attached again). Raised also when the close itself failed.
    std::function<void(TFIBDatabase&)> AfterDisconnect;

    // ---- for the layer's transactions and queries
    // The live attachment; EFIBClientError when not connected.
    platform::fb::Attachment& Attachment();
    // Names the live attachment: unique among every attach of every connection of the
    // process, so a statement prepared on another connection, or on an earlier attach of this
    // one, is never taken for one of this attachment's.
    std::uint64_t ConnectionSerial() const { return serial_; }

    // Runs one server operation under the reconnection rule: a connection found lost is
    // re-attached once; when no transaction of this connection was open the operation is run
    // again, otherwise (or when the re-attach fails) the loss is raised as EFIBInterBaseError
    // with the server's lost-connection code. Every error leaves as an EFIBError, carrying
    // `sqlText` when the operation runs a statement.
    template <class Op>
    decltype(auto) Run(Op&& op, const platform::TComponent* raiser = nullptr, std::string_view sqlText = {});

protected:
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

    // How the connection closes: on request, forced (nothing the server says is raised) or
    // found lost (the handles go without a word to the server).
    enum class TDisconnectKind { Normal, Force, Lost };
    // The disconnect step, run on every close while still connected; a derived connection
    // ends its own work first and then lets this one close the platform connection.
    virtual void DoDisconnect(TDisconnectKind kind);

private:
    void CopyClauseCredentials(bool withRole);
    friend class TFIBTransaction;

    void AddTransaction(TFIBTransaction* transaction);
    void RemoveTransaction(TFIBTransaction* transaction);
    void CopyDBParams();
    std::string ConnectionString() const;
    std::string BuildConnectDpb(bool creating) const;
    void Connect();
    void Disconnect(TDisconnectKind kind);
    void ReadGenerators();
    platform::fb::DatabaseInfo InfoOrEmpty();
    // Called with a lost-connection error; returns when a retry is safe, else throws.
    void Recover(const platform::fb::FbError& lost, const platform::TComponent* raiser, std::string_view sqlText);
    bool AnyTransactionActive() const;
    void DropTransactions();

    int FServerMajorVersion = -1;
    int FServerMinorVersion = -1;
    int FServerRelease = -1;
    int FServerBuild = -1;
    platform::TStringList FDGeneratorList;
    TNotifyingStringList dbParams_;
    std::vector<std::string> copiedNames_;  // the Params names that came from DBParams
    std::vector<TFIBTransaction*> FTransactions;
    TFIBTransaction* FDefaultTransaction = nullptr;
    bool FLoginPrompt = false;
    int FTimeOut = 0;

    platform::TStringList params_;
    platform::fb::Attachment attachment_;
    std::string attachedTo_;  // connection string and DPB of the live attachment, for
    std::string attachDpb_;   // re-attaching after a loss
    std::uint64_t serial_ = 0;
};

class TpFIBDatabase : public TFIBDatabase {
public:
    PLATFORM_COMPONENT_CLASS(TpFIBDatabase, TFIBDatabase)
    using TFIBDatabase::TFIBDatabase;
};

// ---- the connection manager: every live TFIBDatabase, in order of creation

int FIBDatabaseCount();
TFIBDatabase* FIBDatabaseAt(int index);  // nullptr when out of range
int IndexOfFIBDatabase(const TFIBDatabase* database);  // -1 when not known
// The first connection whose component name matches, case-insensitively.
TFIBDatabase* FindFIBDatabase(std::string_view name);

// ---- implementation of Run

template <class Op>
decltype(auto) TFIBDatabase::Run(Op&& op, const platform::TComponent* raiser, std::string_view sqlText) {
    try {
        return op();
    } catch (const platform::fb::FbError& e) {
        if (!e.IsConnectionLost()) RethrowAsFIBError(raiser, sqlText);
        Recover(e, raiser, sqlText);
    } catch (...) {
        RethrowAsFIBError(raiser, sqlText);
    }
    try {
        return op();
    } catch (...) {
        RethrowAsFIBError(raiser, sqlText);
    }
}

}  // namespace kv
