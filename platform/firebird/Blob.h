#pragma once
// A BLOB opened for reading or created for writing (move-only; closed when destroyed).
// Contents are bytes as stored: text BLOBs of the suite are Windows-1250.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/firebird/Values.h"

namespace Firebird {
class IAttachment;
class ITransaction;
class IBlob;
}  // namespace Firebird

namespace platform::fb {

namespace detail {
class Status;
}

class Attachment;
class Transaction;
struct Column;

// How a BLOB's contents become a value: as their bytes, or as Windows-1250 text turned into
// UTF-8 (a text BLOB whose character set the one text rule converts, see IsWin1250CharSet).
enum class BlobText { Bytes, Win1250 };
BlobText BlobTextOf(const Column& column);

class Blob {
public:
    // Segments are read and written in pieces of this size (the largest a segment can be).
    static constexpr std::size_t kSegmentSize = 65535;

    Blob() noexcept;
    ~Blob();
    Blob(Blob&& other) noexcept;
    Blob& operator=(Blob&& other) noexcept;

    [[nodiscard]] static Blob Open(Attachment& attachment, Transaction& transaction, const BlobId& id);
    [[nodiscard]] static Blob Create(Attachment& attachment, Transaction& transaction);
    [[nodiscard]] static Blob Open(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, const BlobId& id);
    [[nodiscard]] static Blob Create(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction);

    // The whole contents of a BLOB, read in large segments; the BLOB is closed at once.
    [[nodiscard]] static std::string ReadAll(Attachment& attachment, Transaction& transaction, const BlobId& id);
    // The same as the value the layers above keep: the one place a BLOB is read and converted.
    [[nodiscard]] static std::string ReadValue(Attachment& attachment, Transaction& transaction, const BlobId& id,
                                               BlobText text);
    // A new BLOB with these contents; returns its id (to be stored in the same transaction).
    static BlobId Store(Attachment& attachment, Transaction& transaction, std::string_view bytes);
    static BlobId Store(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                        std::string_view bytes);

    bool IsOpen() const noexcept { return handle_ != nullptr; }
    const BlobId& Id() const noexcept { return id_; }

    std::int64_t TotalLength();
    // Reads the rest of the BLOB and closes it.
    std::string ReadRest();
    // Up to `size` bytes into `buffer`; 0 at the end.
    std::size_t Read(void* buffer, std::size_t size);
    void Write(std::string_view bytes);  // in segments of kSegmentSize
    void Close();
    void Cancel();  // drops a BLOB being created

private:
    Blob(Firebird::IBlob* handle, const BlobId& id);
    void RequireOpen() const;

    Firebird::IBlob* handle_ = nullptr;
    BlobId id_{0, 0};
    std::unique_ptr<detail::Status> status_;
    bool eof_ = false;
};

}  // namespace platform::fb
