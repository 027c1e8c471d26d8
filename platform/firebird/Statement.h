#pragma once
// A prepared statement (dialect 3) and the cursor of a select. Both move-only.
//
//   Statement st = Statement::Prepare(att, tra, "SELECT ID, NAZWA FROM KLIENCI WHERE ID > ?");
//   st.Params().SetInt32(0, 100);
//   Cursor cursor = st.Open(tra);
//   while (cursor.FetchNext()) use(cursor.Row().GetInt32(0), cursor.Row().GetString(1));
//
// FetchNext fills the statement's output buffer in place: the client library brings rows in
// batches over the wire and nothing here allocates or calls the server per row.
//
// Lifetimes: neither may outlive its attachment (see Attachment.h). A statement may outlive
// the transaction it was prepared in. A cursor may outlive its statement and its transaction:
// its buffer is shared, and once either is gone its next fetch raises isc_bad_result_set;
// destroying it is always safe.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/firebird/Messages.h"
#include "platform/firebird/Text.h"

namespace Firebird {
class IAttachment;
class IStatement;
class IResultSet;
}  // namespace Firebird

namespace platform::fb {

namespace detail {
class Status;
}

class Attachment;
class Transaction;

// isc_info_sql_stmt_* values.
enum class StatementType {
    Unknown = 0,
    Select = 1,
    Insert = 2,
    Update = 3,
    Delete = 4,
    Ddl = 5,
    GetSegment = 6,
    PutSegment = 7,
    ExecProcedure = 8,
    StartTransaction = 9,
    Commit = 10,
    Rollback = 11,
    SelectForUpdate = 12,
    SetGenerator = 13,
    Savepoint = 14,
};

struct RecordCounts {
    std::uint64_t selected = 0;
    std::uint64_t inserted = 0;
    std::uint64_t updated = 0;
    std::uint64_t deleted = 0;
};

class Cursor {
public:
    Cursor() noexcept;
    ~Cursor();
    Cursor(Cursor&& other) noexcept;
    Cursor& operator=(Cursor&& other) noexcept;

    // The next row into Row(); false at the end. FbError when the server fails.
    bool FetchNext();
    bool Eof() const noexcept { return eof_; }
    bool IsOpen() const noexcept { return handle_ != nullptr; }
    void Close();

    // The current row: the statement's output buffer (shared, so it outlives the statement).
    const OutputMessage& Row() const noexcept { return *output_; }

private:
    friend class Statement;
    Cursor(Firebird::IResultSet* handle, std::shared_ptr<OutputMessage> output);

    Firebird::IResultSet* handle_ = nullptr;
    std::shared_ptr<OutputMessage> output_;
    unsigned char* buffer_ = nullptr;
    std::unique_ptr<detail::Status> status_;
    bool eof_ = true;
};

class Statement {
public:
    Statement() noexcept;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;

    // `sql` is UTF-8 with positional "?" parameters (see ParseNamedParams).
    [[nodiscard]] static Statement Prepare(Attachment& attachment, Transaction& transaction, std::string_view sql);

    bool Prepared() const noexcept { return handle_ != nullptr; }
    StatementType Type() const noexcept { return type_; }
    // True for statements that return rows through a cursor (selects, selectable procedures).
    bool HasCursor() const noexcept { return hasCursor_; }

    InputMessage& Params() noexcept { return input_; }
    const InputMessage& Params() const noexcept { return input_; }
    const OutputMessage& Output() const noexcept { return *output_; }
    const Metadata& InputLayout() const noexcept { return input_.Layout(); }
    const Metadata& OutputLayout() const noexcept { return output_->Layout(); }

    // Runs the statement with the current parameters; values it returns (EXECUTE PROCEDURE,
    // RETURNING, a singleton select) land in Output(). SQL that starts or ends transactions
    // (SET TRANSACTION, COMMIT, ROLLBACK) is refused: that is Transaction's business.
    void Execute(Transaction& transaction);
    // Opens a cursor on the statement; one cursor at a time.
    [[nodiscard]] Cursor Open(Transaction& transaction);

    // Records changed by the last execution (inserted + updated + deleted).
    std::uint64_t RowsAffected();
    RecordCounts Counts();
    std::string Plan(bool detailed = false);

    void Free();
    Firebird::IStatement* Handle() const noexcept { return handle_; }

private:
    void RequirePrepared() const;
    void StoreBlobParams(Transaction& transaction);

    Firebird::IStatement* handle_ = nullptr;
    Firebird::IAttachment* attachment_ = nullptr;  // referenced, for the BLOB parameters
    std::unique_ptr<detail::Status> status_;
    StatementType type_ = StatementType::Unknown;
    bool hasCursor_ = false;
    InputMessage input_;
    std::shared_ptr<OutputMessage> output_ = std::make_shared<OutputMessage>();
};

}  // namespace platform::fb
