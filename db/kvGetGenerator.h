#pragma once
// New keys from the database's generators: the generator of table T is GEN_T. TkvGenerator
// reserves a block of values per server request (GEN_ID with the block size as its step) and
// hands them out one by one, in ascending order; TkvGetGenerator keeps one TkvGenerator per
// table on a read-only transaction of its own.
//
// Values are 64-bit throughout. The 32-bit calls are for INTEGER keys: a value outside the
// 32-bit range is refused, never cut.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"

namespace kv {

class EFIBInterBaseError;
class TFIBDatabase;
class TFIBQuery;
class TkvTransaction;

// A refused request: a block size below 1 (GEN_ID with a step of 0 reserves nothing, a
// negative one moves the generator back, so keys would repeat), a table name that is not a
// plain identifier, a value that an INTEGER key cannot hold.
class EKvGeneratorError : public platform::Exception {
public:
    using Exception::Exception;
};

// Longest generator name the server takes, "GEN_" included.
inline constexpr std::size_t kMaxGeneratorNameLength = 31;

// A letter, then letters, digits, "_" and "$" (ASCII), short enough for "GEN_" + name.
[[nodiscard]] bool IsPlainTableName(std::string_view tableName);

class TkvGenerator {
public:
    // Prepares "SELECT GEN_ID(GEN_<table>, <block>) from RDB$DATABASE" on the transaction's
    // connection: a server error (a missing generator) passes through. EKvGeneratorError for
    // a block size below 1 or a table name that is not a plain identifier, before anything
    // is sent.
    TkvGenerator(const std::string& aTableName, TkvTransaction& aTransaction, int aBufferSize);
    ~TkvGenerator();
    TkvGenerator(const TkvGenerator&) = delete;
    TkvGenerator& operator=(const TkvGenerator&) = delete;

    // The next value: from the block, or from a new block when it is used up. A failed request
    // leaves the block as it was.
    std::int64_t GetId64();
    // The same for an INTEGER key; EKvGeneratorError for a value outside the 32-bit range
    // (the value is used up all the same).
    std::int32_t GetId();

    const std::string& TableName() const { return tableName_; }
    // Server requests so far (executions of the statement).
    std::int64_t Requests() const { return requests_; }
    // Values left in the current block.
    std::size_t Buffered() const { return fBufferedIdList.size(); }

private:
    std::string tableName_;
    std::unique_ptr<TFIBQuery> fQueryGen;
    std::deque<std::int64_t> fBufferedIdList;
    int fBufferSize;
    std::int64_t requests_ = 0;
};

class TkvGetGenerator {
public:
    // EKvGeneratorError for a block size below 1. The own transaction is read-only (read
    // committed) on `aDatabase`.
    TkvGetGenerator(TFIBDatabase* aDatabase, int aBufferSize);
    ~TkvGetGenerator();
    TkvGetGenerator(const TkvGetGenerator&) = delete;
    TkvGetGenerator& operator=(const TkvGetGenerator&) = delete;

    // The next key of the table (names compared ignoring case). Starts the own transaction
    // when it is not running. After the connection was lost and re-attached the request is
    // made once more on the new attachment: a generator is outside every transaction, so
    // nothing is repeated.
    std::int64_t GetIdValue64(const std::string& aTableName);
    std::int32_t GetIdValue(const std::string& aTableName);

    int BufferSize() const { return FBufferSize; }
    TFIBDatabase* Database() const { return FDatabase; }
    TkvTransaction& Transaction() { return *FTransaction; }
    // Server requests of every table's generator.
    std::int64_t Requests() const;

private:
    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    TkvGenerator& Generator(const std::string& aTableName);
    // The request may be made again on the new attachment.
    bool ReattachedAfter(const EFIBInterBaseError& error) const;

    std::map<std::string, std::unique_ptr<TkvGenerator>, CaseInsensitiveLess> FGeneratorList;
    TFIBDatabase* FDatabase;
    std::unique_ptr<TkvTransaction> FTransaction;
    int FBufferSize;
};

}  // namespace kv
