#include "platform/core/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/core/TextCase.h"
#include "platform/core/Win1250.h"

namespace platform {
namespace {

// The file as its lines of raw Windows-1250 bytes. Untouched lines are written
// back byte for byte; only names and values cross the code-page boundary.
struct IniLines {
    std::vector<std::string> lines;
    std::string eol = "\r\n";
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string name;   // UTF-8, trimmed
    std::string value;  // UTF-8, trimmed and unquoted (keys only)
};

ParsedLine Parse(const std::string& raw) {
    ParsedLine p;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') return p;
    if (line[0] == '[') {
        const auto close = line.find(']');
        p.kind = LineKind::Section;
        p.name = Win1250ToUtf8(Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
        return p;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) return p;
    p.kind = LineKind::Key;
    p.name = Win1250ToUtf8(Trim(line.substr(0, eq)));
    std::string value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    p.value = Win1250ToUtf8(value);
    return p;
}

IniLines Load(const std::string& path) {
    IniLines f;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return f;  // a missing file reads as empty
    // A file that is there but cannot be read is an error, not a file full of defaults.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buf;
    // Copying an empty file's buffer inserts nothing, which the stream counts as a failure.
    const bool empty = in && in.peek() == std::ifstream::traits_type::eof();
    if (!std::filesystem::is_regular_file(status) || !in.is_open() || in.bad() ||
        (!empty && !(buf << in.rdbuf())))
        throw EIniFileException("Nie można odczytać pliku " + path);
    const std::string text = buf.str();
    const auto firstBreak = text.find_first_of("\r\n");
    if (firstBreak != std::string::npos && text[firstBreak] == '\n') f.eol = "\n";
    TStringList split;
    split.SetText(text);
    f.lines = split.Items();
    return f;
}

// The file that a write really replaces: symbolic links followed to their end, a relative link
// resolved from its own folder. The end may not exist yet; writing creates it.
std::filesystem::path WriteTarget(const std::string& path) {
    namespace fs = std::filesystem;
    constexpr int kMaxLinks = 40;  // the system's own bound on a chain of links
    fs::path p = path;
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        const fs::path link = fs::read_symlink(p, ec);
        if (ec) break;
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    throw EIniFileException("Nie można zapisać pliku " + path);
}

// The new contents go to a temporary file beside the target, which then takes the target's
// place by rename: readers never see half a file, and a failure leaves the old one whole.
void Store(const std::string& path, const IniLines& f) {
    std::string text;
    for (const auto& line : f.lines) text.append(line).append(f.eol);
    if (!ReplaceFileContents(WriteTarget(path).string(), text))
        throw EIniFileException("Nie można zapisać pliku " + path);
}

// Encodes a value so that reading it back yields it unchanged: blanks at the ends
// or enclosing quotes would otherwise be stripped by the reader.
std::string EncodeValue(std::string_view value) {
    std::string v(value);
    if (v.find_first_of("\r\n") != std::string::npos)
        throw EConvertError("Wartość w pliku INI nie może zawierać znaku końca wiersza");
    const bool blanks = !v.empty() && (static_cast<unsigned char>(v.front()) <= ' ' ||
                                       static_cast<unsigned char>(v.back()) <= ' ');
    const bool quoted = v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0];
    if (blanks || quoted) v = "\"" + v + "\"";
    return Utf8ToWin1250(v);
}

// Calls fn(index, parsed) for every key line of every occurrence of `section`.
template <class Fn>
void ForEachKey(const IniLines& f, std::string_view section, Fn fn) {
    bool inSection = false;
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        ParsedLine p = Parse(f.lines[i]);
        if (p.kind == LineKind::Section)
            inSection = AnsiSameText(p.name, section);
        else if (inSection && p.kind == LineKind::Key)
            fn(i, p);
    }
}

// Index of the first matching key line; the first occurrence wins on reading.
bool FindKey(const IniLines& f, std::string_view section, std::string_view ident, ParsedLine& found,
             std::size_t& index) {
    bool hit = false;
    ForEachKey(f, section, [&](std::size_t i, ParsedLine& p) {
        if (!hit && AnsiSameText(p.name, ident)) {
            hit = true;
            index = i;
            found = std::move(p);
        }
    });
    return hit;
}

// Replaces the key's line that is read, or adds the key after the last key of the section's
// first occurrence (after its header when it has none), or adds the section at the end. The
// value is checked before anything changes.
void SetValue(IniLines& f, std::string_view section, std::string_view ident, std::string_view value) {
    const std::string line = Utf8ToWin1250(ident) + "=" + EncodeValue(value);
    ParsedLine p;
    std::size_t index;
    if (FindKey(f, section, ident, p, index)) {
        f.lines[index] = line;
        return;
    }
    std::size_t insertAt = f.lines.size();
    bool found = false;
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        const ParsedLine q = Parse(f.lines[i]);
        if (q.kind == LineKind::Section) {
            if (found) break;
            if (AnsiSameText(q.name, section)) {
                found = true;
                insertAt = i + 1;
            }
        } else if (found && q.kind == LineKind::Key) {
            insertAt = i + 1;
        }
    }
    if (found) {
        f.lines.insert(f.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
    } else {
        f.lines.push_back("[" + Utf8ToWin1250(section) + "]");
        f.lines.push_back(line);
    }
}

}  // namespace

struct TIniFile::TChanges::Lines {
    IniLines file;
};

TIniFile::TChanges::TChanges(TIniFile& ini)
    : path_(ini.FileName()), lines_(std::make_unique<Lines>(Lines{Load(path_)})) {}

TIniFile::TChanges::~TChanges() = default;

void TIniFile::TChanges::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    SetValue(lines_->file, section, ident, value);
}

void TIniFile::TChanges::WriteInteger(std::string_view section, std::string_view ident, int value) {
    WriteString(section, ident, std::to_string(value));
}

void TIniFile::TChanges::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

void TIniFile::TChanges::Commit() { Store(path_, lines_->file); }

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 std::string_view defaultValue) const {
    const IniLines f = Load(path_);
    ParsedLine p;
    std::size_t index;
    return FindKey(f, section, ident, p, index) ? p.value : std::string(defaultValue);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view ident, int defaultValue) const {
    const IniLines f = Load(path_);
    ParsedLine p;
    std::size_t index;
    std::int32_t v;
    return FindKey(f, section, ident, p, index) && TryStrToInt(p.value, v) ? v : defaultValue;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    TChanges changes(*this);
    changes.WriteString(section, ident, value);
    changes.Commit();
}

void TIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
    WriteString(section, ident, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

bool TIniFile::SectionExists(std::string_view section) const {
    const IniLines f = Load(path_);
    for (const auto& raw : f.lines) {
        const ParsedLine p = Parse(raw);
        if (p.kind == LineKind::Section && AnsiSameText(p.name, section)) return true;
    }
    return false;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view ident) const {
    const IniLines f = Load(path_);
    ParsedLine p;
    std::size_t index;
    return FindKey(f, section, ident, p, index);
}

void TIniFile::ReadSection(std::string_view section, TStringList& keys) const {
    keys.Clear();
    const IniLines f = Load(path_);
    TStringList seen;
    ForEachKey(f, section, [&](std::size_t, ParsedLine& p) {
        if (seen.IndexOf(p.name) < 0) {
            seen.Add(p.name);
            keys.Add(p.name);
        }
    });
}

void TIniFile::ReadSections(TStringList& sections) const {
    sections.Clear();
    const IniLines f = Load(path_);
    TStringList seen;
    for (const auto& raw : f.lines) {
        const ParsedLine p = Parse(raw);
        if (p.kind == LineKind::Section && seen.IndexOf(p.name) < 0) {
            seen.Add(p.name);
            sections.Add(p.name);
        }
    }
}

void TIniFile::ReadSectionValues(std::string_view section, TStringList& values) const {
    values.Clear();
    const IniLines f = Load(path_);
    TStringList seen;
    ForEachKey(f, section, [&](std::size_t, ParsedLine& p) {
        if (seen.IndexOf(p.name) < 0) {
            seen.Add(p.name);
            values.Add(p.name + "=" + p.value);
        }
    });
}

void TIniFile::EraseSection(std::string_view section) {
    IniLines f = Load(path_);
    std::vector<std::string> kept;
    bool inSection = false, changed = false;
    for (auto& raw : f.lines) {
        const ParsedLine p = Parse(raw);
        if (p.kind == LineKind::Section) inSection = AnsiSameText(p.name, section);
        if (inSection)
            changed = true;
        else
            kept.push_back(std::move(raw));
    }
    if (!changed) return;
    f.lines = std::move(kept);
    Store(path_, f);
}

void TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    IniLines f = Load(path_);
    std::vector<std::size_t> doomed;
    // Every copy goes, so that a later duplicate cannot surface as the value.
    ForEachKey(f, section, [&](std::size_t i, ParsedLine& p) {
        if (AnsiSameText(p.name, ident)) doomed.push_back(i);
    });
    if (doomed.empty()) return;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        f.lines.erase(f.lines.begin() + static_cast<std::ptrdiff_t>(*it));
    Store(path_, f);
}

}  // namespace platform
