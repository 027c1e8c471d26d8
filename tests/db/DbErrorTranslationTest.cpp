// The translation of database errors: the code table against the documented code ranges and the
// client library's own messages, template filling, names taken from server messages, and whole
// translations of errors in the form the access layer raises them.

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>

#include "db/ConstraintMessages.h"
#include "db/DbErrorCodes.h"
#include "db/DbErrorTranslation.h"
#include "platform/firebird/FbError.h"
#include "tests/db/DbErrorSupport.h"

namespace kv {
namespace {

using test::ServerError;

// Builds the expected code set by adding 335544000 to each number of the inclusive ranges, so
// {321, 432} gives 335544321 through 335544432. Single codes are written as ranges with equal
// ends.
std::set<std::int32_t> DocumentedCodes() {
    const std::pair<int, int> ranges[] = {{321, 432}, {434, 463}, {465, 481}, {483, 483}, {485, 485},
                                          {502, 502}, {506, 512}, {515, 520}, {528, 555}, {557, 565},
                                          {568, 628}, {630, 691}, {697, 701}, {721, 721}};
    std::set<std::int32_t> codes;
    for (const auto& [low, high] : ranges)
        for (int c = low; c <= high; ++c) codes.insert(335544000 + c);
    return codes;
}

TEST(DbErrorCodesTest, TableHoldsExactlyTheDocumentedCodes) {
    const auto documented = DocumentedCodes();
    // Guards the range list itself. The fourteen ranges hold 112+30+17+1+1+1+7+6+28+9+61+62+5+1 =
    // 341 codes, so a mistyped bound fails here before the table is compared.
    ASSERT_EQ(documented.size(), 341u);
    std::set<std::int32_t> table;
    for (const auto& entry : DbErrorEntries()) table.insert(entry.Code);
    EXPECT_EQ(table, documented);
    // Scans every code from 335544300 to 335544799. Each one the table lacks must translate to
    // kUnknownDbError, so the table has no entry outside the documented set and the translation
    // adds none of its own.
    for (std::int32_t code = 335544300; code < 335544800; ++code) {
        const auto error = ServerError({code}, -901, "", {"x"});
        if (documented.count(code) == 0) {
            EXPECT_EQ(TranslateDbError(error, nullptr), kUnknownDbError) << code;
        }
    }
    // A code outside the scanned span is expected to give this literal text. It has no trailing
    // period, while the client-error fallback at the end of the file does.
    EXPECT_EQ(TranslateDbError(ServerError({336397208}, -104, "", {"x"}), nullptr), "Nieznany błąd bazy danych");
}

TEST(DbErrorCodesTest, EntriesThatAreNotFixedTexts) {
    const std::set<std::int32_t> templates = {335544323, 335544334, 335544347, 335544352, 335544390, 335544396,
                                              335544438, 335544439, 335544463, 335544512, 335544558, 335544609,
                                              335544610, 335544611, 335544626, 335544627, 335544628, 335544636};
    int special = 0;
    for (const auto& entry : DbErrorEntries()) {
        const bool isTemplate = templates.count(entry.Code) != 0;
        EXPECT_EQ(entry.Kind == TDbErrorEntryKind::Template, isTemplate) << entry.Code;
        if (entry.Kind != TDbErrorEntryKind::Text) ++special;
    }
    // The five kinds checked just below are not in the template set, so 18 templates plus 5 gives
    // 23. Any further non-text kind breaks this count.
    EXPECT_EQ(special, 23);
    EXPECT_EQ(FindDbErrorEntry(335544345)->Kind, TDbErrorEntryKind::LockConflict);
    EXPECT_EQ(FindDbErrorEntry(335544349)->Kind, TDbErrorEntryKind::UniqueIndex);
    EXPECT_EQ(FindDbErrorEntry(335544466)->Kind, TDbErrorEntryKind::ForeignKey);
    EXPECT_EQ(FindDbErrorEntry(335544517)->Kind, TDbErrorEntryKind::UserException);
    EXPECT_EQ(FindDbErrorEntry(335544665)->Kind, TDbErrorEntryKind::PrimaryKey);
    // These texts are pinned verbatim, spelling and spacing included. That covers the trailing
    // space at 162 and the missing space after the period at 163. The translation fills templates
    // against them literally.
    EXPECT_EQ(FindDbErrorEntry(335544396)->Polish, "Niezdefniowana kolumna <string> w tablicy <string2>");
    EXPECT_EQ(FindDbErrorEntry(335544439)->Polish, "Nie można się odwołać do funkcji <string> ");
    EXPECT_EQ(FindDbErrorEntry(335544334)->English,
              "Overflow occurred during data type conversion.Conversion error from string <string>");
}

TEST(DbErrorCodesTest, QuotedFixedTexts) {
    // These three are compared as whole texts. The check below skips them, so they are the only
    // fixed texts whose wording, not just their marker count, is pinned. The last one keeps its
    // two carriage returns.
    const std::pair<std::int32_t, const char*> cases[] = {
        {335544321, "Wyjątek arytmetyczny, przepełnienie numeryczne lub obcięcie ciągu"},
        {335544648, "Serwer stracił połączenie"},
        {335544721, "Połączenie z bazą danych zostało zerwane!\r\rNastąpi awaryjne wyjście z programu."},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(TranslateDbError(ServerError({code}, -902, "", {"x"}), nullptr), text) << code;
}

// Every fixed text translates the client library's own message for its code: it is Polish
// (not the English text) and names as many values as that message has arguments.
TEST(DbErrorCodesTest, FixedTextsFollowTheClientMessages) {
    const std::set<std::int32_t> quoted = {335544321, 335544648, 335544721};
    const std::regex marker("<(string[23]?|long2?|digit2?)>");
    // Only plain text entries are checked. Template and special kinds build their message another
    // way, and the three quoted texts are skipped.
    for (const auto& entry : DbErrorEntries()) {
        if (entry.Kind != TDbErrorEntryKind::Text || quoted.count(entry.Code) != 0) continue;
        // The argument strings are literals, so the pointers pushed into the vector stay valid
        // while InterpretStatus reads them.
        static const char* args[] = {"<1>", "<2>", "<3>", "<4>", "<5>"};
        std::vector<std::intptr_t> status = {1, entry.Code};
        for (const char* arg : args) {
            status.push_back(2);  // isc_arg_string
            status.push_back(reinterpret_cast<std::intptr_t>(arg));
        }
        status.push_back(0);
        const auto lines = platform::fb::InterpretStatus(status.data());
        ASSERT_FALSE(lines.empty()) << entry.Code;
        std::set<std::string> used;
        for (const std::string arg : {"<1>", "<2>", "<3>", "<4>", "<5>"})
            if (lines.front().find(arg) != std::string::npos) used.insert(arg);
        const std::string polish(entry.Polish);
        // Counts the Polish markers the regex accepts (<string>, <string2>, <string3>, <long>,
        // <long2>, <digit>, <digit2>). A text that reports two values must hold two markers.
        const auto count = static_cast<std::size_t>(std::distance(
            std::sregex_iterator(polish.begin(), polish.end(), marker), std::sregex_iterator()));
        EXPECT_EQ(count, used.size()) << entry.Code << ": " << lines.front() << " / " << polish;
        // The first line must differ from the Polish text. This catches an entry that only copies
        // the library's message instead of translating it.
        EXPECT_NE(platform::fb::InterpretStatus(status.data()).front(), polish) << entry.Code;
    }
}

struct FillCase {
    const char* name;
    const char* polish;
    const char* english;
    std::string message;
    const char* expected;
};

TEST(FillTemplateTest, Cases) {
    // The message's line count picks the line that is filled: one or three lines give nothing, two
    // give the second, four give the third, six the fifth. Each value runs up to the English
    // literal that follows its marker. The last value takes the rest of the line, so `ABC"` plus
    // the template's closing quote ends in two quotes. When a literal is missing, a value stops at
    // the next space, as with "ABC DEF". A short line leaves the values empty. A value that itself
    // reads "<string>" is not expanded again.
    const FillCase cases[] = {
        {"validation error, last value takes the rest of the line", "Błąd walidacji w kolumnie <string>, wartość \"<string2>\"",
         "validation error for column <string>, value \"<string2>\"",
         "Q:\r\nvalidation error for column NAZWA, value \"ABC\"", "Błąd walidacji w kolumnie NAZWA, wartość \"ABC\"\""},
        {"three lines: no usable line", "Tabela <string>", "Table <string>", "a\r\nTable X\r\nc", ""},
        {"four lines: the third", "Tabela <string>", "Table <string>", "a\r\nb\r\nTable KONTRAH\r\nd", "Tabela KONTRAH"},
        {"six lines: the fifth", "Tabela <string>", "Table <string>", "1\r\n2\r\n3\r\n4\r\nTable NAGL\r\n6", "Tabela NAGL"},
        {"one line: none", "Tabela <string>", "Table <string>", "Table NAGL", ""},
        {"numbers", "Błąd syntaktyczny BLR: spodziewane <string> w offsecie <long>, w miejscu <long2>",
         "BLR syntax error: expected <string> at offset <long>, encountered <long2>",
         "x\r\nBLR syntax error: expected END at offset 12, encountered 7",
         "Błąd syntaktyczny BLR: spodziewane END w offsecie 12, w miejscu 7"},
        {"literal missing: up to the next space", "Kolumna <string> w <string2>", "column <string> is not defined in table <string2>",
         "x\r\ncolumn ABC DEF", "Kolumna ABC w "},
        {"line shorter than the template", "Kolumna <string> w <string2>", "column <string> is not defined in table <string2>",
         "x\r\ncol", "Kolumna  w "},
        {"no place-holders", "Brak możliwości.", "Violation of <string>", "x\r\ny", "Brak możliwości."},
        {"value holding a marker", "Tabela <string>", "Table <string>", "x\r\nTable <string>", "Tabela <string>"},
    };
    // The case name labels each failure.
    for (const auto& c : cases) EXPECT_EQ(FillTemplate(c.polish, c.english, c.message), c.expected) << c.name;
}

struct NameCase {
    const char* message;
    const char* fk;
    const char* pk;
    const char* index;
};

TEST(ConstraintNameTest, NamesTakenFromServerMessages) {
    // The cases show how names are taken. The first non-empty quoted foreign-key name is taken
    // only when "on table" follows it, so FK_BEZ_TABELI gives nothing. Names are upper-cased,
    // Polish letters included (fk_żółć gives FK_ŻÓŁĆ). INTEG_5 gives no primary-key name. An index
    // name without a closing quote gives nothing. Each extractor answers only for its own phrase
    // and returns empty for the other two.
    const NameCase cases[] = {
        {"Violation of FOREIGN KEY constraint \"\".\r\nViolation of FOREIGN KEY constraint \"FK_NAGL_KONTRAH\" on table "
         "\"NAGL\".\r\nForeign key references are present for the record.",
         "FK_NAGL_KONTRAH", "", ""},
        {"violation of FOREIGN KEY constraint \"fk_żółć\" on table \"X\"", "FK_ŻÓŁĆ", "", ""},
        {"Violation of FOREIGN KEY constraint \"FK_BEZ_TABELI\"", "", "", ""},
        {"violation of PRIMARY or UNIQUE KEY constraint \"PK_KONTRAH\" on table \"KONTRAH\"", "", "PK_KONTRAH", ""},
        {"violation of PRIMARY or UNIQUE KEY constraint \"INTEG_5\" on table \"NAGL\"", "", "", ""},
        {"Attempt to store duplicate value (visible to active transactions) in unique index \"MSCSKL_KOD\".", "", "",
         "MSCSKL_KOD"},
        {"attempt to store duplicate value in unique index \"mk_kod\"", "", "", "MK_KOD"},
        {"in unique index \"BEZ_KONCA", "", "", ""},
        {"in unique index", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ForeignKeyName(c.message), c.fk) << c.message;
        EXPECT_EQ(PrimaryKeyName(c.message), c.pk) << c.message;
        EXPECT_EQ(UniqueIndexName(c.message), c.index) << c.message;
    }
}

TEST(ConstraintNameTest, UserExceptionNumber) {
    // The number follows "exception" on any line, in either case. A line whose value is only "."
    // is passed over, and a period after the digits is allowed, so this gives 17.
    EXPECT_EQ(UserExceptionNumber("Exception .\r\nException 17.\r\nKANBAN_DELETE."), 17);
    EXPECT_EQ(UserExceptionNumber("exception 4\r\nx"), 4);
    // Letters before or after the digits reject the line, and a value too large for the result
    // gives nullopt rather than a wrapped number.
    EXPECT_EQ(UserExceptionNumber("exception x4\r\nexception 1a"), std::nullopt);
    EXPECT_EQ(UserExceptionNumber("no number here"), std::nullopt);
    EXPECT_EQ(UserExceptionNumber("exception 99999999999999999999"), std::nullopt);
}

// Errors as the access layer raises them from Firebird 3 status vectors.
struct TranslateCase {
    const char* name;
    EFIBInterBaseError error;
    std::string expected;
};

TEST(TranslateDbErrorTest, ServerErrorsWithoutConnection) {
    // Expected when a foreign-key name is not found in the catalogue, or when no name can be taken
    // at all.
    const std::string generic = "Brak możliwości wykonania operacji. Ta pozycja tabeli ma powiązanie z innymi danymi.";
    // Only names the constraint catalogue knows get their own text. A name is looked up only under
    // the kind of its error: MSCSKL_KOD has its own text as a unique index but gives the general
    // duplicate text when reported as a primary key. The check-constraint name comes from the
    // status line, because the SQL message leaves it blank. The not-null value "*** null ***" is
    // shortened to "***". Without a connection, a user exception takes the line before "At",
    // capitalised and with a period, and a lock conflict names no holder.
    const TranslateCase cases[] = {
        {"foreign key in the catalogue",
         ServerError({335544466, 335544839, 335545072}, -530, "Violation of FOREIGN KEY constraint \"\"",
                     {"violation of FOREIGN KEY constraint \"FK_PROJEKTPR_KARTPR\" on table \"PROJEKTPR\"",
                      "Foreign key references are present for the record", "Problematic key value is (\"ID\" = 1)"}),
         ForeignKeyMessage("FK_PROJEKTPR_KARTPR")},
        {"foreign key not in the catalogue",
         ServerError({335544466, 335544839, 335545072}, -530, "Violation of FOREIGN KEY constraint \"\"",
                     {"violation of FOREIGN KEY constraint \"FK_NAGL_KONTRAH\" on table \"NAGL\"",
                      "Foreign key references are present for the record", "Problematic key value is (\"ID\" = 1)"}),
         generic},
        {"foreign key without \"on table\"",
         ServerError({335544466}, -530, "Violation", {"violation of FOREIGN KEY constraint \"FK_X\""}), generic},
        {"primary key in the catalogue",
         ServerError({335544665, 335545072}, -803, "Invalid insert",
                     {"violation of PRIMARY or UNIQUE KEY constraint \"PK_WYSTCECHYKONTRAH\" on table \"T\"",
                      "Problematic key value is (\"ID\" = 1)"}),
         "Zdefiniowano już wartość tej cechy dla tego kontrahenta."},
        {"unique index in the catalogue",
         ServerError({335544349, 335545072}, -803, "Invalid insert",
                     {"attempt to store duplicate value (visible to active transactions) in unique index \"MSCSKL_KOD\"",
                      "Problematic key value is (\"KOD\" = 'X')"}),
         "Na tym magazynie istnieje już miejsce składowania o takim kodzie."},
        {"a unique-index name is not found through the primary-key error",
         ServerError({335544665}, -803, "Invalid insert",
                     {"violation of PRIMARY or UNIQUE KEY constraint \"MSCSKL_KOD\" on table \"MSCSKL\""}),
         "Taka pozycja w tabeli już istnieje."},
        {"check constraint, three lines: the status line",
         ServerError({335544558, 335544842}, -297, "Operation violates CHECK constraint  on view or table",
                     {"Operation violates CHECK constraint CHK_ILOSC on view or table KONTRAH", "At trigger 'CHECK_1'"}),
         "Operacja naruszyła warunek CHK_ILOSC w widoku lub tabeli KONTRAH."},
        {"not null, two lines: the second",
         ServerError({335544347}, -625, "The insert failed because a column definition includes validation constraints",
                     {"validation error for column \"KONTRAH\".\"NAZWA\", value \"*** null ***\""}),
         "Błąd walidacji w kolumnie \"KONTRAH\".\"NAZWA\", wartość \"***\""},
        {"user exception without connection: the line before \"At\"",
         ServerError({335544517, 335544382, 335544382, 335544842}, -836, "Exception",
                     {"exception 1", "KANBAN_DELETE", "karta w produkcji", "At block line: 1, col: 24"}),
         "Karta w produkcji."},
        {"lock conflict of Firebird 3, no connection: no holder",
         ServerError({335544336, 335544451, 335544878}, -913, "Deadlock",
                     {"deadlock", "update conflicts with concurrent update", "concurrent transaction number is 30"}),
         "Blokada obiektu przez innego użytkownika w transakcji typu no wait"},
    };
    // Every case passes no connection, so nothing is read from the database while translating.
    for (const auto& c : cases) EXPECT_EQ(TranslateDbError(c.error, nullptr), c.expected) << c.name;
}

TEST(TranslateDbErrorTest, UserExceptionFallbacks) {
    // Builds a plain client error with only a SQL code and an error code set afterwards, so it has
    // no status lines, unlike ServerError.
    auto plain = [](std::int32_t code, const std::string& message) {
        EFIBError error(-836, message);
        error.SetIBErrorCode(code);
        return TranslateDbError(error, nullptr);
    };
    // Six lines: the template takes the fifth whole.
    EXPECT_EQ(plain(335544517, "Q:\r\nexception .\r\nexception 1\r\nX\r\nwłasny tekst\r\nAt block"), "Wyjątek : własny tekst");
    // "AT " on the first line: that line itself.
    EXPECT_EQ(plain(335544517, "At trigger\r\nb\r\nc"), "At trigger");
    // No "AT ": the fifth line of seven.
    EXPECT_EQ(plain(335544517, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7"), "5");
    // Three lines without "AT " leave no line to use, and the result is the unknown-error text
    // with its trailing period.
    EXPECT_EQ(plain(335544517, "1\r\n2\r\n3"), "Nieznany błąd bazy danych.");
    // A client error carries no status line: a template entry then gives nothing.
    EXPECT_EQ(plain(335544626, "a\r\nb\r\nc"), "");
}

}  // namespace
}  // namespace kv
