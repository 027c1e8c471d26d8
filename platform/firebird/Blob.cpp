#include "platform/firebird/Blob.h"

#include <algorithm>
#include <utility>

#include "platform/firebird/Attachment.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/FbError.h"
#include "platform/core/Win1250.h"
#include "platform/firebird/InfoBuffer.h"
#include "platform/firebird/Metadata.h"
#include "platform/firebird/Text.h"
#include "platform/firebird/Transaction.h"

namespace platform::fb {
namespace {

Firebird::IAttachment* AttachmentHandle(Attachment& attachment) {
    if (!attachment.Connected()) throw FbClientError("The database is not connected");
    return attachment.Handle();
}

}  // namespace

Blob::Blob() noexcept = default;

Blob::Blob(Firebird::IBlob* handle, const BlobId& id) : handle_(handle), id_(id), status_(detail::NewStatus()) {}

Blob::~Blob() {
    if (handle_ == nullptr) return;
    handle_->close(status_->Quiet());
    if (status_->Failed()) handle_->release();
    handle_ = nullptr;
}

Blob::Blob(Blob&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), id_(other.id_), status_(std::move(other.status_)), eof_(other.eof_) {}

Blob& Blob::operator=(Blob&& other) noexcept {
    if (this != &other) {
        Blob old(std::move(*this));
        handle_ = std::exchange(other.handle_, nullptr);
        id_ = other.id_;
        status_ = std::move(other.status_);
        eof_ = other.eof_;
    }
    return *this;
}

Blob Blob::Open(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, const BlobId& id) {
    detail::Status status;
    BlobId copy = id;
    Firebird::IBlob* handle = attachment->openBlob(&status, transaction, &copy, 0, nullptr);
    return Blob(handle, id);
}

Blob Blob::Create(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction) {
    detail::Status status;
    BlobId id{0, 0};
    Firebird::IBlob* handle = attachment->createBlob(&status, transaction, &id, 0, nullptr);
    return Blob(handle, id);
}

Blob Blob::Open(Attachment& attachment, Transaction& transaction, const BlobId& id) {
    return Open(AttachmentHandle(attachment), transaction.Handle(), id);
}

Blob Blob::Create(Attachment& attachment, Transaction& transaction) {
    return Create(AttachmentHandle(attachment), transaction.Handle());
}

std::string Blob::ReadAll(Attachment& attachment, Transaction& transaction, const BlobId& id) {
    return Open(attachment, transaction, id).ReadRest();
}

BlobText BlobTextOf(const Column& column) {
    return column.subType == 1 && IsWin1250CharSet(column.charSet) ? BlobText::Win1250 : BlobText::Bytes;
}

std::string Blob::ReadValue(Attachment& attachment, Transaction& transaction, const BlobId& id, BlobText text) {
    std::string bytes = ReadAll(attachment, transaction, id);
    return text == BlobText::Win1250 ? platform::Win1250ToUtf8(bytes) : bytes;
}

BlobId Blob::Store(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, std::string_view bytes) {
    Blob blob = Create(attachment, transaction);
    blob.Write(bytes);
    blob.Close();
    return blob.Id();
}

BlobId Blob::Store(Attachment& attachment, Transaction& transaction, std::string_view bytes) {
    return Store(AttachmentHandle(attachment), transaction.Handle(), bytes);
}

void Blob::RequireOpen() const {
    if (handle_ == nullptr) throw FbClientError("The BLOB is not open");
}

std::int64_t Blob::TotalLength() {
    RequireOpen();
    const unsigned char items[] = {isc_info_blob_total_length, isc_info_end};
    unsigned char answer[32] = {};
    handle_->getInfo(&*status_, sizeof items, items, sizeof answer, answer);
    for (const auto& item : detail::ParseInfo({reinterpret_cast<const char*>(answer), sizeof answer}))
        if (item.tag == isc_info_blob_total_length) return detail::InfoInteger(item.data);
    return 0;
}

std::size_t Blob::Read(void* buffer, std::size_t size) {
    RequireOpen();
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size && !eof_) {
        unsigned got = 0;
        const auto ask = static_cast<unsigned>(std::min(size - done, kSegmentSize));
        const int result = handle_->getSegment(&*status_, ask, out + done, &got);
        if (result == Firebird::IStatus::RESULT_NO_DATA) eof_ = true;
        else if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT)
            throw FbClientError("The client library answered a BLOB read with " + std::to_string(result));
        done += got;
    }
    return done;
}

std::string Blob::ReadRest() {
    RequireOpen();
    std::string contents;
    // Reading straight into the result: the total length is known, so one allocation.
    contents.resize(static_cast<std::size_t>(std::max<std::int64_t>(TotalLength(), 0)));
    std::size_t filled = Read(contents.data(), contents.size());
    while (!eof_) {
        // The length said less than there is (a BLOB being written meanwhile): keep going.
        contents.resize(filled + kSegmentSize);
        filled += Read(contents.data() + filled, kSegmentSize);
    }
    contents.resize(filled);
    Close();
    return contents;
}

void Blob::Write(std::string_view bytes) {
    RequireOpen();
    while (!bytes.empty()) {
        const std::size_t piece = std::min(bytes.size(), kSegmentSize);
        handle_->putSegment(&*status_, static_cast<unsigned>(piece), bytes.data());
        bytes.remove_prefix(piece);
    }
}

void Blob::Close() {
    if (handle_ == nullptr) return;
    handle_->close(&*status_);
    handle_ = nullptr;  // released by the successful close
}

void Blob::Cancel() {
    if (handle_ == nullptr) return;
    handle_->cancel(status_->Quiet());
    if (status_->Failed()) handle_->release();
    handle_ = nullptr;
}

}  // namespace platform::fb
