#include "platform/firebird/InfoBuffer.h"

#include <ibase.h>

#include "platform/firebird/FbError.h"

namespace platform::fb::detail {

void InfoReader::Need(std::size_t n) const {
    if (n > data_.size() || pos_ > data_.size() - n) Malformed();
}

void InfoReader::Malformed() const { throw FbClientError(std::string(what_) + " is malformed"); }

unsigned char InfoReader::Byte() {
    Need(1);
    return static_cast<unsigned char>(data_[pos_++]);
}

std::uint64_t InfoReader::Unsigned(std::size_t size) {
    if (size == 0 || size > 8) Malformed();
    Need(size);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(data_[pos_ + i])) << (8 * i);
    pos_ += size;
    return value;
}

std::string_view InfoReader::Bytes(std::size_t length) {
    Need(length);
    const std::string_view data = data_.substr(pos_, length);
    pos_ += length;
    return data;
}

std::string_view InfoReader::Counted() { return Bytes(static_cast<std::size_t>(Unsigned(2))); }

InfoItem InfoReader::Item() {
    const unsigned char tag = Byte();
    return {tag, Counted()};
}

std::vector<InfoItem> ParseInfo(std::string_view buffer) {
    std::vector<InfoItem> items;
    InfoReader in(buffer);
    while (!in.AtEnd()) {
        if (in.Peek() == isc_info_end) return items;
        if (in.Peek() == isc_info_truncated) throw FbClientError("The server's information answer was truncated");
        items.push_back(in.Item());
    }
    in.Malformed();  // no end marker
}

std::vector<InfoItem> ParseInfoList(std::string_view data) {
    std::vector<InfoItem> items;
    InfoReader in(data);
    while (!in.AtEnd() && in.Peek() != isc_info_end) items.push_back(in.Item());
    return items;
}

std::int64_t InfoInteger(std::string_view data) {
    if (data.empty() || data.size() > 8) return 0;
    std::uint64_t value = InfoReader(data).Unsigned(data.size());
    // Sign-extend from the item's width.
    const unsigned bits = static_cast<unsigned>(data.size() * 8);
    if (bits < 64 && (value >> (bits - 1)) != 0) value |= ~std::uint64_t{0} << bits;
    return static_cast<std::int64_t>(value);
}

std::vector<std::string> InfoStrings(std::string_view data) {
    std::vector<std::string> strings;
    if (data.empty()) return strings;
    InfoReader in(data);
    const unsigned count = in.Byte();
    for (unsigned i = 0; i < count && !in.AtEnd(); ++i) {
        const std::size_t length = in.Byte();
        strings.emplace_back(in.Bytes(length));
    }
    return strings;
}

}  // namespace platform::fb::detail
