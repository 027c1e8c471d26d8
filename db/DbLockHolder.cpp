// The holder of the lock a conflict ran into, from the server's monitoring tables. The numbers
// go to the server as bound parameters, never as part of the statement's text.

#include <cctype>
#include <memory>
#include <string>

#include "db/DbErrorTranslation.h"
#include "db/access/FIBQuery.h"
#include "db/access/FIBTransaction.h"
#include "db/kvDatabase.h"
#include "db/kvTransaction.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

constexpr std::string_view kFromMonitoring =
    "MON$TRANSACTIONS MT inner join MON$ATTACHMENTS MA on MA.MON$ATTACHMENT_ID = MT.MON$ATTACHMENT_ID";

std::int64_t BlockingTransaction(std::string_view message) {
    constexpr std::string_view kWords = "concurrent transaction number is";
    const std::string lower = platform::LowerCaseAscii(message);
    const std::size_t at = lower.find(kWords);
    if (at == std::string::npos) return 0;
    const std::string_view rest = message.substr(at + kWords.size(), 16);
    std::int64_t number = 0;
    for (const char c : rest)
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 && number < (INT64_MAX - 9) / 10) number = number * 10 + (c - '0');
    return number;
}

// The station's name, read through the framework-wide default transaction ("" when there is
// none; started for the read and rolled back again when it was not running).
std::string StationNameOf(std::int32_t stationNo) {
    if (DefaultTransaction == nullptr) return {};
    const bool started = !DefaultTransaction->Active();
    if (started) DefaultTransaction->StartTransaction();
    std::string name;
    {
        TFIBQuery query;
        query.SetTransaction(DefaultTransaction);
        query.SelectSQL().SetText("select NAZWASTANOWISKA from STANOW where ID_STANOW = :ID_STANOW");
        query.ParamByName("ID_STANOW").SetAsInteger(stationNo);
        if (query.Open() && !query.Eof()) name = query.FBN("NAZWASTANOWISKA").AsString();
    }
    if (started) DefaultTransaction->Rollback();
    return name;
}

void AddLine(std::string& text, const std::string& line) {
    if (!text.empty()) text += "\r\n";
    text += line;
}

}  // namespace

std::string LockHolderDescription(std::string_view message, TkvDatabase* database) {
    const std::int64_t transactionNo = BlockingTransaction(message);
    if (transactionNo == 0 || database == nullptr) return {};
    try {
        TkvTransaction transaction;
        transaction.SetMainDatabase(database);
        transaction.StartTransaction();
        TFIBQuery query;
        query.SetTransaction(&transaction);
        const bool suiteConnections = database->TableExists("ORVANA_CONNECTION");
        if (suiteConnections) {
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
        query.ParamByName("TRANSACTION_ID").SetAsLargeInt(transactionNo);
        std::string text;
        if (query.Open() && !query.Eof()) {
            if (suiteConnections) {
                if (!query.FBN("LASTCONNECTION").IsNull()) {
                    if (!query.FBN("NAZWISKOIMIE").IsNull())
                        AddLine(text, "Użytkownik: " + query.FBN("NAZWISKOIMIE").AsString());
                    if (!query.FBN("ID_STANOW").IsNull()) {
                        const std::string station = StationNameOf(query.FBN("ID_STANOW").AsInteger());
                        if (!station.empty()) AddLine(text, "Stanowisko: " + station);
                    }
                    if (!query.FBN("MON$REMOTE_ADDRESS").IsNull())
                        AddLine(text, "Adres IP: " + query.FBN("MON$REMOTE_ADDRESS").AsString());
                }
            } else {
                if (!query.FBN("MON$REMOTE_PROCESS").IsNull())
                    AddLine(text, "Proces: " + query.FBN("MON$REMOTE_PROCESS").AsString());
                if (!query.FBN("MON$REMOTE_ADDRESS").IsNull())
                    AddLine(text, "Adres IP: " + query.FBN("MON$REMOTE_ADDRESS").AsString());
            }
        }
        query.Close();
        transaction.Rollback();
        return text;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace kv
