#include "platform/firebird/Metadata.h"

#include <ibase.h>

#include <utility>

#include "platform/firebird/Client.h"

namespace platform::fb {
namespace {

std::string Str(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

Metadata::Metadata(Firebird::IMessageMetadata* metadata) {
    if (metadata == nullptr) return;
    detail::Status status;
    const unsigned count = metadata->getCount(&status);
    columns_.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        Column& c = columns_[i];
        c.name = Str(metadata->getField(&status, i));
        c.alias = Str(metadata->getAlias(&status, i));
        c.relation = Str(metadata->getRelation(&status, i));
        c.owner = Str(metadata->getOwner(&status, i));
        c.type = metadata->getType(&status, i) & ~1u;
        c.subType = metadata->getSubType(&status, i);
        c.length = metadata->getLength(&status, i);
        c.scale = metadata->getScale(&status, i);
        c.charSet = metadata->getCharSet(&status, i);
        c.nullable = metadata->isNullable(&status, i);
        c.offset = metadata->getOffset(&status, i);
        c.nullOffset = metadata->getNullOffset(&status, i);
    }
    length_ = metadata->getMessageLength(&status);
    // The reference is taken once everything is read: a failed read leaves none behind.
    metadata->addRef();
    handle_ = metadata;
}

Metadata::~Metadata() { detail::Release(handle_); }

Metadata::Metadata(const Metadata& other)
    : handle_(other.handle_), columns_(other.columns_), length_(other.length_) {
    if (handle_ != nullptr) handle_->addRef();
}

Metadata& Metadata::operator=(const Metadata& other) {
    if (this != &other) *this = Metadata(other);
    return *this;
}

Metadata::Metadata(Metadata&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      columns_(std::move(other.columns_)),
      length_(std::exchange(other.length_, 0)) {}

Metadata& Metadata::operator=(Metadata&& other) noexcept {
    if (this != &other) {
        detail::Release(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        columns_ = std::move(other.columns_);
        length_ = std::exchange(other.length_, 0);
    }
    return *this;
}

std::string TypeName(const Column& c) {
    const bool exact = c.scale < 0 || c.subType == 1 || c.subType == 2;
    switch (c.type) {
        case SQL_TEXT: return "CHAR";
        case SQL_VARYING: return "VARCHAR";
        case SQL_SHORT: return exact ? "NUMERIC" : "SMALLINT";
        case SQL_LONG: return exact ? "NUMERIC" : "INTEGER";
        case SQL_INT64: return exact ? "NUMERIC" : "BIGINT";
        case SQL_FLOAT: return "FLOAT";
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return "DOUBLE PRECISION";
        case SQL_TIMESTAMP: return "TIMESTAMP";
        case SQL_TYPE_DATE: return "DATE";
        case SQL_TYPE_TIME: return "TIME";
        case SQL_BLOB: return "BLOB";
        case SQL_ARRAY: return "ARRAY";
        case SQL_QUAD: return "QUAD";
        case SQL_BOOLEAN: return "BOOLEAN";
        case SQL_NULL: return "NULL";
        default: return "type " + std::to_string(c.type);
    }
}

}  // namespace platform::fb
