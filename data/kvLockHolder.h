#pragma once
// Who holds the lock a conflict ran into, from the server's monitoring tables: the other
// transaction's number from the conflict's message, then its attachment's process and address
// and, for the suite's own connections (ORVANA_CONNECTION), the user and the station. Two
// texts are made of it: the one the user reads and a technical one for the log.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

class TFIBDatabase;

struct TLockHolder {
    std::int64_t transactionId = 0;
    bool found = false;  // the monitoring tables have the transaction
    bool suiteTable = false;       // the database has ORVANA_CONNECTION
    bool suiteConnection = false;  // and it knows the holder's attachment
    std::optional<std::string> process, address, user, station;
};

// The number after "concurrent transaction number is" (case-insensitive); 0 when none.
[[nodiscard]] std::int64_t BlockingTransactionId(std::string_view conflictMessage);

// Reads the holder in a transaction of its own on `database` (rolled back). Nothing found for
// no number, no connection, no row and on any error.
[[nodiscard]] TLockHolder ReadLockHolder(std::string_view conflictMessage, TFIBDatabase* database);

// In a database of the suite (ORVANA_CONNECTION) "Użytkownik: " and "Stanowisko: " for a suite
// connection, then "Adres IP: "; in any other "Proces: " and "Adres IP: "; each line when
// known, joined by "\r\n"; "" when nothing was found.
[[nodiscard]] std::string LockHolderUserText(const TLockHolder& holder);
// "Transaction id: " + number, then always a process line ("Proces Orvana: " for a suite
// connection, "Proces: " otherwise), then the rest of the user's lines; "" when nothing was
// found.
[[nodiscard]] std::string LockHolderTechnicalText(const TLockHolder& holder);

}  // namespace kv
