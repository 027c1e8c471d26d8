/*
 * Reads the text form of form files, collects their binary picture properties and stores each one
 * as a PNG in the repository tables. ParseDfmPictures walks the lines with a stack of open
 * objects. The outermost object's class becomes the form class, and each brace-delimited hex value
 * is read into bytes. Only properties whose names end in a picture suffix are kept. ScanDFM reads
 * one file, rejects the binary form, converts each picture through the caller's toPng and adds a
 * REPO row (or reuses an identical one) plus a REPORELOC row. ScanDirAllDFM passes every .dfm file
 * of each folder to ScanDFM in sorted order.
 */
#include "ui/images/DfmScan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/TextCase.h"

namespace kv {
namespace {

// Strips leading and trailing whitespace. The cast to unsigned char keeps isspace defined for
// bytes above 127. A line of spaces becomes empty, and the parser skips it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// True only when the line is longer than the word and the word, compared without ASCII case, is
// followed by a space. For example, "Object Form1: TForm1" matches "object", but "objects" and a
// bare "object" do not.
bool StartsWithWord(std::string_view line, std::string_view word) {
    return line.size() > word.size() && platform::SameTextAscii(line.substr(0, word.size()), word) &&
           line[word.size()] == ' ';
}

// Matches by suffix and ignores case, so "Glyph.Data" matches and so does any longer dotted name
// ending in it, while "Glyph" alone does not.
bool IsPictureProperty(std::string_view name) {
    for (const std::string_view suffix : {"Glyph.Data", "Picture.Data", "PngImage.Data", "Icon.Data"}) {
        if (name.size() >= suffix.size() && platform::SameTextAscii(name.substr(name.size() - suffix.size()), suffix))
            return true;
    }
    return false;
}

// Gives the value of one hex digit in either case, or -1 for any other character, which the caller
// reports as a parse error.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct TObject {
    std::string Name;
    std::string Class;
};

}  // namespace

std::vector<TDfmPicture> ParseDfmPictures(std::string_view text) {
    std::vector<TDfmPicture> pictures;
    std::vector<TObject> stack;
    std::string formClass;
    std::istringstream lines{std::string(text)};
    std::string raw;
    int lineNo = 0;
    // Every failure throws EDfmParse with the number of the last line read appended, so the
    // message points at the offending line.
    const auto fail = [&lineNo](const std::string& what) {
        throw EDfmParse(what + " (wiersz " + std::to_string(lineNo) + ")");
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        const std::string_view line = Trim(raw);
        if (line.empty()) continue;
        // This is an object header. The name is the text before the colon, and the class is the
        // first word after it, cut at a space or "[". For example, "inherited Panel1: TPanel [2]"
        // pushes {Panel1, TPanel}.
        if (StartsWithWord(line, "object") || StartsWithWord(line, "inherited") || StartsWithWord(line, "inline")) {
            const std::string_view rest = Trim(line.substr(line.find(' ') + 1));
            const std::size_t colon = rest.find(':');
            if (colon == std::string_view::npos) fail("Brak klasy obiektu");
            std::string_view cls = Trim(rest.substr(colon + 1));
            cls = cls.substr(0, cls.find_first_of(" ["));
            stack.push_back({std::string(Trim(rest.substr(0, colon))), std::string(cls)});
            // The first object opened is the form itself. Its class is recorded on every picture
            // of the file, including the pictures of nested controls.
            if (stack.size() == 1) formClass = stack.front().Class;
            continue;
        }
        // Each end closes the innermost object. An end with no open object is an error.
        if (platform::SameTextAscii(line, "end")) {
            if (stack.empty()) fail("Nadmiarowe end");
            stack.pop_back();
            continue;
        }
        const std::size_t eq = line.find(" = ");
        if (eq == std::string_view::npos || stack.empty()) continue;  // collection items and strings
        // Only a property whose whole value is "{" starts binary data. Any other value is skipped,
        // and so are its continuation lines when they do not match a header or end.
        if (Trim(line.substr(eq + 3)) != "{") continue;
        // The name outlives the line: the value's lines are read into the same buffer.
        const std::string name(Trim(line.substr(0, eq)));
        // A binary value: hex digits up to the closing brace.
        std::string bytes;
        bool closed = false;
        // high holds the first digit of a pair until the second digit arrives; for example, "4A"
        // gives 4*16+10 = 74. Whitespace between digits, including line breaks, is ignored. An odd
        // digit left before the brace is dropped.
        int high = -1;
        // Reads the following lines until one contains "}". Anything after the brace on that line
        // is discarded.
        while (!closed && std::getline(lines, raw)) {
            ++lineNo;
            for (const char c : raw) {
                if (c == '}') {
                    closed = true;
                    break;
                }
                if (std::isspace(static_cast<unsigned char>(c))) continue;
                const int v = HexValue(c);
                if (v < 0) fail("Niepoprawna cyfra szesnastkowa");
                if (high < 0) {
                    high = v;
                } else {
                    bytes.push_back(static_cast<char>(high * 16 + v));
                    high = -1;
                }
            }
        }
        // Input that ends before the closing brace is an error. The binary value of a non-picture
        // property is read in full and then discarded.
        if (!closed) fail("Brak zamknięcia danych binarnych");
        if (IsPictureProperty(name))
            pictures.push_back({formClass, stack.back().Name, stack.back().Class, name, std::move(bytes)});
    }
    // Objects still open at the end of the text mean an end is missing.
    if (!stack.empty()) fail("Brak end");
    return pictures;
}

// Returns 0 after recording an error when the file cannot be read, is a binary form file (its text
// starts with TPF0), or fails to parse. A picture that toPng rejects is skipped without an error,
// and so is every picture when toPng is empty.
int ScanDFM(TReposLookup& repos, const std::string& file, const TToPng& toPng) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    if (!in || text.rfind("TPF0", 0) == 0) {
        // A binary form file: this tool reads only the text form.
        repos.AddError("Error: -123");
        repos.AddError("Błąd konwersji DFM (BIN -> TXT) dla pliku: " + file);
        return 0;
    }
    std::vector<TDfmPicture> pictures;
    try {
        pictures = ParseDfmPictures(text);
    } catch (const EDfmParse& e) {
        repos.AddError("Problem z analizą DFM - Plik: " + file + " " + e.Message());
        return 0;
    }
    int added = 0;
    for (const TDfmPicture& picture : pictures) {
        const std::optional<std::string> png = toPng ? toPng(picture.Bytes) : std::nullopt;
        if (!png) continue;
        const std::string identity = ControlIdentity(picture.FormClass, picture.ObjectName, picture.ObjectClass);
        // Identical PNG bytes in the 24-pixel column reuse the existing REPO row. A glyph shared
        // by many controls is therefore stored once, while each control still gets its own
        // REPORELOC row.
        const std::int64_t id = repos.Tables().AddOrFindToREPO(*png, identity, "PNG", TRepoImageSize::is24pix);
        repos.Tables().InsertReloc({id, picture.FormClass, picture.ObjectName, picture.ObjectClass, identity});
        ++added;
    }
    return added;
}

// Files within one folder are sorted by path, so the scan order does not depend on the order in
// which the directory lists them. A folder that cannot be opened sets ec and contributes no files.
int ScanDirAllDFM(TReposLookup& repos, const std::vector<std::string>& dirs, const TToPng& toPng,
                  const TRepoProgress& progress) {
    int added = 0;
    for (const std::string& dir : dirs) {
        std::error_code ec;
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.is_regular_file() && platform::SameTextAscii(entry.path().extension().string(), ".dfm"))
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) {
            if (progress) progress("ScanDirAllDFM", file);
            added += ScanDFM(repos, file, toPng);
        }
    }
    return added;
}

}  // namespace kv
