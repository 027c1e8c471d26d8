#pragma once
// Settings file with the Windows profile-file rules. The file is Windows-1250
// text; the API speaks UTF-8. Every read parses the file afresh (settings files
// are small) and every write goes to disk at once, replacing the file in one step:
// a reader sees the old file or the new one, never half of it. A symbolic link is
// written through to its target, and the file keeps its mode and owner.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/StringList.h"

namespace platform {

class TIniFile {
public:
    explicit TIniFile(std::string path);

    const std::string& FileName() const { return path_; }

    std::string ReadString(std::string_view section, std::string_view ident,
                           std::string_view defaultValue) const;
    int ReadInteger(std::string_view section, std::string_view ident, int defaultValue) const;
    bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const;

    // EIniFileException "Nie można zapisać pliku %s" on failure; EConvertError (and no
    // change) for a value that is not one line of Windows-1250 text.
    void WriteString(std::string_view section, std::string_view ident, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view ident, int value);
    void WriteBool(std::string_view section, std::string_view ident, bool value);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view ident) const;
    void ReadSection(std::string_view section, TStringList& keys) const;
    void ReadSections(TStringList& sections) const;
    void ReadSectionValues(std::string_view section, TStringList& values) const;

    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view ident);

    // Several writes that reach the file together, in one replacement. Each value is checked
    // when it is written here, so a refused value leaves the file as it was; Commit() stores
    // them all. Dropped without Commit(), the changes are lost and the file is untouched.
    class TChanges {
    public:
        explicit TChanges(TIniFile& ini);  // reads the file as it is now
        ~TChanges();
        TChanges(const TChanges&) = delete;
        TChanges& operator=(const TChanges&) = delete;

        void WriteString(std::string_view section, std::string_view ident, std::string_view value);
        void WriteInteger(std::string_view section, std::string_view ident, int value);
        void WriteBool(std::string_view section, std::string_view ident, bool value);

        void Commit();

    private:
        struct Lines;
        std::string path_;
        std::unique_ptr<Lines> lines_;
    };

private:
    std::string path_;
};

}  // namespace platform
