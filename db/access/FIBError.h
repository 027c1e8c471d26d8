#pragma once
// The error type of the access layer. Every failed server operation reaches the code above as
// an EFIBError (EFIBInterBaseError for the server's own errors, EFIBClientError for errors of
// this layer). Its visible text is rebuilt from its parts whenever one of them changes; which
// of the first three parts appear is decided process-wide (FIBErrorMessageParts).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/firebird/FbError.h"

namespace platform {
class TComponent;
}  // namespace platform

namespace kv {

// The optional parts of an error's text, as bit flags.
enum TFIBErrorMessagePart : unsigned {
    empRaiserName = 1u << 0,  // "<component name>:\r\n"
    empSQLMessage = 1u << 1,  // the server's text for the SQL code
    empIBMessage = 1u << 2,   // the server's status lines
};
inline constexpr unsigned kAllFIBErrorMessageParts = empRaiserName | empSQLMessage | empIBMessage;

// Process-wide, read and written under a lock (errors may be built on any thread).
// All three parts are on by default.
unsigned FIBErrorMessageParts();
void SetFIBErrorMessageParts(unsigned parts);

// The first code of the last server status vector raised on the calling thread (0 before
// any); per thread, so a worker's error never shows up in the user-interface thread's error.
long FIBLastErrorCode() noexcept;
void ClearFIBLastErrorCode() noexcept;

class EFIBError : public platform::Exception {
public:
    // IBErrorCode is taken from the calling thread's last status vector. `sender` names the
    // raiser when it is a component.
    EFIBError(int sqlCode, const std::string& msg, const platform::TComponent* sender = nullptr);

    int SQLCode() const noexcept { return FSQLCode; }
    // The server's status code (0 when there is none).
    std::int32_t IBErrorCode() const noexcept { return FIBErrorCode; }
    const std::string& SQLMessage() const noexcept { return FSQLMessage; }
    const std::string& IBMessage() const noexcept { return FIBMessage; }
    const std::string& CustomMessage() const noexcept { return FCustomMessage; }
    const std::string& Msg() const noexcept { return FMsg; }
    const std::string& RaiserName() const noexcept { return FRaiserName; }
    const platform::TComponent* SenderObj() const noexcept { return FSenderObj; }
    // The statement that failed, as the caller wrote it (empty when the failure was not a
    // statement's): for the error window and the log, never part of the visible text.
    const std::string& SQLText() const noexcept { return FSQLText; }
    void SetSQLText(std::string text) { FSQLText = std::move(text); }

    void SetSQLCode(int code) { FSQLCode = code; }
    void SetIBErrorCode(std::int32_t code) { FIBErrorCode = code; }
    void SetSQLMessage(std::string text);
    void SetIBMessage(std::string text);
    void SetCustomMessage(std::string text);
    void SetMsg(std::string text);
    void SetRaiserName(std::string name);

    // The visible text (same as what() and Message()).
    const std::string& Text() const noexcept { return Message(); }
    const char* what() const noexcept override { return Message().c_str(); }

protected:
    void Rebuild();

private:
    int FSQLCode = 0;
    std::int32_t FIBErrorCode = 0;
    std::string FSQLMessage;
    std::string FIBMessage;
    std::string FCustomMessage;
    std::string FMsg;
    std::string FRaiserName;
    std::string FSQLText;
    const platform::TComponent* FSenderObj = nullptr;
};

// A server error: the codes, SQL code and texts of one status vector.
class EFIBInterBaseError : public EFIBError {
public:
    EFIBInterBaseError(const platform::fb::FbError& error, const platform::TComponent* sender = nullptr);

    // Every isc code of the vector, in order (IBErrorCode is the first).
    const std::vector<long>& Codes() const noexcept { return codes_; }
    bool HasCode(long code) const noexcept;
    const std::string& SQLState() const noexcept { return sqlState_; }
    // True when the codes say the connection to the server is gone.
    bool IsConnectionLost() const noexcept;
    // True for a conflict with another transaction's lock (see IsLockConflictCode).
    bool IsLockConflict() const noexcept;
    // True when the server refused a prepared statement before running it.
    bool IsStatementRefused() const noexcept;

private:
    std::vector<long> codes_;
    std::string sqlState_;
};

// Errors of the access layer itself, formed from the message table by index.
enum class TFIBClientErrorKind {
    NotConnected,        // "Database not connected"
    NoDatabase,          // "Database not assigned"
    NoTransaction,       // "Transaction not assigned"
    TransactionNotActive,// "Transaction is not active"
    ConnectionLost,      // "Connection to the server lost: %s"
    TransactionLost,     // "Connection lost with an open transaction; its work is gone: %s"
    ConversionError,     // "Text cannot be sent in WIN1250: %s"
    UnsupportedType,     // "Unsupported SQL type %s of column %s"
    DpbIndex,            // "DPB index out of range: %s"
    NotPrepared,         // "Statement not prepared"
    NoResultSet,         // "The statement returns no result set"
    UpdatesPending,      // "Cannot refresh while cached updates are pending; apply or cancel them first"
    Other,               // "%s"
};

// Its IBErrorCode is 0: no server status stands behind it, whatever the thread met before.
class EFIBClientError : public EFIBError {
public:
    EFIBClientError(TFIBClientErrorKind kind, const std::vector<std::string>& args = {},
                    const platform::TComponent* sender = nullptr);
    TFIBClientErrorKind Kind() const noexcept { return kind_; }

private:
    TFIBClientErrorKind kind_;
};

// The layer raises every lock conflict at once, never retries (platform::fb::IsLockConflictCode).
using platform::fb::IsLockConflictCode;

// The format of a client error ("%s" marks the arguments).
const char* FIBClientErrorFormat(TFIBClientErrorKind kind);

// Converts a binding error into the layer's error: server errors into EFIBInterBaseError,
// binding misuse into EFIBClientError, a text that WIN1250 cannot carry (EConvertError) into
// EFIBClientError ConversionError; anything else is rethrown unchanged. `sqlText` names the
// statement that failed (kept when the error names one already). Call from a catch.
[[noreturn]] void RethrowAsFIBError(const platform::TComponent* sender = nullptr, std::string_view sqlText = {});

}  // namespace kv
