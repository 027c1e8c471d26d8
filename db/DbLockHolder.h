#pragma once
// Who holds the lock a conflict ran into, from the server's monitoring tables: the other
// transaction's number from the conflict's message, then its attachment's process and address
// and, in a database with the suite's connection register (ORVANA_CONNECTION), the user and the
// station of a suite connection. One reading gives two texts: the one the user reads (in the
// Polish explanation and the lock question) and a technical one for the log.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

class TkvDatabase;

struct TLockHolder {
    std::int64_t transactionId = 0;
    bool found = false;            // the monitoring tables have the transaction
    bool suiteTable = false;       // the database has ORVANA_CONNECTION
    bool suiteConnection = false;  // and it knows the holder's attachment
    std::optional<std::string> process, address, user, station;
};

// The number in the 16 characters after "concurrent transaction number is" (case-insensitive);
// 0 when none.
[[nodiscard]] std::int64_t BlockingTransactionId(std::string_view conflictMessage);

// Reads the holder in a transaction of its own on `database` (rolled back). Nothing found for
// no number, no connection, no row and on any error.
[[nodiscard]] TLockHolder ReadLockHolder(std::string_view conflictMessage, TkvDatabase* database);

// For a suite connection "Użytkownik: ", "Stanowisko: " and "Adres IP: "; in a database
// without the register "Proces: " and "Adres IP: "; each line when known, joined by "\r\n".
// "" when nothing was found (and for another program's connection to the suite's database).
[[nodiscard]] std::string LockHolderUserText(const TLockHolder& holder);
// "Transaction id: " + number, then always a process line ("Proces Orvana: " for a suite
// connection, "Proces: " otherwise), then the user's text without its process line; "" when
// nothing was found.
[[nodiscard]] std::string LockHolderTechnicalText(const TLockHolder& holder);

}  // namespace kv
