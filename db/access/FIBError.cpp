/*
 * Turns server and client failures into the layer's EFIBError family and builds their visible
 * text. Each EFIBError keeps separate parts (raiser name, SQL message, server message, custom
 * text, message), and Rebuild composes the exception text from them whenever one of them changes,
 * showing only the parts in the process-wide mask. EFIBInterBaseError takes the codes and texts of
 * a platform FbError, while EFIBClientError fills the fixed pattern for its kind.
 * RethrowAsFIBError has to run inside a catch block, because it rethrows the exception being
 * handled.
 */
#include "db/access/FIBError.h"

#include <algorithm>
#include <mutex>

#include "platform/core/TextCase.h"
#include "platform/dataset/Component.h"
#include "platform/firebird/FbError.h"

namespace kv {
namespace {

// Guards messageParts, which SetFIBErrorMessageParts writes and every Rebuild reads, possibly from
// other threads.
std::mutex partsLock;
unsigned messageParts = kAllFIBErrorMessageParts;

// The first code point upper-cased (Polish letters included), the rest unchanged.
std::string UpperFirst(const std::string& text) {
    if (text.empty()) return text;
    // Counts the code point's bytes from the UTF-8 lead byte. For "ł" (0xC5 0x82) the lead is at
    // least 0xC0, so len is 2 and the whole letter goes to AnsiUpperCase.
    std::size_t len = 1;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    // If a lead byte promises more bytes than remain, text.substr(len) would throw
    // std::out_of_range, so len is clamped to the text's size.
    len = std::min(len, text.size());
    return platform::AnsiUpperCase(text.substr(0, len)) + text.substr(len);
}

bool EndsWithDot(const std::string& text) { return !text.empty() && text.back() == '.'; }

// The server's SQL-code text as one sentence ending in ".\r\n".
std::string SqlMessageText(const std::string& raw) {
    std::string text = raw;
    // Joins the server's lines into one sentence. For example, "arithmetic exception\nstring
    // truncation" becomes "Arithmetic exception string truncation.\r\n".
    std::replace(text.begin(), text.end(), '\n', ' ');
    text = UpperFirst(text);
    if (!EndsWithDot(text)) text += ".";
    return text + "\r\n";
}

// Every status line as its own sentence.
std::string ServerMessageText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        std::string one = UpperFirst(line);
        if (!EndsWithDot(one)) one += '.';
        text += one;
        text += "\r\n";
    }
    return text;
}

// Each "%s" takes the next argument in order, and once the arguments run out a "%s" is copied
// literally. With the pattern "Unsupported SQL type %s of column %s" and {"BLOB"}, the result is
// "Unsupported SQL type BLOB of column %s".
std::string Format(const char* pattern, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's' && next < args.size()) {
            out += args[next++];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

unsigned FIBErrorMessageParts() {
    std::lock_guard guard(partsLock);
    return messageParts;
}

void SetFIBErrorMessageParts(unsigned parts) {
    std::lock_guard guard(partsLock);
    // Bits outside the known parts are dropped. Errors built earlier keep their text until one of
    // their setters rebuilds it.
    messageParts = parts & kAllFIBErrorMessageParts;
}

long FIBLastErrorCode() noexcept { return platform::fb::LastErrorCode(); }
void ClearFIBLastErrorCode() noexcept { platform::fb::ClearLastErrorCode(); }

// The error code starts as the platform's last error code. Both derived constructors overwrite it
// with their own value.
EFIBError::EFIBError(int sqlCode, const std::string& msg, const platform::TComponent* sender)
    : Exception(msg),
      FSQLCode(sqlCode),
      FIBErrorCode(static_cast<std::int32_t>(platform::fb::LastErrorCode())),
      FMsg(msg),
      FSenderObj(sender) {
    if (sender != nullptr) FRaiserName = sender->Name();
    // Runs before any derived fields exist. The derived constructors then call setters, which
    // rebuild the text again.
    Rebuild();
}

void EFIBError::SetSQLMessage(std::string text) {
    FSQLMessage = std::move(text);
    Rebuild();
}
void EFIBError::SetIBMessage(std::string text) {
    FIBMessage = std::move(text);
    Rebuild();
}
void EFIBError::SetCustomMessage(std::string text) {
    FCustomMessage = std::move(text);
    Rebuild();
}
void EFIBError::SetMsg(std::string text) {
    FMsg = std::move(text);
    Rebuild();
}
void EFIBError::SetRaiserName(std::string name) {
    FRaiserName = std::move(name);
    Rebuild();
}

void EFIBError::Rebuild() {
    const unsigned parts = FIBErrorMessageParts();
    std::string text;
    // The raiser name is shown only when it is longer than one character: "Q" is left out, while
    // "Q1" gives "Q1:\r\n". The custom text and the message are always appended, whatever the mask
    // says.
    if ((parts & empRaiserName) != 0 && FRaiserName.size() > 1) text += FRaiserName + ":\r\n";
    if ((parts & empSQLMessage) != 0) text += FSQLMessage;
    if ((parts & empIBMessage) != 0) text += FIBMessage;
    text += FCustomMessage;
    text += FMsg;
    // The base keeps the visible text; replacing the base part is the one way to change it.
    static_cast<platform::Exception&>(*this) = platform::Exception(text);
}

EFIBInterBaseError::EFIBInterBaseError(const platform::fb::FbError& error,
                                       const platform::TComponent* sender)
    : EFIBError(error.SqlCode(), std::string(), sender),
      codes_(error.Codes()),
      sqlState_(error.SqlState()) {
    // The full code list is copied, so HasCode and the Is... tests look at every status code, not
    // only the leading one.
    SetIBErrorCode(static_cast<std::int32_t>(error.ErrorCode()));
    SetSQLMessage(SqlMessageText(error.SqlMessage()));
    SetIBMessage(ServerMessageText(error.Messages()));
}

bool EFIBInterBaseError::HasCode(long code) const noexcept {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

bool EFIBInterBaseError::IsConnectionLost() const noexcept {
    return std::any_of(codes_.begin(), codes_.end(), platform::fb::IsConnectionLostCode);
}

bool EFIBInterBaseError::IsLockConflict() const noexcept {
    return std::any_of(codes_.begin(), codes_.end(), IsLockConflictCode);
}

bool EFIBInterBaseError::IsStatementRefused() const noexcept {
    return std::any_of(codes_.begin(), codes_.end(), platform::fb::IsStatementRefusedCode);
}

const char* FIBClientErrorFormat(TFIBClientErrorKind kind) {
    switch (kind) {
        case TFIBClientErrorKind::NotConnected: return "Database not connected";
        case TFIBClientErrorKind::NoDatabase: return "Database not assigned";
        case TFIBClientErrorKind::NoTransaction: return "Transaction not assigned";
        case TFIBClientErrorKind::TransactionNotActive: return "Transaction is not active";
        case TFIBClientErrorKind::ConnectionLost: return "Connection to the server lost: %s";
        case TFIBClientErrorKind::TransactionLost:
            return "Connection lost with an open transaction; its work is gone: %s";
        case TFIBClientErrorKind::ConversionError: return "Text cannot be sent in WIN1250: %s";
        case TFIBClientErrorKind::UnsupportedType: return "Unsupported SQL type %s of column %s";
        case TFIBClientErrorKind::DpbIndex: return "DPB index out of range: %s";
        case TFIBClientErrorKind::NotPrepared: return "Statement not prepared";
        case TFIBClientErrorKind::NoResultSet: return "The statement returns no result set";
        case TFIBClientErrorKind::UpdatesPending:
            return "Cannot refresh while cached updates are pending; apply or cancel them first";
        case TFIBClientErrorKind::Other: return "%s";
    }
    // Reached only for a kind value outside the listed enumerators.
    return "%s";
}

EFIBClientError::EFIBClientError(TFIBClientErrorKind kind, const std::vector<std::string>& args,
                                 const platform::TComponent* sender)
    : EFIBError(0, Format(FIBClientErrorFormat(kind), args), sender), kind_(kind) {
    // A client error carries no server code, so this replaces the last error code that the base
    // constructor read.
    SetIBErrorCode(0);
}

namespace {
template <class E>
[[noreturn]] void RaiseWithText(E error, std::string_view sqlText) {
    // The statement text is set on this local copy, and the copy is what gets thrown.
    error.SetSQLText(std::string(sqlText));
    throw error;
}
}  // namespace

void RethrowAsFIBError(const platform::TComponent* sender, std::string_view sqlText) {
    try {
        // Any exception type not caught below leaves unchanged.
        throw;
    } catch (EFIBError& e) {
        // A statement text that is already set is kept, so the innermost statement wins. The
        // reference is non-const, so the plain rethrow carries the change.
        if (e.SQLText().empty()) e.SetSQLText(std::string(sqlText));
        throw;
    } catch (const platform::fb::FbError& e) {
        // Connection loss is not handled here: it is wrapped like any other server error, and
        // Recover handles it.
        RaiseWithText(EFIBInterBaseError(e, sender), sqlText);
    } catch (const platform::fb::FbClientError& e) {
        RaiseWithText(EFIBClientError(TFIBClientErrorKind::Other, {e.Message()}, sender), sqlText);
    } catch (const platform::EConvertError& e) {
        RaiseWithText(EFIBClientError(TFIBClientErrorKind::ConversionError, {e.Message()}, sender), sqlText);
    }
}

}  // namespace kv
