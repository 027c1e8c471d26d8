/*
 * Keeps PNG entries back to back in one string. Each entry starts at the position recorded in
 * entries_ and ends where the next index starts, or at the buffer's end. Add appends bytes and
 * tags them with the kind set by SetAssignKind. Replace splices new bytes in and shifts the
 * positions of later entries. Get remembers the last two indices read, which CurrentBuffIndex
 * answers from.
 */
#include "ui/images/PngStore.h"

#include "platform/core/Exceptions.h"

namespace kv {

int TPngByteStore::Add(std::string_view png) {
    // Indices run from 0 to count_-1 without gaps. EndOf relies on this to find each entry's end
    // at the next index.
    const int index = count_++;
    entries_[index] = TEntry{static_cast<std::int64_t>(buffer_.size()), kind_};
    buffer_.append(png);
    current_ = index;
    return index;
}

std::size_t TPngByteStore::EndOf(int index) const {
    return index + 1 < count_ ? static_cast<std::size_t>(entries_.at(index + 1).Position) : buffer_.size();
}

std::optional<std::string_view> TPngByteStore::Peek(int index) const {
    if (index < 0 || index >= count_) return std::nullopt;
    const auto begin = static_cast<std::size_t>(entries_.at(index).Position);
    return std::string_view(buffer_).substr(begin, EndOf(index) - begin);
}

std::optional<std::string_view> TPngByteStore::Get(int index) {
    const std::optional<std::string_view> bytes = Peek(index);
    if (bytes) {
        previousRead_ = lastRead_;
        lastRead_ = index;
    }
    return bytes;
}

std::optional<TkvPngKind> TPngByteStore::KindOf(int index) const {
    const auto it = entries_.find(index);
    if (it == entries_.end()) return std::nullopt;
    return it->second.Kind;
}

void TPngByteStore::Replace(std::string_view png, int index) {
    if (index < 0 || index >= count_) return;
    const auto begin = static_cast<std::size_t>(entries_.at(index).Position);
    const std::size_t end = EndOf(index);
    const std::string later = buffer_.substr(end);
    buffer_.resize(begin);
    buffer_.append(png);
    // For example, replacing a 100-byte entry with 130 bytes moves the start of every later entry
    // by +30. The tail is saved beforehand because resize cuts it off.
    const auto shift = static_cast<std::int64_t>(png.size()) - static_cast<std::int64_t>(end - begin);
    for (int i = index + 1; i < count_; ++i) entries_.at(i).Position += shift;
    buffer_.append(later);
}

void TPngByteStore::ReplaceLast(std::string_view png) { Replace(png, count_ - 1); }

int TPngByteStore::CurrentBuffIndex(int k) const {
    // Only the last two indices passed to Get can be answered. Reads through Peek are not counted.
    if ((k == -1 || k == lastRead_) && lastRead_ >= 0) return lastRead_;
    if (k == previousRead_ && previousRead_ >= 0) return previousRead_;
    throw platform::Exception("Problem z odczytem określonego indeksu z bufora !");
}

void TPngByteStore::Clear() {
    buffer_.clear();
    entries_.clear();
    count_ = 0;
    current_ = lastRead_ = previousRead_ = -1;
}

void TPngByteStore::Assign(const TPngByteStore& source) {
    if (&source == this) return;
    buffer_ = source.buffer_;
    entries_ = source.entries_;
    count_ = source.count_;
    current_ = source.current_;
    // The read history is not copied, so CurrentBuffIndex on the copy throws until Get is called.
    // kind_ is not copied either.
    lastRead_ = previousRead_ = -1;
}

}  // namespace kv
