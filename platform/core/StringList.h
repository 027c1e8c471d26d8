#pragma once
// An ordered list of strings with the platform's name=value conventions.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TStringList {
public:
    TStringList() = default;

    int Add(std::string_view s);  // returns the index
    void Insert(int index, std::string_view s);
    void Delete(int index);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }

    const std::string& operator[](int index) const { return Strings(index); }
    const std::string& Strings(int index) const;  // EListError when out of range
    void SetStrings(int index, std::string_view s);

    std::string Text() const;  // each line followed by "\r\n"
    void SetText(std::string_view text);  // splits on "\r\n", "\n" or "\r"
    // Writes Text() as the file's new contents in one step; Exception "Nie można zapisać pliku
    // <path>" when it cannot (the old file then stays as it was).
    void SaveToFile(const std::string& path) const;

    int IndexOf(std::string_view s) const;  // -1 when absent

    bool CaseSensitive = false;
    char NameValueSeparator = '=';

    std::string Names(int index) const;  // empty when the line has no separator
    std::string ValueFromIndex(int index) const;
    int IndexOfName(std::string_view name) const;
    std::string Values(std::string_view name) const;  // empty when absent
    void SetValue(std::string_view name, std::string_view value);  // empty deletes

    void Sort();
    void Exchange(int i, int j);

    // Plain split/join, no quoting.
    std::string DelimitedText(char delim) const;
    void SetDelimitedText(std::string_view text, char delim);

    const std::vector<std::string>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void CheckIndex(int index) const;
    bool Equal(std::string_view a, std::string_view b) const;

    std::vector<std::string> items_;
};

}  // namespace platform
