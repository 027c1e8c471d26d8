// The INI reader over any file. Input: a section, a key and a value line, then the file.
// Every section and key the reader lists reads back as listed; a value written under a name the
// format can hold reads back unchanged and leaves every other key as it was; a write that is
// refused raises EConvertError and leaves the file untouched.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/core/Locale.h"
#include "platform/core/TextCase.h"
#include "platform/core/Win1250.h"

namespace {

using kv::fuzz::Check;
using platform::TIniFile;
using platform::TStringList;

// Every key checked costs a parse of the whole file; a few dozen show any disagreement.
constexpr int kMaxKeysChecked = 48;

// One settings file for the whole run, in a folder of its own that goes at the end.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-fuzz-ini.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) kv::fuzz::Fail("cannot make a scratch folder");
        dir_ = pattern;
        path_ = (dir_ / "baza.set").string();
    }
    ~ScratchFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& Path() const { return path_; }

    void Write(std::string_view bytes) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Check(static_cast<bool>(out.flush()), "the scratch file can be written");
    }
    std::string Read() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path dir_;
    std::string path_;
};

struct Entry {
    std::string section, name, value;
};

// What the reader lists: every section with its keys and values.
std::vector<Entry> Listed(const TIniFile& ini) {
    std::vector<Entry> entries;
    TStringList sections;
    ini.ReadSections(sections);
    for (const std::string& section : sections) {
        Check(ini.SectionExists(section), "a listed section exists", section);
        TStringList values, keys;
        ini.ReadSectionValues(section, values);
        ini.ReadSection(section, keys);
        Check(values.Count() == keys.Count(), "as many values as keys", section);
        for (int i = 0; i < values.Count(); ++i) {
            const std::string& line = values[i];
            const auto eq = line.find('=');
            Check(eq != std::string::npos, "a value line holds '='", line);
            Check(line.substr(0, eq) == keys[i], "values and keys in the same order", line);
            entries.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
        }
    }
    return entries;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool Encodable(std::string_view text) {
    std::string bytes;
    return platform::TryUtf8ToWin1250(text, bytes);
}

// Names that a profile file can hold as they are: nothing the reader would trim, and no
// character that ends a section header or a key name or turns a key line into something else.
bool PlainSection(std::string_view section) {
    return platform::Trim(section) == section && section.find(']') == std::string_view::npos &&
           !HasLineBreak(section) && Encodable(section);
}
bool PlainKey(std::string_view key) {
    return platform::Trim(key) == key && key.find('=') == std::string_view::npos && !HasLineBreak(key) &&
           (key.empty() || (key.front() != ';' && key.front() != '[')) && Encodable(key);
}

bool SameEntry(const Entry& e, std::string_view section, std::string_view key) {
    return platform::AnsiSameText(e.section, section) && platform::AnsiSameText(e.name, key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file;
    kv::fuzz::FuzzInput in(data, size);
    const std::string section(in.Line());
    const std::string key(in.Line());
    const std::string value(in.Line());
    const std::string_view original = in.Rest();
    file.Write(original);

    TIniFile ini(file.Path());
    const std::vector<Entry> before = Listed(ini);
    int checked = 0;
    for (const Entry& e : before) {
        if (++checked > kMaxKeysChecked) break;
        Check(ini.ValueExists(e.section, e.name), "a listed key exists", e.name);
        Check(ini.ReadString(e.section, e.name, "\x01") == e.value, "a listed key reads its listed value",
              e.section + "/" + e.name);
        std::int32_t number = 0;
        if (platform::TryStrToInt(e.value, number))
            Check(ini.ReadInteger(e.section, e.name, number ^ 1) == number, "a number reads as a number", e.value);
    }

    // One write; names that a profile file cannot hold as they are only get no crash.
    try {
        ini.WriteString(section, key, value);
    } catch (const platform::EConvertError&) {
        Check(HasLineBreak(value) || HasLineBreak(key) || !Encodable(value) || !Encodable(key) ||
                  !Encodable(section),
              "only line breaks and characters without a Windows-1250 byte are refused", value);
        Check(file.Read() == original, "a refused write leaves the file as it was");
        return 0;
    }
    if (!PlainSection(section) || !PlainKey(key)) return 0;

    Check(ini.ReadString(section, key, "\x01") == value, "a written value reads back unchanged", value);
    Check(ini.SectionExists(section), "the written section exists", section);
    checked = 0;
    for (const Entry& e : before) {
        if (++checked > kMaxKeysChecked) break;
        if (SameEntry(e, section, key)) continue;
        Check(ini.ReadString(e.section, e.name, "\x01") == e.value, "a write leaves other keys alone",
              e.section + "/" + e.name);
    }

    ini.DeleteKey(section, key);
    Check(!ini.ValueExists(section, key), "a deleted key is gone", key);
    ini.EraseSection(section);
    Check(!ini.SectionExists(section), "an erased section is gone", section);
    return 0;
}
