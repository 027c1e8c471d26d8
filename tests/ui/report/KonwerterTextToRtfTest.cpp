// The converter's mark-up read back from the runs it produces.

#include <gtest/gtest.h>

#include "ui/report/KonwerterTextToRtf.h"
#include "ui/report/RtfColors.h"

namespace kv {
namespace {

using platform::TColor;

// A run written as text plus the style letters that are on ("B", "BI", ...).
struct RunExpect {
    // The literal text of one run after conversion, which adjacent characters of the same style
    // share.
    std::string text;
    // Letters in the fixed order built by StyleOf. An empty string means plain text.
    std::string style;
    // Defaults to the window-text colour, so an expectation written as just {text, style} also
    // asserts that no colour tag was in force.
    TColor color = platform::clWindowText;
};

// Builds the letters always in the order B, I, U, S, whatever order the tags opened in. For
// example, "<i>k<U>u" gives "I" and then "IU".
std::string StyleOf(const TkvFontDef& f) {
    std::string s;
    if (f.Bold) s += 'B';
    if (f.Italic) s += 'I';
    if (f.Underline) s += 'U';
    if (f.StrikeOut) s += 'S';
    return s;
}

// Flattens every paragraph's runs into one list, so paragraph boundaries disappear. Alignment and
// breaks are therefore checked separately in the paragraph test.
std::vector<RunExpect> Runs(const TRtfDocument& doc) {
    std::vector<RunExpect> runs;
    for (const TRtfParagraph& p : doc.Paragraphs)
        for (const TRtfRun& r : p.Runs) runs.push_back({r.Text, StyleOf(r.Font), r.Color});
    return runs;
}

// Converts at 100 percent so that no header scaling changes the fonts. Only text, style letters
// and colour are compared, not font name or size.
void ExpectRuns(const std::string& markup, const std::vector<RunExpect>& expected) {
    SCOPED_TRACE(markup);
    const std::vector<RunExpect> actual = Runs(TkvKonwerterTextToRtf::Konwertuj(markup, 100));
    // Asserting rather than expecting here stops the loop from indexing past the end of actual
    // when the run counts differ.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].text, expected[i].text) << "run " << i;
        EXPECT_EQ(actual[i].style, expected[i].style) << "run " << i;
        EXPECT_EQ(actual[i].color, expected[i].color) << "run " << i;
    }
}

// Only the four style letters B, I, U and S count as tags, and case does not matter. Any other
// bracketed text, an unclosed "<", a stray ">" or an empty "<>" stays literal and merges into the
// surrounding run.
TEST(KonwerterStyleTest, SwitchesAndLiteralBrackets) {
    ExpectRuns("<B>a</B>b", {{"a", "B"}, {"b", ""}});
    ExpectRuns("a<X>b", {{"a<X>b", ""}});
    ExpectRuns("a<b", {{"a<b", ""}});
    // With "<<", the first bracket cannot start a tag because another "<" follows it, so it stays
    // text. The second bracket opens "<B>".
    ExpectRuns("<<B>x", {{"<", ""}, {"x", "B"}});
    ExpectRuns("a<<<B>x", {{"a<<", ""}, {"x", "B"}});
    ExpectRuns("x>y", {{"x>y", ""}});
    ExpectRuns("a<>b", {{"a<>b", ""}});
    // Each style toggles on its own, so closing tags need not mirror the opening order. After
    // "</I></u></S>" every style is off, and "n" is plain.
    ExpectRuns("<i>k<U>u<s>s</I></u></S>n", {{"k", "I"}, {"u", "IU"}, {"s", "IUS"}, {"n", ""}});
    ExpectRuns("< b >t", {{"t", "B"}});                // the tag is trimmed
    // A tag with a colon in mid-text is neither a style nor a colour or alignment tag, so it is
    // copied unchanged.
    ExpectRuns("a<X:1>b<FONT:Arial>c", {{"a<X:1>b<FONT:Arial>c", ""}});  // not header tags any more
    ExpectRuns("a< X >b", {{"a< X >b", ""}});         // written back as it stood
    // "<BB>" is not a style letter and "</>" names none, so both stay as literal text.
    ExpectRuns("<BB>x</>", {{"<BB>x</>", ""}});
}

// Colour values are kept in $BBGGRR order, so "$FF0000" is stored as 0xFF0000. Both the "C" and
// "COLOR" forms are read, and named constants match regardless of case.
TEST(KonwerterColorTest, ColourTagsInBbggrrOrder) {
    ExpectRuns("<C:clRed>r<COLOR:$FF0000>b<c:CLLIME>g", {{"r", "", 0x0000FF}, {"b", "", 0xFF0000}, {"g", "", 0x00FF00}});
    // A decimal number is taken as the colour value itself, spaces around a name are trimmed, and
    // an unknown name falls back to clDefault.
    ExpectRuns("<C:255>x<C: clNavy >y<C:nieznany>z",
               {{"x", "", 0x0000FF}, {"y", "", 0x800000}, {"z", "", platform::clDefault}});
    // Bold and the colour both outlive the alignment tag that starts a new paragraph, so the run
    // in the second paragraph still carries them.
    ExpectRuns("<B><C:clMaroon>a<A:LEFT>b", {{"a", "B", 0x000080}, {"b", "B", 0x000080}});  // kept over a paragraph
}

// Calls the colour parser directly. Named system colours map to the platform's constants, and text
// that is not a valid number or known name gives clDefault.
TEST(KonwerterColorTest, ColourValues) {
    const std::pair<const char*, TColor> cases[] = {
        {"clAqua", 0xFFFF00},     {"clCream", 0xF0FBFF},       {"clMedGray", 0xA4A0A0},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},   {"clDkGray", 0x808080},
        {"clLtGray", 0xC0C0C0},   {"clOlive", 0x008080},       {"clTeal", 0x808000},
        {"clBtnFace", platform::clBtnFace},                    {"clInfoBk", platform::clInfoBk},
        {"clGradientInactiveCaption", platform::SystemColor(28)},
        {"$00BBGGRR", platform::clDefault},                    {"$0080FF", 0x0080FF},
        {"12345", 12345},         {"-1", -1},                  {"$FF000005", static_cast<TColor>(0xFF000005u)},
        {"", platform::clDefault}, {"clScrollBar", platform::clDefault},
    };
    // Streaming the input text labels each failing case.
    for (const auto& [text, color] : cases) EXPECT_EQ(RtfColorFromText(text), color) << text;
}

// An alignment tag ends the current paragraph and sets the alignment of the next one, and an
// unknown value such as "xyz" gives Left. "^" and "\r\n" each end a paragraph, but a lone "\n" is
// dropped, which joins "f" and "g".
TEST(KonwerterParagraphTest, BreaksAndAlignment) {
    const TRtfDocument doc = TkvKonwerterTextToRtf::Konwertuj("a<A:CENTER>b<ALIGN: right >c<A:xyz>d^e\r\nf\ng", 100);
    const std::vector<std::pair<TRtfAlignment, std::string>> expected = {
        {TRtfAlignment::Left, "a"},  {TRtfAlignment::Center, "b"}, {TRtfAlignment::Right, "c"},
        {TRtfAlignment::Left, "d"},  {TRtfAlignment::Left, "e"},   {TRtfAlignment::Left, "fg"},
    };
    ASSERT_EQ(doc.Paragraphs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(doc.Paragraphs[i].Alignment, expected[i].first) << i;
        EXPECT_EQ(doc.Paragraphs[i].Text(), expected[i].second) << i;
    }
    // In text stripped of markup, "^" becomes "\n", so markup that begins with "^" yields a first
    // line that is empty.
    EXPECT_EQ(TkvKonwerterTextToRtf::BezZnacznikow("^x"), "\nx");  // a leading break leaves an empty line
}

// Only FONT and SIZE tags at the very start, in either order, are taken as a header and removed
// from the text. The short forms F and S still set the font but stay in the text.
TEST(KonwerterHeaderTest, FontHeaderAndScaling) {
    struct Case {
        const char* markup;
        int percent;
        const char* font;
        int size;
        const char* text;
    };
    const Case cases[] = {
        {"<FONT:Courier New><SIZE:12>x", 100, "Courier New", 12, "x"},
        {"<SIZE:14><FONT:Tahoma>x", 100, "Tahoma", 14, "x"},
        {"<F:Courier>x", 100, "Courier", 8, "<F:Courier>x"},  // short forms stay in the text
        {"<S:20>x", 100, "MS Sans Serif", 20, "<S:20>x"},
        {"<SIZE:abc>x", 100, "MS Sans Serif", 8, "x"},        // a bad number is ignored
        {"<FONT:A><FONT:B><FONT:C>x", 100, "B", 8, "<FONT:C>x"},  // two rounds at most
        {"plain", 150, "Arial", 12, "plain"},
        {"plain", 200, "Arial", 16, "plain"},
        {"plain", 400, "Arial", 36, "plain"},
        {"<FONT:Courier>x", 150, "Arial", 12, "x"},
        {"<B>x", 150, "MS Sans Serif", 8, "x"},               // a leading tag without ":" stops the scaling
        {"<C:clRed>x", 150, "Arial", 12, "x"},
        {"<FONT:MS Sans Serif><SIZE:24>duży", 300, "Arial", 24, "duży"},
        // Sizes are kept to 1..72 points, the range of the platform's font dialog.
        {"<SIZE:72>x", 100, "MS Sans Serif", 72, "x"},
        {"<SIZE:400>x", 100, "MS Sans Serif", 72, "x"},
        {"<SIZE:2147483647>x", 100, "MS Sans Serif", 72, "x"},
        {"<SIZE:99999999999999999999>x", 100, "MS Sans Serif", 72, "x"},
        {"<S:5000>x", 100, "MS Sans Serif", 72, "<S:5000>x"},
        {"<SIZE:1>x", 100, "MS Sans Serif", 1, "x"},
        {"<SIZE:0>x", 100, "MS Sans Serif", 1, "x"},
        {"<SIZE:-2147483648>x", 100, "MS Sans Serif", 1, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const TRtfDocument doc = TkvKonwerterTextToRtf::Konwertuj(c.markup, c.percent);
        EXPECT_EQ(doc.DefaultFont.Name, c.font);
        EXPECT_EQ(doc.DefaultFont.Size, c.size);
        EXPECT_EQ(doc.PlainText(), c.text);
        // Every run of the first paragraph must carry the document's default font and size, not
        // only the document header.
        for (const TRtfRun& run : doc.Paragraphs.front().Runs) {
            EXPECT_EQ(run.Font.Name, c.font);
            EXPECT_EQ(run.Font.Size, c.size);
        }
    }
}

// Below 100 percent, including negative values, the size stays at 8. Above 100, it rises in steps:
// 162 still gives 12 while 163 gives 14, and 362 gives 28 while 363 jumps to 36.
TEST(KonwerterHeaderTest, ScaledFontSizeMap) {
    const std::pair<int, int> cases[] = {{-50, 8}, {50, 8}, {100, 8}, {150, 12}, {162, 12}, {163, 14}, {175, 14},
                                         {200, 16}, {212, 16}, {300, 24}, {337, 26}, {350, 28}, {362, 28}, {363, 36}, {400, 36}};
    for (const auto& [percent, size] : cases) EXPECT_EQ(ScaledFontSize(percent), size) << percent;
}

// The instance form clears the rich edit before writing the converted document to it. The recorded
// order proves that Clear comes first and that the write happens exactly once.
TEST(KonwerterTest, WritesIntoTheRichEditAfterClearingIt) {
    struct RecordingEdit : IkvRichEdit {
        std::vector<std::string> calls;
        void Clear() override { calls.push_back("clear"); }
        void Write(const TRtfDocument& d) override { calls.push_back("write " + d.PlainText()); }
    } edit;
    TkvKonwerterTextToRtf converter(edit, 150);
    converter.WyswietlZformatowanyTekst("<B>Raport</B>^gotowy");
    // "^" appears as "\n" in the plain text, and the style tags leave no trace.
    EXPECT_EQ(edit.calls, (std::vector<std::string>{"clear", "write Raport\ngotowy"}));
}

// A megabyte of "<" never forms a tag, because each bracket is followed by another one. All of it
// stays in a single run of one paragraph.
TEST(KonwerterTest, RunsMergeAndMegabyteOfBracketsStaysText) {
    std::string text(1 << 20, '<');
    const TRtfDocument doc = TkvKonwerterTextToRtf::Konwertuj(text, 100);
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    ASSERT_EQ(doc.Paragraphs[0].Runs.size(), 1u);
    EXPECT_EQ(doc.Paragraphs[0].Runs[0].Text, text);
}

}  // namespace
}  // namespace kv
