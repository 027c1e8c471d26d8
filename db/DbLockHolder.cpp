// The holder of the lock a conflict ran into, from the server's monitoring tables. The numbers
// go to the server as bound parameters, never as part of the statement's text.

#include "db/DbLockHolder.h"

#include <cctype>
#include <memory>
#include <string>

#include "db/DbErrorTranslation.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/kvDatabase.h"
#include "db/kvGlobals.h"
#include "db/kvTransaction.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

// The join both SELECTs share: it pairs each monitored transaction with its attachment, so the
// remote process and address come with the transaction id.
constexpr std::string_view kFromMonitoring =
    "MON$TRANSACTIONS MT inner join MON$ATTACHMENTS MA on MA.MON$ATTACHMENT_ID = MT.MON$ATTACHMENT_ID";

// The station's name, read through the framework-wide default transaction ("" when there is
// none; started for the read and rolled back again when it was not running).
std::string StationNameOf(std::int32_t stationNo) {
    // With no default transaction the name is "", and AddUserLines skips an empty station, so the
    // holder simply shows no station line.
    if (DefaultTransaction == nullptr) return {};
    // Only a transaction this function started is rolled back at the end, so a default transaction
    // the caller already has running stays as it was.
    const bool started = !DefaultTransaction->Active();
    if (started) DefaultTransaction->StartTransaction();
    std::string name;
    {
        // The query lives in its own block so that it is destroyed before the rollback below ends
        // the transaction it reads through.
        TFIBQuery query;
        query.SetTransaction(DefaultTransaction);
        query.SelectSQL().SetText("select NAZWASTANOWISKA from STANOW where ID_STANOW = :ID_STANOW");
        query.ParamByName("ID_STANOW").SetAsInteger(stationNo);
        // Only the first row is read; when there is no row the name stays "".
        if (query.Open() && !query.Eof()) name = query.FBN("NAZWASTANOWISKA").AsString();
    }
    if (started) DefaultTransaction->Rollback();
    return name;
}

// A NULL column becomes nullopt rather than "", so the holder's optional fields tell "unknown"
// apart from an empty value.
std::optional<std::string> Text(const TFIBQuery& query, std::string_view field) {
    const platform::TField& f = query.FBN(field);
    if (f.IsNull()) return std::nullopt;
    return f.AsString();
}

// No separator goes before the first line: "" plus "A" gives "A", then adding "B" gives "A\r\nB".
void AddLine(std::string& text, const std::string& line) {
    if (!text.empty()) text += "\r\n";
    text += line;
}

// The user's lines after the process line.
void AddUserLines(std::string& text, const TLockHolder& holder) {
    // The register table exists but does not know the holder's attachment, so the holder belongs
    // to another program: no user, station or address lines are added.
    if (holder.suiteTable && !holder.suiteConnection) return;
    if (holder.user) AddLine(text, "Użytkownik: " + *holder.user);
    if (holder.station && !holder.station->empty()) AddLine(text, "Stanowisko: " + *holder.station);
    if (holder.address) AddLine(text, "Adres IP: " + *holder.address);
}

}  // namespace

// The phrase is searched for in a lower-cased copy, and that offset is then used on the original
// text. Non-digits in the 16-character window are skipped, so " 1234, ..." gives 1234. Once the
// number reaches (INT64_MAX - 9) / 10, further digits are ignored rather than overflowing.
std::int64_t BlockingTransactionId(std::string_view conflictMessage) {
    constexpr std::string_view kWords = "concurrent transaction number is";
    const std::size_t at = platform::LowerCaseAscii(conflictMessage).find(kWords);
    // A message without the phrase gives 0, which ReadLockHolder takes to mean there is no holder
    // to look up.
    if (at == std::string::npos) return 0;
    std::int64_t number = 0;
    for (const char c : conflictMessage.substr(at + kWords.size(), 16))
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 && number < (INT64_MAX - 9) / 10)
            number = number * 10 + (c - '0');
    return number;
}

TLockHolder ReadLockHolder(std::string_view conflictMessage, TkvDatabase* database) {
    TLockHolder holder;
    holder.transactionId = BlockingTransactionId(conflictMessage);
    // Returning here leaves found false, so both texts come out as "".
    if (holder.transactionId == 0 || database == nullptr) return holder;
    try {
        // A transaction of its own, only read through and rolled back at the end, so the caller's
        // transactions are not touched.
        TkvTransaction transaction;
        transaction.SetMainDatabase(database);
        transaction.StartTransaction();
        TFIBQuery query;
        query.SetTransaction(&transaction);
        // The left outer joins keep the monitoring row even when the attachment is not in the
        // register, so a NULL LASTCONNECTION means the holder is not a suite connection.
        const bool suiteTable = database->TableExists("ORVANA_CONNECTION");
        if (suiteTable) {
            query.SelectSQL().SetText(
                "select PR.LASTCONNECTION, MA.MON$REMOTE_PROCESS, MA.MON$REMOTE_ADDRESS, U.NAZWISKOIMIE, PR.ID_STANOW from " +
                std::string(kFromMonitoring) +
                " left outer join ORVANA_CONNECTION PR on PR.LASTCONNECTION = MT.MON$ATTACHMENT_ID"
                " left outer join UZYTKOWNIK U on U.ID_UZYTKOWNIK = PR.ID_UZYTKOWNIK"
                " where MT.MON$TRANSACTION_ID = :TRANSACTION_ID");
        } else {
            query.SelectSQL().SetText("select MA.MON$REMOTE_PROCESS, MA.MON$REMOTE_ADDRESS from " +
                                      std::string(kFromMonitoring) + " where MT.MON$TRANSACTION_ID = :TRANSACTION_ID");
        }
        query.ParamByName("TRANSACTION_ID").SetAsLargeInt(holder.transactionId);
        if (query.Open() && !query.Eof()) {
            holder.found = true;
            holder.suiteTable = suiteTable;
            // LASTCONNECTION is only selected when the register table exists; the && keeps the
            // code from reading it from the shorter query.
            holder.suiteConnection = suiteTable && !query.FBN("LASTCONNECTION").IsNull();
            holder.process = Text(query, "MON$REMOTE_PROCESS");
            holder.address = Text(query, "MON$REMOTE_ADDRESS");
            if (holder.suiteConnection) {
                holder.user = Text(query, "NAZWISKOIMIE");
                // The station name is read through the default transaction, not through this one.
                if (!query.FBN("ID_STANOW").IsNull()) holder.station = StationNameOf(query.FBN("ID_STANOW").AsInteger());
            }
        }
        // The query is closed before its transaction is rolled back.
        query.Close();
        transaction.Rollback();
        return holder;
    } catch (const std::exception&) {
        // On any std::exception whatever was read is dropped and only the number is kept, so found
        // is false and both texts are "".
        TLockHolder nothing;
        nothing.transactionId = holder.transactionId;
        return nothing;
    }
}

// The process line appears here only without the register table. For example, with a process
// "app.exe" and an address, the text is "Proces: app.exe\r\nAdres IP: ...".
std::string LockHolderUserText(const TLockHolder& holder) {
    if (!holder.found) return {};
    std::string text;
    if (!holder.suiteTable && holder.process) AddLine(text, "Proces: " + *holder.process);
    AddUserLines(text, holder);
    return text;
}

std::string LockHolderTechnicalText(const TLockHolder& holder) {
    if (!holder.found) return {};
    std::string text = "Transaction id: " + std::to_string(holder.transactionId);
    // The process line is always written, with an empty value when the process is unknown, for
    // example "Transaction id: 42\r\nProces: ".
    AddLine(text, (holder.suiteConnection ? "Proces Orvana: " : "Proces: ") + holder.process.value_or(""));
    AddUserLines(text, holder);
    return text;
}

// Reads the holder and keeps only the user's text; nothing is logged here.
std::string LockHolderDescription(std::string_view message, TkvDatabase* database) {
    return LockHolderUserText(ReadLockHolder(message, database));
}

}  // namespace kv
