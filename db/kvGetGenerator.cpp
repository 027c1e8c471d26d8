/*
 * Turns the database's generators into keys. TkvGenerator prepares one GEN_ID statement when it is
 * built and refills a deque with a whole block of values each time the deque runs dry.
 * TkvGetGenerator creates those generators lazily, one per table name, on its own transaction,
 * which it starts when needed. It repeats a request once when the connection was attached again.
 * Block sizes and table names are checked locally because the name is pasted into the SQL text.
 */
#include "db/kvGetGenerator.h"

#include <limits>

#include "db/access/FIBDatabase.h"
#include "db/access/FIBError.h"
#include "db/access/FIBQuery.h"
#include "db/kvTransaction.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

void CheckBufferSize(int bufferSize) {
    if (bufferSize < 1)
        throw EKvGeneratorError("Rozmiar bloku generatora musi wynosić co najmniej 1 (podano " +
                                std::to_string(bufferSize) + ").");
}

void CheckTableName(const std::string& tableName) {
    if (!IsPlainTableName(tableName))
        throw EKvGeneratorError("Nieprawidłowa nazwa tabeli generatora: \"" + tableName +
                                "\". Dozwolona jest litera, a po niej litery, cyfry, \"_\" i \"$\", razem najwyżej " +
                                std::to_string(kMaxGeneratorNameLength - 4) + " znaki.");
}

}  // namespace

bool IsPlainTableName(std::string_view tableName) {
    // With a limit of 31 the name may have at most 27 characters, so "GEN_" plus the name fits. An
    // empty name or one that starts with a digit or "_" is refused.
    if (tableName.empty() || tableName.size() > kMaxGeneratorNameLength - 4 || !IsAsciiLetter(tableName[0]))
        return false;
    for (const char c : tableName)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_' && c != '$') return false;
    return true;
}

// ---- TkvGenerator ----------------------------------------------------------------------------

TkvGenerator::TkvGenerator(const std::string& aTableName, TkvTransaction& aTransaction, int aBufferSize)
    : tableName_(aTableName), fBufferSize(aBufferSize) {
    CheckBufferSize(aBufferSize);
    // Both checks come before the statement is built, so a bad name never becomes SQL text.
    CheckTableName(aTableName);
    fQueryGen = std::make_unique<TpFIBQuery>();
    fQueryGen->SetTransaction(&aTransaction);
    fQueryGen->SetDatabase(aTransaction.MainDatabase());
    fQueryGen->SelectSQL().Add("SELECT GEN_ID(GEN_" + aTableName + ", " + std::to_string(aBufferSize) +
                               ") from RDB$DATABASE");
    fQueryGen->Prepare();
}

TkvGenerator::~TkvGenerator() = default;

std::int64_t TkvGenerator::GetId64() {
    if (fBufferedIdList.empty()) {
        // A failure here throws before anything changes, and the deque stays empty for the next
        // try.
        fQueryGen->ExecQuery();
        std::int64_t last = 0;
        try {
            last = fQueryGen->Fields()[0]->AsLargeInt();
        } catch (...) {
            // The statement is closed before rethrowing so that the next call can execute it
            // again.
            fQueryGen->Close();
            throw;
        }
        fQueryGen->Close();
        ++requests_;
        // GEN_ID returns the generator after it has been moved by the step, so the block is
        // last-size+1 through last. With a block of 3 and a result of 30, the deque gets 28, 29,
        // 30 in that order.
        for (std::int64_t i = fBufferSize - 1; i >= 0; --i) fBufferedIdList.push_back(last - i);
    }
    const std::int64_t id = fBufferedIdList.front();
    fBufferedIdList.pop_front();
    return id;
}

std::int32_t TkvGenerator::GetId() {
    const std::int64_t id = GetId64();
    // GetId64 has already removed the value from the block, so a refused value is gone.
    if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max())
        throw EKvGeneratorError("Generator GEN_" + tableName_ + " podał wartość " + std::to_string(id) +
                                ", której nie pomieści klucz typu INTEGER (zakres od -2147483648 do 2147483647).");
    return static_cast<std::int32_t>(id);
}

// ---- TkvGetGenerator -------------------------------------------------------------------------

bool TkvGetGenerator::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    // Upper-casing both sides makes "Towar" and "TOWAR" the same key. The spelling used first is
    // the one that built the generator's SQL.
    return platform::UpperCaseAscii(a) < platform::UpperCaseAscii(b);
}

TkvGetGenerator::TkvGetGenerator(TFIBDatabase* aDatabase, int aBufferSize)
    : FDatabase(aDatabase), FBufferSize(aBufferSize) {
    CheckBufferSize(aBufferSize);
    FTransaction = std::make_unique<TkvTransaction>();
    FTransaction->SetMainDatabase(aDatabase);
    FTransaction->SetAsReadOnly(true);
}

TkvGetGenerator::~TkvGetGenerator() {
    // The members are destroyed in reverse order, which would free FTransaction before the
    // generators. Clearing the map first frees the statements while their transaction still
    // exists.
    FGeneratorList.clear();  // the statements go before their transaction
}

TkvGenerator& TkvGetGenerator::Generator(const std::string& aTableName) {
    auto found = FGeneratorList.find(aTableName);
    // Only a name not yet in the map is checked, and this comes before the transaction is started.
    if (found == FGeneratorList.end()) CheckTableName(aTableName);  // before anything reaches the server
    // The transaction is begun on any call that finds it inactive, for example after a re-attach
    // has dropped it.
    if (!FTransaction->Active()) FTransaction->kvBeginTrans();
    if (found == FGeneratorList.end()) {
        auto generator = std::make_unique<TkvGenerator>(aTableName, *FTransaction, FBufferSize);
        found = FGeneratorList.emplace(aTableName, std::move(generator)).first;
    }
    return *found->second;
}

bool TkvGetGenerator::ReattachedAfter(const EFIBInterBaseError& error) const {
    // Lost under the own transaction: the connection has attached again (else it is closed
    // now) and dropped that transaction. A value the server handed out on the way is skipped,
    // never repeated.
    return error.IsConnectionLost() && !FTransaction->Active() && FDatabase != nullptr && FDatabase->Connected();
}

std::int64_t TkvGetGenerator::GetIdValue64(const std::string& aTableName) {
    try {
        // If the first attempt fails on a lost connection that has been re-attached, one more
        // attempt follows. Any other error, or a second failure, reaches the caller.
        return Generator(aTableName).GetId64();
    } catch (const EFIBInterBaseError& e) {
        if (!ReattachedAfter(e)) throw;
    }
    return Generator(aTableName).GetId64();
}

std::int32_t TkvGetGenerator::GetIdValue(const std::string& aTableName) {
    try {
        return Generator(aTableName).GetId();
    } catch (const EFIBInterBaseError& e) {
        if (!ReattachedAfter(e)) throw;
    }
    return Generator(aTableName).GetId();
}

std::int64_t TkvGetGenerator::Requests() const {
    std::int64_t total = 0;
    // This is the sum over every table seen so far.
    for (const auto& [name, generator] : FGeneratorList) total += generator->Requests();
    return total;
}

}  // namespace kv
