#pragma once
// Reading the answers of the client's information calls (getInfo of attachments, statements
// and BLOBs, the services manager's query): one-byte tags, little-endian integers and data
// counted by a 16-bit length. The getInfo answers are tag, length, data items ending with
// isc_info_end. The one reader of them all.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fb::detail {

struct InfoItem {
    unsigned char tag;
    std::string_view data;
};

// Reads an answer front to back; every read checks the bounds, and a read past the end raises
// FbClientError "<what> is malformed".
class InfoReader {
public:
    explicit InfoReader(std::string_view data, const char* what = "The server's information answer")
        : data_(data), what_(what) {}

    bool AtEnd() const noexcept { return pos_ >= data_.size(); }
    unsigned char Peek() const noexcept { return AtEnd() ? 0 : static_cast<unsigned char>(data_[pos_]); }
    unsigned char Byte();
    // A little-endian unsigned integer of `size` bytes (1 to 8).
    std::uint64_t Unsigned(std::size_t size);
    // The next `length` bytes.
    std::string_view Bytes(std::size_t length);
    // A 16-bit length and that many bytes.
    std::string_view Counted();
    // A tag with its counted data.
    InfoItem Item();
    [[noreturn]] void Malformed() const;

private:
    void Need(std::size_t n) const;

    std::string_view data_;
    const char* what_;
    std::size_t pos_ = 0;
};

// The items of a getInfo answer; FbClientError when it was truncated or is malformed.
[[nodiscard]] std::vector<InfoItem> ParseInfo(std::string_view buffer);
// The items of a list nested in an item (no end marker of its own: up to the data's end).
[[nodiscard]] std::vector<InfoItem> ParseInfoList(std::string_view data);

// A little-endian integer of 1 to 8 bytes (isc_portable_integer).
[[nodiscard]] std::int64_t InfoInteger(std::string_view data);

// A count byte followed by that many length-prefixed strings (the version items).
[[nodiscard]] std::vector<std::string> InfoStrings(std::string_view data);

}  // namespace platform::fb::detail
