#include "platform/core/StringList.h"

#include <algorithm>

#include "platform/core/AtomicFile.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace platform {

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError::OutOfBounds(index);
}

bool TStringList::Equal(std::string_view a, std::string_view b) const {
    return CaseSensitive ? a == b : AnsiSameText(a, b);
}

int TStringList::Add(std::string_view s) {
    items_.emplace_back(s);
    return Count() - 1;
}

void TStringList::Insert(int index, std::string_view s) {
    if (index < 0 || index > Count()) throw EListError::OutOfBounds(index);
    items_.emplace(items_.begin() + index, s);
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
}

const std::string& TStringList::Strings(int index) const {
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
}

void TStringList::SetStrings(int index, std::string_view s) {
    CheckIndex(index);
    items_[static_cast<std::size_t>(index)] = s;
}

std::string TStringList::Text() const {
    std::string out;
    for (const auto& s : items_) out.append(s).append("\r\n");
    return out;
}

void TStringList::SetText(std::string_view text) {
    items_.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        items_.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The last line needs no break of its own.
    if (start < text.size()) items_.emplace_back(text.substr(start));
}

int TStringList::IndexOf(std::string_view s) const {
    for (int i = 0; i < Count(); ++i)
        if (Equal(items_[static_cast<std::size_t>(i)], s)) return i;
    return -1;
}

std::string TStringList::Names(int index) const {
    const std::string& s = Strings(index);
    const auto sep = s.find(NameValueSeparator);
    return sep == std::string::npos ? std::string() : s.substr(0, sep);
}

std::string TStringList::ValueFromIndex(int index) const {
    const std::string& s = Strings(index);
    const auto sep = s.find(NameValueSeparator);
    return sep == std::string::npos ? std::string() : s.substr(sep + 1);
}

int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = items_[static_cast<std::size_t>(i)];
        const auto sep = s.find(NameValueSeparator);
        if (sep != std::string::npos && Equal(std::string_view(s).substr(0, sep), name)) return i;
    }
    return -1;
}

std::string TStringList::Values(std::string_view name) const {
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string line(name);
    line.push_back(NameValueSeparator);
    line.append(value);
    if (i >= 0)
        items_[static_cast<std::size_t>(i)] = std::move(line);
    else
        items_.push_back(std::move(line));
}

void TStringList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [this](const std::string& a, const std::string& b) {
        return (CaseSensitive ? AnsiCompareStr(a, b) : AnsiCompareText(a, b)) < 0;
    });
}

void TStringList::Exchange(int i, int j) {
    CheckIndex(i);
    CheckIndex(j);
    std::swap(items_[static_cast<std::size_t>(i)], items_[static_cast<std::size_t>(j)]);
}

std::string TStringList::DelimitedText(char delim) const {
    std::string out;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) out.push_back(delim);
        out += items_[i];
    }
    return out;
}

void TStringList::SetDelimitedText(std::string_view text, char delim) {
    items_.clear();
    if (text.empty()) return;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == delim) {
            items_.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
}

void TStringList::SaveToFile(const std::string& path) const {
    if (!ReplaceFileContents(path, Text())) throw Exception("Nie można zapisać pliku " + path);
}

}  // namespace platform
