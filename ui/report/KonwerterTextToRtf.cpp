#include "ui/report/KonwerterTextToRtf.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/core/TextCase.h"
#include "ui/report/RtfColors.h"

namespace kv {
namespace {

constexpr std::string_view kNewParagraphTag = "<A:LEFT>";

// Step 1: "^" and CR become a left-aligned paragraph break, LF disappears.
std::string NormaliseBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '^' || c == '\r')
            out += kNewParagraphTag;
        else if (c != '\n')
            out += c;
    }
    return out;
}

// A whole number; one beyond the integer range reads as the nearest end of the range.
bool ParseWholeNumber(std::string_view text, int& out) {
    const std::string trimmed = platform::Trim(text);
    if (trimmed.empty()) return false;
    const char* first = trimmed.data();
    const char* last = trimmed.data() + trimmed.size();
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    if (end != last) return false;
    if (ec == std::errc::result_out_of_range) {
        out = *first == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        return true;
    }
    return ec == std::errc();
}

// Step 2: at most two leading "<KEY:value>" tags set the face and size (kept to the font
// size range, so that no text can ask for a font larger than the screen). FONT and SIZE
// are consumed; their short forms F and S are honoured but stay in the text (and so
// count again in the second round). A leading tag without ":" ends the header and
// keeps the font as it is, unscaled.
TkvFontDef ReadFontHeader(std::string_view& text, int procSize) {
    TkvFontDef font;
    bool scale = true;
    for (int round = 0; round < 2 && !text.empty() && text.front() == '<'; ++round) {
        const std::size_t close = text.find('>');
        const std::size_t colon = text.substr(0, close).find(':');
        if (close == std::string_view::npos || colon == std::string_view::npos) {
            scale = false;
            break;
        }
        const std::string key = platform::UpperCaseAscii(text.substr(1, colon - 1));
        const std::string_view value = text.substr(colon + 1, close - colon - 1);
        if (key == "FONT" || key == "F") {
            font.Name = platform::Trim(value);
        } else if (key == "SIZE" || key == "S") {
            int size = 0;
            if (ParseWholeNumber(value, size)) font.Size = std::clamp(size, kMinFontSize, kMaxFontSize);
        }
        if (key == "FONT" || key == "SIZE") text.remove_prefix(close + 1);
    }
    if (scale && procSize != 100) {
        font.Name = "Arial";
        font.Size = ScaledFontSize(procSize);
    }
    return font;
}

// Builds the document while the scan walks the text; consecutive text of one format
// ends up in one run.
class DocumentWriter {
public:
    explicit DocumentWriter(const TkvFontDef& font) : font_(font) {
        doc_.DefaultFont = font;
        doc_.Paragraphs.emplace_back();
    }

    void Text(std::string_view text) {
        if (text.empty()) return;
        auto& runs = doc_.Paragraphs.back().Runs;
        if (!runs.empty() && runs.back().Font == font_ && runs.back().Color == color_)
            runs.back().Text.append(text);
        else
            runs.push_back(TRtfRun{std::string(text), font_, color_});
    }

    void NewParagraph(TRtfAlignment alignment) {
        doc_.Paragraphs.emplace_back();
        doc_.Paragraphs.back().Alignment = alignment;
    }

    // Applies one trimmed tag; false when the tag is not part of the mark-up.
    bool Tag(std::string_view tag) {
        const std::size_t colon = tag.find(':');
        if (colon != std::string_view::npos) {
            const std::string key = platform::UpperCaseAscii(tag.substr(0, colon));
            const std::string_view value = tag.substr(colon + 1);
            if (key == "COLOR" || key == "C") {
                color_ = RtfColorFromText(value);
                return true;
            }
            if (key == "ALIGN" || key == "A") {
                NewParagraph(AlignmentFrom(value));
                return true;
            }
            return false;
        }
        const std::string name = platform::UpperCaseAscii(tag);
        const bool on = name.size() == 1;
        if (!on && !(name.size() == 2 && name.front() == '/')) return false;
        const std::string_view letter = std::string_view(name).substr(on ? 0 : 1);
        if (letter == "B") font_.Bold = on;
        else if (letter == "I") font_.Italic = on;
        else if (letter == "U") font_.Underline = on;
        else if (letter == "S") font_.StrikeOut = on;
        else return false;
        return true;
    }

    TRtfDocument Take() { return std::move(doc_); }

private:
    static TRtfAlignment AlignmentFrom(std::string_view value) {
        const std::string v = platform::UpperCaseAscii(platform::Trim(value));
        if (v == "RIGHT") return TRtfAlignment::Right;
        if (v == "CENTER") return TRtfAlignment::Center;
        return TRtfAlignment::Left;
    }

    TRtfDocument doc_;
    TkvFontDef font_;
    platform::TColor color_ = platform::clWindowText;
};

// Step 4: every character is looked at a bounded number of times, so a megabyte of
// stray brackets costs no more than a megabyte of plain text.
void Scan(std::string_view text, DocumentWriter& out) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('<', pos);
        if (open == std::string_view::npos) {
            out.Text(text.substr(pos));
            return;
        }
        out.Text(text.substr(pos, open - pos));
        const std::size_t next = text.find_first_of("<>", open + 1);
        if (next == std::string_view::npos) {  // no closing bracket: the rest is text
            out.Text(text.substr(open));
            return;
        }
        if (text[next] == '<') {  // "<<": the outer bracket is plain text
            out.Text(text.substr(open, next - open));
            pos = next;
            continue;
        }
        const std::string_view raw = text.substr(open + 1, next - open - 1);
        if (!out.Tag(platform::Trim(raw))) out.Text(text.substr(open, next - open + 1));
        pos = next + 1;
    }
}

}  // namespace

TkvKonwerterTextToRtf::TkvKonwerterTextToRtf(IkvRichEdit& richEdit, int aProcSize)
    : FRichEdit(richEdit), FProcSize(aProcSize) {}

void TkvKonwerterTextToRtf::WyswietlZformatowanyTekst(std::string_view aText) {
    FRichEdit.Clear();
    FRichEdit.Write(Konwertuj(aText, FProcSize));
}

TRtfDocument TkvKonwerterTextToRtf::Konwertuj(std::string_view aText, int aProcSize) {
    const std::string normalised = NormaliseBreaks(aText);
    std::string_view text = normalised;
    DocumentWriter writer(ReadFontHeader(text, aProcSize));
    Scan(text, writer);
    return writer.Take();
}

std::string TkvKonwerterTextToRtf::BezZnacznikow(std::string_view aText) {
    return Konwertuj(aText, 100).PlainText();
}

}  // namespace kv
