// The mark-up converter over any text. Input: a size-percentage line, then the text. The result
// has at least one paragraph, no line break inside a run and no two neighbouring runs of one
// format; what the reader sees is taken from the text in order, and a text without mark-up
// characters is shown as it stands.

#include <charconv>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "ui/report/KonwerterTextToRtf.h"
#include "ui/report/TextFormat.h"

namespace {

using kv::fuzz::Check;

int Percent(std::string_view line) {
    int percent = 100;
    std::from_chars(line.data(), line.data() + line.size(), percent);
    return percent;
}

// Whether `shown` can be had from `text` by leaving characters out, paragraph breaks aside (they
// come from "^", CR and the alignment tags).
bool TakenInOrder(std::string_view shown, std::string_view text) {
    std::size_t at = 0;
    for (const char c : shown) {
        if (c == '\n') continue;
        while (at < text.size() && text[at] != c) ++at;
        if (at == text.size()) return false;
        ++at;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kv::fuzz::FuzzInput in(data, size);
    const int percent = Percent(in.Line());
    const std::string_view text = in.Rest();

    const kv::TRtfDocument doc = kv::TkvKonwerterTextToRtf::Konwertuj(text, percent);
    Check(!doc.Paragraphs.empty(), "a document has a paragraph", text);
    for (const kv::TRtfParagraph& paragraph : doc.Paragraphs) {
        for (std::size_t i = 0; i < paragraph.Runs.size(); ++i) {
            const kv::TRtfRun& run = paragraph.Runs[i];
            Check(!run.Text.empty(), "no empty runs", text);
            Check(run.Text.find_first_of("\r\n") == std::string::npos, "no line break inside a run", run.Text);
            if (i > 0) {
                const kv::TRtfRun& before = paragraph.Runs[i - 1];
                Check(!(before.Font == run.Font && before.Color == run.Color), "neighbouring runs differ in format",
                      run.Text);
            }
        }
    }
    const int scaled = kv::ScaledFontSize(percent);
    Check(scaled >= 8 && scaled <= 36, "a scaled size lies in 8..36", std::to_string(percent));

    const std::string shown = kv::TkvKonwerterTextToRtf::BezZnacznikow(text);
    Check(shown == doc.PlainText(), "BezZnacznikow is the document's text", text);
    Check(TakenInOrder(shown, text), "the shown text is taken from the text in order", text);
    if (text.find_first_of("<>^\r\n") == std::string_view::npos)
        Check(shown == text, "a text without mark-up is shown as it stands", text);
    return 0;
}
