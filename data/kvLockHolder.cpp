/*
 * Finds out who holds the lock that an update conflict ran into. BlockingTransactionId pulls the
 * other transaction's number out of the conflict message. ReadLockHolder looks that number up in
 * the server's monitoring tables, using a separate read-only read-committed transaction that it
 * rolls back afterwards. When the database is a TkvDatabase that has the suite's connection table,
 * the lookup also joins that table and the user table, and a station id found there is turned into
 * a name through the framework's default transaction. The two text builders only read the
 * TLockHolder that ReadLockHolder fills.
 */
#include "data/kvLockHolder.h"

#include <cctype>
#include <vector>

#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/kvDatabase.h"
#include "db/kvGlobals.h"
#include "db/kvTransaction.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

// This join is shared by both selects: it pairs each transaction row with its attachment, which is
// where the remote process and address come from.
constexpr std::string_view kMonitoring =
    "MON$TRANSACTIONS MT inner join MON$ATTACHMENTS MA on MA.MON$ATTACHMENT_ID = MT.MON$ATTACHMENT_ID";

// A null column gives nullopt, while a present value is trimmed, so a blank value becomes ""
// rather than nullopt.
std::optional<std::string> Text(const TFIBQuery& query, std::string_view field) {
    const platform::TField& f = query.FBN(field);
    if (f.IsNull()) return std::nullopt;
    return platform::Trim(f.AsString());
}

// The station's name through the framework's default transaction ("" when there is none).
std::string StationName(std::int32_t stationId) {
    if (DefaultTransaction == nullptr) return {};
    const platform::TVariant name =
        DefaultTransaction->PodajzQuery("NAZWASTANOWISKA", "STANOW", "ID_STANOW = " + std::to_string(stationId));
    // The "" returned for a null or empty name is still stored in station, which is why
    // AddUserLines also checks for an empty station.
    return name.IsNullOrEmpty() ? std::string() : platform::Trim(name.AsString());
}

// The separator goes between lines, never after them: adding "A" and then "B" to "" gives
// "A\r\nB".
void AddLine(std::string& text, const std::string& line) {
    if (!text.empty()) text += "\r\n";
    text += line;
}

// User and station lines appear only when the suite's connection table matched the holder's
// attachment; the address line appears for any found holder.
void AddUserLines(std::string& text, const TLockHolder& holder) {
    if (holder.suiteConnection) {
        if (holder.user) AddLine(text, "Użytkownik: " + *holder.user);
        if (holder.station && !holder.station->empty()) AddLine(text, "Stanowisko: " + *holder.station);
    }
    if (holder.address) AddLine(text, "Adres IP: " + *holder.address);
}

}  // namespace

// The phrase is found in a lower-cased copy, which has the same length, so the position also fits
// the original. Then every digit in the next 17 characters is appended and non-digits are skipped:
// "... number is 4711, ..." gives 4711. At most 17 digits always fit in int64. The result is 0
// when the phrase or the digits are missing.
std::int64_t BlockingTransactionId(std::string_view conflictMessage) {
    constexpr std::string_view kWords = "concurrent transaction number is";
    const std::size_t at = platform::LowerCaseAscii(conflictMessage).find(kWords);
    if (at == std::string::npos) return 0;
    std::int64_t number = 0;
    for (const char c : conflictMessage.substr(at + kWords.size(), 17))
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) number = number * 10 + (c - '0');
    return number;
}

TLockHolder ReadLockHolder(std::string_view conflictMessage, TFIBDatabase* database) {
    TLockHolder holder;
    holder.transactionId = BlockingTransactionId(conflictMessage);
    // On an early return, found stays false and only the parsed number is kept.
    if (holder.transactionId == 0 || database == nullptr || !database->Connected()) return holder;
    try {
        // Only a TkvDatabase can report the suite's connection table; any other database gets the
        // two-column select.
        auto* suite = dynamic_cast<TkvDatabase*>(database);
        const bool suiteTable = suite != nullptr && suite->TableExists("ORVANA_CONNECTION");
        TFIBTransaction transaction;
        transaction.SetMainDatabase(database);
        transaction.SetIsolation(TxIsolation::ReadCommitted);
        transaction.SetIsReadOnly(true);
        transaction.StartTransaction();
        TFIBQuery query;
        query.SetTransaction(&transaction);
        // The condition is built from std::to_string of the parsed number, so it holds only
        // digits.
        const std::string where = " where MT.MON$TRANSACTION_ID = " + std::to_string(holder.transactionId);
        if (suiteTable)
            query.SelectSQL().SetText(
                "select PR.LASTCONNECTION, MA.MON$REMOTE_PROCESS, MA.MON$REMOTE_ADDRESS, U.NAZWISKOIMIE, PR.ID_STANOW "
                "from " + std::string(kMonitoring) +
                " left outer join ORVANA_CONNECTION PR on PR.LASTCONNECTION = MT.MON$ATTACHMENT_ID"
                " left outer join UZYTKOWNIK U on U.ID_UZYTKOWNIK = PR.ID_UZYTKOWNIK" + where);
        else
            query.SelectSQL().SetText("select MA.MON$REMOTE_PROCESS, MA.MON$REMOTE_ADDRESS from " +
                                      std::string(kMonitoring) + where);
        query.Open();
        if (!query.IsEmpty()) {
            holder.found = true;
            holder.suiteTable = suiteTable;
            // A null LASTCONNECTION means the left join found no suite connection for this
            // attachment, although the table exists.
            holder.suiteConnection = suiteTable && !query.FBN("LASTCONNECTION").IsNull();
            holder.process = Text(query, "MON$REMOTE_PROCESS");
            holder.address = Text(query, "MON$REMOTE_ADDRESS");
            if (holder.suiteConnection) {
                holder.user = Text(query, "NAZWISKOIMIE");
                // The station name is read through DefaultTransaction, not through the transaction
                // opened above.
                if (!query.FBN("ID_STANOW").IsNull()) holder.station = StationName(query.FBN("ID_STANOW").AsInteger());
            }
        }
        query.Close();
        // The transaction only read data, so it is rolled back rather than committed.
        transaction.Rollback();
    } catch (...) {
        // Any failure yields an empty holder that keeps only the number, so callers can still
        // report the transaction id.
        TLockHolder nothing;
        nothing.transactionId = holder.transactionId;
        return nothing;
    }
    return holder;
}

std::string LockHolderUserText(const TLockHolder& holder) {
    if (!holder.found) return {};
    std::string text;
    // In a database with the suite's table, the process line is left out even for a holder that is
    // not a suite connection.
    if (!holder.suiteTable && holder.process) AddLine(text, "Proces: " + *holder.process);
    AddUserLines(text, holder);
    return text;
}

std::string LockHolderTechnicalText(const TLockHolder& holder) {
    if (!holder.found) return {};
    std::string text = "Transaction id: " + std::to_string(holder.transactionId);
    // The process line is always written, with an empty value when the process is unknown.
    AddLine(text, (holder.suiteConnection ? "Proces Orvana: " : "Proces: ") + holder.process.value_or(""));
    AddUserLines(text, holder);
    return text;
}

}  // namespace kv
