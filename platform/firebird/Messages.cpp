#include "platform/firebird/Messages.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"
#include "platform/core/Win1250.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/Text.h"

namespace platform::fb {
namespace {

constexpr unsigned kMaxVarchar = 32765;

// Bytes of the data of an item (a VARCHAR adds its length word).
unsigned DataSize(const Column& c) { return c.type == SQL_VARYING ? c.length + 2 : c.length; }

bool IsInteger(unsigned type) { return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64; }
bool IsFloating(unsigned type) { return type == SQL_FLOAT || type == SQL_DOUBLE || type == SQL_D_FLOAT; }
bool IsText(unsigned type) { return type == SQL_TEXT || type == SQL_VARYING; }
bool IsBlob(unsigned type) { return type == SQL_BLOB || type == SQL_QUAD || type == SQL_ARRAY; }

template <typename T>
void Store(unsigned char* p, T value) {
    std::memcpy(p, &value, sizeof value);
}

// Text kept as UTF-8 for these character sets, converted to Windows-1250 for NONE/WIN1250.
bool TakesUtf8(unsigned charSet) {
    return charSet != charsets::kNone && charSet != charsets::kWin1250 && charSet != charsets::kOctets;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

OutputMessage::OutputMessage(Metadata metadata)
    : metadata_(std::move(metadata)), buffer_(metadata_.MessageLength(), 0) {}

const Column& OutputMessage::Col(unsigned index) const {
    if (index >= metadata_.Count())
        throw FbClientError("Column index " + std::to_string(index) + " out of range (" +
                            std::to_string(metadata_.Count()) + " columns)");
    return metadata_.Columns()[index];
}

int OutputMessage::IndexOf(std::string_view name) const {
    const auto& columns = metadata_.Columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string& own = columns[i].alias.empty() ? columns[i].name : columns[i].alias;
        if (platform::AnsiSameText(own, name)) return static_cast<int>(i);
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------

InputMessage::InputMessage(Metadata native)
    : native_(std::move(native)),
      current_(native_),
      overrides_(native_.Count()),
      pendingBlobs_(native_.Count()),
      buffer_(native_.MessageLength(), 0) {
    ClearAll();
}

void InputMessage::CheckIndex(unsigned i) const {
    if (i >= native_.Count())
        throw FbClientError("Parameter index " + std::to_string(i) + " out of range (" +
                            std::to_string(native_.Count()) + " parameters)");
}

const Column& InputMessage::Param(unsigned i) const {
    CheckIndex(i);
    return current_.Columns()[i];
}

const Column& InputMessage::NativeParam(unsigned i) const {
    CheckIndex(i);
    return native_.Columns()[i];
}

void InputMessage::SetNullFlag(unsigned i, bool null) {
    Store<std::int16_t>(buffer_.data() + current_.Columns()[i].nullOffset, null ? -1 : 0);
}

void InputMessage::SetNull(unsigned i) {
    CheckIndex(i);
    pendingBlobs_[i].reset();
    SetNullFlag(i, true);
}

void InputMessage::ClearAll() {
    for (unsigned i = 0; i < Count(); ++i) SetNull(i);
}

void InputMessage::Describe(unsigned i, const Description& d) {
    const Column& now = current_.Columns()[i];
    if (now.type == d.type && now.length == d.length && now.scale == d.scale &&
        now.charSet == d.charSet && now.subType == d.subType)
        return;
    const Column& native = native_.Columns()[i];
    const bool isNative = native.type == d.type && native.length == d.length && native.scale == d.scale &&
                          native.charSet == d.charSet && native.subType == d.subType;
    overrides_[i] = isNative ? std::nullopt : std::optional<Description>(d);
    Rebuild();
}

void InputMessage::Rebuild() {
    Metadata next = native_;
    if (std::any_of(overrides_.begin(), overrides_.end(), [](const auto& o) { return o.has_value(); })) {
        detail::Status status;
        const detail::Reference<Firebird::IMetadataBuilder> builder(native_.Handle()->getBuilder(&status));
        for (unsigned i = 0; i < overrides_.size(); ++i) {
            if (!overrides_[i]) continue;
            const Description& d = *overrides_[i];
            // The low bit of the type asks for a null indicator, which every parameter has.
            builder->setType(&status, i, d.type | 1);
            builder->setLength(&status, i, d.length);
            builder->setScale(&status, i, d.scale);
            builder->setSubType(&status, i, d.subType);
            builder->setCharSet(&status, i, d.charSet);
        }
        const detail::Reference<Firebird::IMessageMetadata> built(builder->getMetadata(&status));
        next = Metadata(built.get());
    }
    // Carry every value over; a parameter whose type changed is null until the caller sets it.
    std::vector<unsigned char> buffer(next.MessageLength(), 0);
    for (unsigned i = 0; i < Count(); ++i) {
        const Column& from = current_.Columns()[i];
        const Column& to = next.Columns()[i];
        const bool same = from.type == to.type && from.length == to.length && from.scale == to.scale &&
                          from.charSet == to.charSet && from.subType == to.subType;
        std::int16_t null = -1;
        if (same) {
            std::memcpy(&null, buffer_.data() + from.nullOffset, sizeof null);
            std::memcpy(buffer.data() + to.offset, buffer_.data() + from.offset, DataSize(from));
        }
        Store(buffer.data() + to.nullOffset, null);
    }
    current_ = std::move(next);
    buffer_ = std::move(buffer);
}

void InputMessage::SetInt64(unsigned i, std::int64_t value, int scale) {
    CheckIndex(i);
    const Column& native = native_.Columns()[i];
    pendingBlobs_[i].reset();
    if (IsInteger(native.type)) {
        std::int64_t scaled = 0;
        bool fits = true;
        try {
            scaled = Rescale(value, scale, native.scale);
        } catch (const FbClientError&) {
            fits = false;
        }
        if (native.type == SQL_SHORT)
            fits = fits && scaled >= std::numeric_limits<std::int16_t>::min() &&
                   scaled <= std::numeric_limits<std::int16_t>::max();
        if (native.type == SQL_LONG)
            fits = fits && scaled >= std::numeric_limits<std::int32_t>::min() &&
                   scaled <= std::numeric_limits<std::int32_t>::max();
        if (fits) {
            Describe(i, {native.type, native.subType, native.length, native.scale, native.charSet});
            unsigned char* data = DataOf(i);
            if (native.type == SQL_SHORT) Store(data, static_cast<std::int16_t>(scaled));
            else if (native.type == SQL_LONG) Store(data, static_cast<std::int32_t>(scaled));
            else Store(data, scaled);
            return SetNullFlag(i, false);
        }
    } else if (IsFloating(native.type)) {
        const double number = scale < 0 ? static_cast<double>(value) / std::pow(10.0, -scale)
                                         : static_cast<double>(value) * std::pow(10.0, scale);
        return SetDouble(i, number);
    }
    // Out of the column's range or not a number column: the server converts (and complains).
    Describe(i, {SQL_INT64, 0, 8, scale, 0});
    Store(DataOf(i), value);
    SetNullFlag(i, false);
}

void InputMessage::SetDouble(unsigned i, double value) {
    CheckIndex(i);
    const Column& native = native_.Columns()[i];
    pendingBlobs_[i].reset();
    if (native.type == SQL_FLOAT) {
        Describe(i, {native.type, native.subType, native.length, native.scale, native.charSet});
        Store(DataOf(i), static_cast<float>(value));
    } else {
        Describe(i, IsFloating(native.type) ? Description{native.type, native.subType, native.length, 0, native.charSet}
                                            : Description{SQL_DOUBLE, 0, 8, 0, 0});
        Store(DataOf(i), value);
    }
    SetNullFlag(i, false);
}

void InputMessage::SetDateTime(unsigned i, TDateTime value) {
    CheckIndex(i);
    const Column& native = native_.Columns()[i];
    pendingBlobs_[i].reset();
    const ISC_TIMESTAMP ts = ToTimestamp(value);
    switch (native.type) {
        case SQL_TYPE_DATE:
            Describe(i, {native.type, native.subType, native.length, native.scale, native.charSet});
            Store(DataOf(i), ts.timestamp_date);
            break;
        case SQL_TYPE_TIME:
            Describe(i, {native.type, native.subType, native.length, native.scale, native.charSet});
            Store(DataOf(i), ts.timestamp_time);
            break;
        default:
            Describe(i, native.type == SQL_TIMESTAMP
                            ? Description{native.type, native.subType, native.length, native.scale, native.charSet}
                            : Description{SQL_TIMESTAMP, 0, 8, 0, 0});
            Store(DataOf(i), ts);
    }
    SetNullFlag(i, false);
}

void InputMessage::SetBool(unsigned i, bool value) {
    CheckIndex(i);
    const Column& native = native_.Columns()[i];
    // Flags kept in SMALLINT columns (from before the server had BOOLEAN) take 1 and 0.
    if (IsInteger(native.type)) return SetInt64(i, value ? 1 : 0, 0);
    pendingBlobs_[i].reset();
    Describe(i, native.type == SQL_BOOLEAN
                    ? Description{native.type, native.subType, native.length, native.scale, native.charSet}
                    : Description{SQL_BOOLEAN, 0, 1, 0, 0});
    DataOf(i)[0] = value ? 1 : 0;
    SetNullFlag(i, false);
}

void InputMessage::SetBlobId(unsigned i, const BlobId& id) {
    CheckIndex(i);
    const Column& native = native_.Columns()[i];
    pendingBlobs_[i].reset();
    if (IsBlob(native.type)) {
        Describe(i, {native.type, native.subType, native.length, native.scale, native.charSet});
    } else {
        // A BLOB for a text parameter: the server reads it as text.
        Describe(i, {SQL_BLOB, IsText(native.type) ? 1 : 0, 8, 0, IsText(native.type) ? native.charSet : 0});
    }
    Store(DataOf(i), id);
    SetNullFlag(i, false);
}

void InputMessage::SetString(unsigned i, std::string_view utf8) {
    CheckIndex(i);
    const Column& native = native_.Columns()[i];
    const bool binary = IsBlob(native.type) ? native.subType != 1 : native.charSet == charsets::kOctets;
    if (binary || TakesUtf8(native.charSet)) return SetBytes(i, utf8);
    std::string bytes;
    try {
        bytes = platform::Utf8ToWin1250(utf8);
    } catch (const platform::EConvertError& e) {
        throw platform::EConvertError(e.Message() + " (parametr " + std::to_string(i + 1) + ")");
    }
    SetBytes(i, bytes);
}

void InputMessage::SetBytes(unsigned i, std::string_view bytes) {
    CheckIndex(i);
    const Column& native = native_.Columns()[i];
    if (IsBlob(native.type)) {
        Describe(i, {native.type, native.subType, native.length, native.scale, native.charSet});
        pendingBlobs_[i] = std::string(bytes);
        // The id is written when the statement runs; until then a zero id stands in.
        Store(DataOf(i), BlobId{0, 0});
        return SetNullFlag(i, false);
    }
    pendingBlobs_[i].reset();
    PutText(i, bytes, IsText(native.type) ? native.charSet : charsets::kNone);
}

void InputMessage::PutText(unsigned i, std::string_view bytes, unsigned charSet) {
    if (bytes.size() > kMaxVarchar)
        throw FbClientError("Parameter " + std::to_string(i + 1) + ": a text of " + std::to_string(bytes.size()) +
                            " bytes is longer than a VARCHAR can carry");
    const Column& native = native_.Columns()[i];
    const Column& now = current_.Columns()[i];
    const bool nativeFits = IsText(native.type) && bytes.size() <= native.length;
    const bool currentFits = now.type == SQL_VARYING && bytes.size() <= now.length && now.charSet == charSet;
    if (nativeFits) {
        Describe(i, {native.type, native.subType, native.length, native.scale, native.charSet});
    } else if (!currentFits) {
        // Too long for the column (the server reports the truncation) or not a text column:
        // described as VARCHAR, rounded up so that similar values do not re-describe it again.
        const unsigned length = std::min<unsigned>(kMaxVarchar, (static_cast<unsigned>(bytes.size()) / 64 + 1) * 64);
        Describe(i, {SQL_VARYING, 0, std::max<unsigned>(length, static_cast<unsigned>(bytes.size())), 0, charSet});
    }
    const Column& c = current_.Columns()[i];
    unsigned char* data = DataOf(i);
    if (c.type == SQL_TEXT) {
        std::memcpy(data, bytes.data(), bytes.size());
        // CHAR is padded: with blanks, binary (OCTETS) values with zero bytes.
        std::memset(data + bytes.size(), c.charSet == charsets::kOctets ? 0 : ' ', c.length - bytes.size());
    } else {
        Store(data, static_cast<std::uint16_t>(bytes.size()));
        std::memcpy(data + 2, bytes.data(), bytes.size());
    }
    SetNullFlag(i, false);
}

bool InputMessage::HasPendingBlobs() const noexcept {
    return std::any_of(pendingBlobs_.begin(), pendingBlobs_.end(), [](const auto& b) { return b.has_value(); });
}

void InputMessage::StorePendingBlobs(const std::function<BlobId(std::string_view)>& store) {
    for (unsigned i = 0; i < pendingBlobs_.size(); ++i)
        if (pendingBlobs_[i]) Store(DataOf(i), store(*pendingBlobs_[i]));
}

}  // namespace platform::fb
