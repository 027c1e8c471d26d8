#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/Global.h"
#include "platform/core/Currency.h"

namespace kv {
namespace {

TEST(ReplaceAllTest, Table) {
    const struct {
        const char* oldText;
        const char* newText;
        const char* text;
        const char* result;
        int count;
    } cases[] = {
        {"ab", "b", "aab", "ab", 1},  // the produced "ab" is not scanned again
        {"a", "a", "aaa", "aaa", 0},
        {"", "x", "abc", "abc", 0},
        {"z", "x", "abc", "abc", 0},
        {"a", "aa", "aba", "aabaa", 2},
        {"A", "x", "aA", "ax", 1},  // case-sensitive
        {"ł", "l", "łódź łąka", "lódź ląka", 2},
        {"abc", "", "abcabc", "", 2},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ReplaceAll(c.oldText, c.newText, text), c.count) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
        EXPECT_EQ(ReplaceText(c.oldText, c.newText, c.text), c.result) << c.text;
    }
}

TEST(TextCompareTest, SameTextAndPosition) {
    EXPECT_TRUE(SameTextCI("Zażółć", "ZAŻÓŁĆ"));
    EXPECT_FALSE(SameTextCI("abc", "abd"));

    const struct {
        const char* sub;
        const char* text;
        int pos;
    } cases[] = {
        {"b", "abc", 2}, {"B", "abc", 2}, {"x", "abc", 0}, {"", "abc", 0},
        {"ŁĄ", "żółłąka", 4},  // counted in characters, not bytes
        {"ka", "ŻÓŁKA", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(PosCI(c.sub, c.text), c.pos) << c.sub << " in " << c.text;
}

TEST(PadTextTest, Table) {
    const struct {
        const char* text;
        int width;
        char side;
        char32_t pad;
        const char* result;
    } cases[] = {
        {"7", 2, 'P', U'0', "07"},
        {"123", 2, 'P', U'0', "12"},
        {"7", 0, 'P', U'0', ""},
        {"7", -1, 'L', U'0', ""},
        {"ab", 4, 'L', U'.', "ab.."},
        {"ab", 4, 'X', U'.', "ab"},
        {"ab", 4, 'p', U'.', "ab"},  // the side letter is case-sensitive
        {"żó", 3, 'P', U'ł', "łżó"},
        {"żółw", 2, 'L', U' ', "żó"},
        {"", 2, 'P', U'0', "00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadText(c.text, c.width, c.side, c.pad), c.result) << c.text << " " << c.width << c.side;
}

TEST(VariantToTextTest, Table) {
    const struct {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant{}, ""},
        {Variant::Null(), ""},
        {Variant::Array({Variant{1}, Variant{"a"}}), ""},
        {Variant{true}, "True"},
        {Variant{false}, "False"},
        {Variant{std::int32_t{-12}}, "-12"},
        {Variant{std::int64_t{9000000000LL}}, "9000000000"},
        {Variant{2.5}, "2,5"},
        {Variant{platform::Currency::FromRaw(12345)}, "1,2345"},
        {Variant{std::string("tekst")}, "tekst"},
        {Variant::FromDateTime(platform::EncodeDate(2024, 2, 29)), "29-02-2024"},
    };
    for (const auto& c : cases) EXPECT_EQ(VariantToText(c.value), c.text) << c.text;
}

TEST(AnsiTextTest, RoundTripAndUnmappable) {
    const std::string polish = "Zażółć gęślą jaźń ĄĘŚĆŻŹŃÓŁ";
    const std::string ansi = TextToAnsi(polish);
    EXPECT_EQ(ansi.size(), 27u);  // one byte per character
    EXPECT_EQ(static_cast<unsigned char>(TextToAnsi("ą")[0]), 0xB9);
    EXPECT_EQ(AnsiToText(ansi), polish);
    EXPECT_EQ(TextToAnsi("a漢b"), "a?b");
}

}  // namespace
}  // namespace kv
