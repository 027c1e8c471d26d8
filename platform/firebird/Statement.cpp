/*
 * Wraps a prepared Firebird statement and the result set of a select around the client library's
 * object interfaces. Statement::Prepare sends the SQL in the attachment's wire coding. It records
 * the statement type and the cursor flag, and it builds the input and output messages from the
 * server's metadata. Execute and Open hand the parameter buffer and the output layout to the
 * server, storing any pending BLOB parameters first. Open gives the Cursor a shared pointer to the
 * output message, so each FetchNext writes its row into the same buffer that the statement's
 * Output() shows.
 */
#include "platform/firebird/Statement.h"

#include <firebird/Interface.h>

#include <utility>

#include "platform/firebird/Attachment.h"
#include "platform/firebird/Blob.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/InfoBuffer.h"
#include "platform/firebird/Transaction.h"

namespace platform::fb {

// ---------------------------------------------------------------------------------------------
// Cursor

Cursor::Cursor() noexcept = default;

Cursor::Cursor(Firebird::IResultSet* handle, std::shared_ptr<OutputMessage> output)
    : handle_(handle), output_(std::move(output)), buffer_(output_->Data()), status_(detail::NewStatus()), eof_(false) {}

Cursor::~Cursor() {
    if (handle_ == nullptr) return;
    // A quiet status keeps the destructor from throwing. A failed close is only noted, and the
    // handle is then released by hand.
    handle_->close(status_->Quiet());
    // close releases the interface when it succeeds.
    if (status_->Failed()) handle_->release();
    handle_ = nullptr;
}

// The moved-from cursor is left without a handle and with eof_ true, so a later FetchNext on it
// returns false rather than throwing.
Cursor::Cursor(Cursor&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      output_(std::move(other.output_)),
      buffer_(std::exchange(other.buffer_, nullptr)),
      status_(std::move(other.status_)),
      eof_(std::exchange(other.eof_, true)) {}

Cursor& Cursor::operator=(Cursor&& other) noexcept {
    if (this != &other) {
        // old takes over this cursor's previous state and closes it when the block ends, after the
        // fields below have been taken from other.
        Cursor old(std::move(*this));
        handle_ = std::exchange(other.handle_, nullptr);
        output_ = std::move(other.output_);
        buffer_ = std::exchange(other.buffer_, nullptr);
        status_ = std::move(other.status_);
        eof_ = std::exchange(other.eof_, true);
    }
    return *this;
}

bool Cursor::FetchNext() {
    // eof_ is checked before the handle, so a cursor that reached its end, was closed or was
    // default-constructed answers false without touching a null handle.
    if (eof_) return false;
    if (handle_ == nullptr) throw FbClientError("The cursor is not open");
    const int result = handle_->fetchNext(&*status_, buffer_);
    if (result == Firebird::IStatus::RESULT_OK) return true;
    if (result == Firebird::IStatus::RESULT_NO_DATA) {
        eof_ = true;
        return false;
    }
    throw FbClientError("The client library answered a fetch with " + std::to_string(result));
}

void Cursor::Close() {
    if (handle_ == nullptr) return;
    // handle_ is cleared only after close returns, so a close that throws leaves the cursor open
    // for the destructor to close quietly.
    handle_->close(&*status_);
    handle_ = nullptr;
    eof_ = true;
}

// ---------------------------------------------------------------------------------------------
// Statement

Statement::Statement() noexcept = default;

Statement::~Statement() {
    if (handle_ != nullptr) {
        // This follows the cursor's pattern: free releases the interface on success, so release is
        // called only when the quiet free failed. The attachment reference taken in Prepare is
        // dropped after that.
        handle_->free(status_->Quiet());
        if (status_->Failed()) handle_->release();
        handle_ = nullptr;
    }
    detail::Release(attachment_);
}

Statement::Statement(Statement&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      attachment_(std::exchange(other.attachment_, nullptr)),
      status_(std::move(other.status_)),
      type_(std::exchange(other.type_, StatementType::Unknown)),
      hasCursor_(std::exchange(other.hasCursor_, false)),
      input_(std::move(other.input_)),
      output_(std::exchange(other.output_, std::make_shared<OutputMessage>())) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        Statement old(std::move(*this));
        handle_ = std::exchange(other.handle_, nullptr);
        attachment_ = std::exchange(other.attachment_, nullptr);
        status_ = std::move(other.status_);
        type_ = std::exchange(other.type_, StatementType::Unknown);
        hasCursor_ = std::exchange(other.hasCursor_, false);
        input_ = std::move(other.input_);
        output_ = std::exchange(other.output_, std::make_shared<OutputMessage>());
    }
    return *this;
}

namespace {

// Takes over the reference a get...Metadata call returned.
Metadata Adopt(Firebird::IMessageMetadata* metadata) {
    // The guard drops the reference that the get...Metadata call returned when this function
    // returns.
    const detail::Reference<Firebird::IMessageMetadata> returned(metadata);
    return Metadata(metadata);
}

}  // namespace

Statement Statement::Prepare(Attachment& attachment, Transaction& transaction, std::string_view sql) {
    if (!attachment.Connected()) throw FbClientError("The database is not connected");
    // The SQL is converted before its byte length is taken, because Windows-1250 text can be
    // shorter than its UTF-8 source.
    const std::string text = ToWire(attachment.Coding(), sql);
    Statement st;
    st.status_ = detail::NewStatus();
    detail::Status& status = *st.status_;
    // PREPARE_PREFETCH_METADATA has the server send the type, the flags and both metadata sets
    // along with the prepare, for the calls that follow.
    st.handle_ = attachment.Handle()->prepare(&status, transaction.Handle(), static_cast<unsigned>(text.size()),
                                              text.c_str(), SQL_DIALECT_V6,
                                              Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    // attachment_ is set only after prepare has succeeded. The reference added here is what the
    // destructor and Free release, and it keeps the attachment available to Blob::Store.
    st.attachment_ = attachment.Handle();
    st.attachment_->addRef();
    // The cast relies on StatementType using the isc_info_sql_stmt_* numbers.
    st.type_ = static_cast<StatementType>(st.handle_->getType(&status));
    const unsigned flags = st.handle_->getFlags(&status);
    st.hasCursor_ = (flags & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
    st.input_ = InputMessage(Adopt(st.handle_->getInputMetadata(&status)));
    st.output_ = std::make_shared<OutputMessage>(Adopt(st.handle_->getOutputMetadata(&status)));
    return st;
}

void Statement::RequirePrepared() const {
    if (handle_ == nullptr) throw FbClientError("The statement is not prepared");
}

void Statement::StoreBlobParams(Transaction& transaction) {
    // Each pending BLOB value is stored through the statement's attachment in the given
    // transaction before the statement runs.
    if (!input_.HasPendingBlobs()) return;
    Firebird::ITransaction* tra = transaction.Handle();
    input_.StorePendingBlobs([&](std::string_view bytes) { return Blob::Store(attachment_, tra, bytes); });
}

void Statement::Execute(Transaction& transaction) {
    RequirePrepared();
    // The check uses the type the server reported, so any spelling of SET TRANSACTION, COMMIT or
    // ROLLBACK is caught.
    if (type_ == StatementType::StartTransaction || type_ == StatementType::Commit ||
        type_ == StatementType::Rollback)
        throw FbClientError("Transactions are started and ended through Transaction, not by SQL text");
    StoreBlobParams(transaction);
    // With no parameters or no output columns, the metadata and the buffer are passed as null
    // pointers.
    const bool hasInput = input_.Count() > 0;
    const bool hasOutput = output_->Count() > 0;
    handle_->execute(&*status_, transaction.Handle(), hasInput ? input_.Layout().Handle() : nullptr,
                     hasInput ? input_.Data() : nullptr, hasOutput ? output_->Layout().Handle() : nullptr,
                     hasOutput ? output_->Data() : nullptr);
}

Cursor Statement::Open(Transaction& transaction) {
    RequirePrepared();
    StoreBlobParams(transaction);
    const bool hasInput = input_.Count() > 0;
    // Unlike Execute, this always passes the output layout, because the cursor's rows are fetched
    // into that message. The last argument asks for no cursor flags.
    Firebird::IResultSet* rs = handle_->openCursor(&*status_, transaction.Handle(),
                                                   hasInput ? input_.Layout().Handle() : nullptr,
                                                   hasInput ? input_.Data() : nullptr, output_->Layout().Handle(), 0);
    // The cursor shares output_, so a later open writes into the same buffer that this cursor's
    // Row() shows.
    return Cursor(rs, output_);
}

std::uint64_t Statement::RowsAffected() {
    RequirePrepared();
    return handle_->getAffectedRecords(&*status_);
}

RecordCounts Statement::Counts() {
    RequirePrepared();
    const unsigned char items[] = {isc_info_sql_records, isc_info_end};
    // The zeroed 128-byte buffer holds the one item: four counters, each with a tag, a two-byte
    // length and its value.
    unsigned char answer[128] = {};
    handle_->getInfo(&*status_, sizeof items, items, sizeof answer, answer);
    RecordCounts counts;
    for (const auto& item : detail::ParseInfo({reinterpret_cast<const char*>(answer), sizeof answer})) {
        if (item.tag != isc_info_sql_records) continue;
        // The item holds its own tag-length-value list (without an end marker of its own).
        for (const auto& inner : detail::ParseInfoList(item.data)) {
            // A counter that is missing from the answer stays 0 in counts.
            const auto value = static_cast<std::uint64_t>(detail::InfoInteger(inner.data));
            switch (inner.tag) {
                case isc_info_req_select_count: counts.selected = value; break;
                case isc_info_req_insert_count: counts.inserted = value; break;
                case isc_info_req_update_count: counts.updated = value; break;
                case isc_info_req_delete_count: counts.deleted = value; break;
                default: break;
            }
        }
    }
    return counts;
}

std::string Statement::Plan(bool detailed) {
    RequirePrepared();
    const char* plan = handle_->getPlan(&*status_, detailed);
    // The plan's coding is not announced, so it goes through ServerTextToUtf8. A null pointer
    // gives an empty string.
    return plan != nullptr ? ServerTextToUtf8(plan) : std::string();
}

void Statement::Free() {
    if (handle_ == nullptr) return;
    // handle_ is cleared only after free returns, so a free that throws leaves the statement
    // prepared for the destructor. The attachment reference is kept until then.
    handle_->free(&*status_);
    handle_ = nullptr;  // released by the successful free
    detail::Release(attachment_);
}

}  // namespace platform::fb
