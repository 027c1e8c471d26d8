// The image repository without pictures: the compact store, the tables with names bound as
// parameters, the lookups with their remembered hits and misses, the form preload, the building
// tools and the files written in one step.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/core/TempDir.h"
#include "ui/images/DfmScan.h"
#include "ui/images/PngStore.h"
#include "ui/images/ReposLookup.h"

namespace kv::test {
namespace {

using platform::test::TempDir;

// --- the store ---------------------------------------------------------------------------

TEST(ImagesStore, ReplacingInTheMiddleKeepsEveryLaterEntry) {
    struct Case {
        const char* replacement;
    };
    // Each replacement is tried on a fresh store: one empty, one shorter than "second" and one
    // longer. The entries after index 1 must come back whole whether the new bytes shrink or grow
    // the space they take.
    for (const char* replacement : {"", "x", "a much longer picture than before"}) {
        TPngByteStore store;
        for (const char* bytes : {"first", "second", "third", "fourth"}) store.Add(bytes);
        // Replace takes the bytes first and then the index, so index 1 is "second".
        store.Replace(replacement, 1);
        EXPECT_EQ(store.Get(0), "first");
        EXPECT_EQ(store.Get(1), replacement);
        EXPECT_EQ(store.Get(2), "third");
        EXPECT_EQ(store.Get(3), "fourth");
        // Index 4 equals Count(), one past the last entry. The call is expected to change nothing
        // and not to append.
        store.Replace("ignored", 4);  // past the end
        EXPECT_EQ(store.Count(), 4);
        EXPECT_FALSE(store.Get(4).has_value());
    }
}

TEST(ImagesStore, TheCurrentBufferIsOneOfTheTwoLastReads) {
    TPngByteStore store;
    for (const char* bytes : {"a", "b", "c"}) store.Add(bytes);
    ASSERT_TRUE(store.Get(0));
    ASSERT_TRUE(store.Get(2));
    // With -1 the current buffer is the most recent read, index 2.
    EXPECT_EQ(store.CurrentBuffIndex(-1), 2);
    EXPECT_EQ(store.CurrentBuffIndex(2), 2);
    // Index 0 was read just before index 2, so it is accepted as one of the two last reads.
    EXPECT_EQ(store.CurrentBuffIndex(0), 0);
    try {
        // Index 1 was added but never read, so it is outside the two last reads and the call must
        // throw. The message is compared word for word.
        store.CurrentBuffIndex(1);
        FAIL() << "a foreign index was accepted";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), "Problem z odczytem określonego indeksu z bufora !");
    }
}

// --- lookups -------------------------------------------------------------------------------

class ImagesLookup : public ::testing::Test {
protected:
    // A picture in the tables: its bytes tell which row and size they are.
    std::int64_t Row(const std::string& ident, const std::string& d24, const std::string& d32 = {},
                     const std::string& d48 = {}) {
        // InsertRepo creates the row together with its 24-pixel data and returns the new row id.
        // The 32 and 48 sizes are then written by name, and only when given, so an empty argument
        // leaves that size without data.
        TRepoTables& t = repos.Tables();
        const std::int64_t id = t.InsertRepo(ident, "PNG", TRepoImageSize::is24pix, d24);
        if (!d32.empty()) t.WritePicture(ident, TRepoImageSize::is32pix, d32);
        if (!d48.empty()) t.WritePicture(ident, TRepoImageSize::is48pix, d48);
        return id;
    }
    std::string Bytes(std::optional<int> index) {
        if (!index) return "<none>";
        return std::string(repos.Store().Get(*index).value_or("<lost>"));
    }

    // The fixture is built anew for each test, so tables, store and remembered results start empty
    // every time.
    TReposLookup repos;
};

// Only a 24-pixel picture is stored for this name, so the 48-pixel request has no data of its own
// to find.
TEST_F(ImagesLookup, ASizeWithoutDataFallsBackUnlessTheReadIsDirect) {
    Row("Checkmark w10", "check24");
    // Without the direct flag, a size that has no data is answered with the bytes of the 24-pixel
    // picture.
    EXPECT_EQ(Bytes(repos.ByName("Checkmark w10", TRepoImageSize::is48pix)), "check24");
    // Remembered results are cleared so that the direct read on the next line goes to the tables
    // again instead of reusing the hit just made.
    repos.ClearBuffor();
    // The third argument asks for a direct read, which gets no fallback: the missing 48-pixel data
    // gives no index at all.
    EXPECT_EQ(Bytes(repos.ByName("Checkmark w10", TRepoImageSize::is48pix, true)), "<none>");
    Row("Gears", "g24", "g32", "g48");
    EXPECT_EQ(Bytes(repos.ByName("Gears", TRepoImageSize::is32pix)), "g32");
    // isAuto resolves to the default size, which this row shows to be 24 pixels, not the largest
    // one stored.
    EXPECT_EQ(Bytes(repos.ByName("Gears", TRepoImageSize::isAuto)), "g24");  // the default size
}

TEST_F(ImagesLookup, AnUnknownNameAskedTwiceQueriesTheTablesOnce) {
    Row("Gears", "g24");
    // The first lookup of an unknown name queries the tables and records a miss.
    EXPECT_FALSE(repos.ByName("Nieznany", TRepoImageSize::is24pix));
    const int queries = repos.Stats().TableQueries;
    // The second lookup is answered from the recorded miss, so the query counter does not move.
    EXPECT_FALSE(repos.ByName("Nieznany", TRepoImageSize::is24pix));
    EXPECT_EQ(repos.Stats().TableQueries, queries);
    // A miss is kept under the name, "&", and the size in pixels, so "Nieznany" at 24 pixels
    // becomes "Nieznany&24".
    EXPECT_TRUE(repos.IsMiss("Nieznany&24"));
    // A hit is remembered too.
    EXPECT_TRUE(repos.ByName("Gears", TRepoImageSize::is24pix));
    const int afterHit = repos.Stats().TableQueries;
    // The lower-case name is served from the hit remembered for "Gears" without a new query, so
    // remembered names match without regard to case.
    EXPECT_TRUE(repos.ByName("gears", TRepoImageSize::is24pix));  // not case-sensitive
    EXPECT_EQ(repos.Stats().TableQueries, afterHit);
    repos.ClearBuffor();
    // ClearBuffor forgets remembered misses as well as hits.
    EXPECT_FALSE(repos.IsMiss("Nieznany&24"));
}

TEST_F(ImagesLookup, OddNamesAreNamesNotPatternsNorSql) {
    // If "_" were a one-character wildcard, "Delete_2 w10" would match this row.
    Row("DeleteX2 w10", "wrong");
    // An apostrophe would break a query built by pasting the name into its text.
    Row("O'Brien", "quote");
    Row("100%", "percent");
    Row("Ząbek", "polish");
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"Delete_2 w10", "<none>"},  // "_" is no wildcard
        {"Delete%", "<none>"},       // nor is "%"
        {"O'Brien", "quote"},
        {"100%", "percent"},
        {"Ząbek", "polish"},
        {"x' OR '1'='1", "<none>"},
        {"", "<none>"},
        {"Gears\"; DROP TABLE REPO; --", "<none>"},
    };
    // Every name is looked up as it stands. Streaming the name into the expectation tags any
    // failure with the case that caused it.
    for (const Case& c : cases) EXPECT_EQ(Bytes(repos.ByName(c.name, TRepoImageSize::is24pix)), c.expected) << c.name;
    // After all the lookups REPO still holds its four rows, so none of the injection-like names
    // changed the table.
    EXPECT_EQ(repos.Tables().RowCount("REPO"), 4);
}

TEST_F(ImagesLookup, ANameOfTheRelocationTableLeadsToItsPicture) {
    const std::int64_t id = Row("printer_24", "printer");
    // The relocation row links picture id, form class, control name, control class and a text. A
    // lookup by that last text, "Drukuj raport", reaches the picture through the id.
    repos.Tables().InsertReloc({id, "TfRaport", "B_Drukuj", "TkvBitBtn", "Drukuj raport"});
    EXPECT_EQ(Bytes(repos.ByName("Drukuj raport", TRepoImageSize::is24pix)), "printer");
}

TEST_F(ImagesLookup, AFormIsPreloadedInOnePassAndItsClassIsBoundNotPasted) {
    const std::int64_t ok = Row("Checkmark w10", "ok");
    const std::int64_t cancel = Row("Delete_2 w10", "cancel");
    // Two controls of TfEdycja use these pictures, and one control of TfInna uses the "ok" picture
    // as well.
    repos.Tables().InsertReloc({ok, "TfEdycja", "B_OK", "TkvBitBtn", ""});
    repos.Tables().InsertReloc({cancel, "TfEdycja", "B_Anuluj", "TkvBitBtn", ""});
    repos.Tables().InsertReloc({ok, "TfInna", "B_OK", "TkvBitBtn", ""});
    // Arguments: form class, control class, control name, an empty string, then the size. The
    // first lookup for a form loads the rows of every control on it.
    EXPECT_EQ(Bytes(repos.ByControl("TfEdycja", "TkvBitBtn", "B_OK", "", TRepoImageSize::is24pix)), "ok");
    const int queries = repos.Stats().TableQueries;
    EXPECT_EQ(Bytes(repos.ByControl("TfEdycja", "TkvBitBtn", "B_Anuluj", "", TRepoImageSize::is24pix)), "cancel");
    // B_Anuluj is answered from the preload done for B_OK, with no further table query.
    EXPECT_EQ(repos.Stats().TableQueries, queries);  // preloaded with the first
    // A form class made of quote characters and SQL finds nothing, because the class is bound as a
    // value and not pasted into the query.
    EXPECT_EQ(Bytes(repos.ByControl("x' OR '1'='1", "TkvBitBtn", "B_OK", "", TRepoImageSize::is24pix)), "<none>");
    // An unknown control on a form that is already preloaded still gives no picture.
    EXPECT_EQ(Bytes(repos.ByControl("TfEdycja", "TkvBitBtn", "B_Brak", "", TRepoImageSize::is24pix)), "<none>");
}

TEST_F(ImagesLookup, OptymalizeMergesRowsOfOneNameAndMovesTheirUses) {
    const std::int64_t first = Row("Gears", "a");
    // "GEARS" differs from "Gears" only in case, so the two rows count as one name.
    const std::int64_t second = Row("GEARS", "b");
    Row("Other", "c");
    // The only relocation row points at the second, duplicate row.
    repos.Tables().InsertReloc({second, "TfA", "B_X", "TkvBitBtn", "@TfA.B_X(TkvBitBtn)"});
    std::vector<std::string> texts;
    // Optymalize reports each step through the callback as a title and a text. They are joined
    // with " | " so that one whole line can be searched.
    repos.Tables().Optymalize([&texts](const std::string& title, const std::string& text) {
        texts.push_back(title + " | " + text);
    });
    // Three rows become two: the "Gears" pair merges into one row and "Other" stays.
    EXPECT_EQ(repos.Tables().RowCount("REPO"), 2);
    // The surviving row is the first one inserted, and the relocation row now points to it.
    EXPECT_EQ(repos.Tables().FindRelocRepo("@TfA.B_X(TkvBitBtn)"), first);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Optymalizacja: Gears | Kasowanie z REPO 1 wierszy."), texts.end());
}

TEST(ImagesFiles, TablesGoToFilesAndComeBack) {
    const TempDir dir;
    const std::string file = dir.File("REPO.BIN");
    {
        TRepoTables tables;
        tables.InsertRepo("Gears", "PNG", TRepoImageSize::is24pix, "g24");
        tables.SaveTable("REPO", file);
    }
    TRepoTables tables;
    tables.LoadTable("REPO", file);
    EXPECT_EQ(tables.RowCount("REPO"), 1);
    // A missing file makes the load throw ESqliteError.
    EXPECT_THROW(tables.LoadTable("REPO", dir.File("none.bin")), ESqliteError);
    // A file of plain text stands in for a file that is no database.
    platform::test::WriteBytes(dir.File("garbage.bin"), "this is not a database, not at all, no.");
    EXPECT_THROW(tables.LoadTable("REPO", dir.File("garbage.bin")), ESqliteError);
    // After both failed loads, the row loaded earlier is still there.
    EXPECT_EQ(tables.RowCount("REPO"), 1);  // a failed load keeps what was there
}

TEST(ImagesFiles, AFailedWriteKeepsTheOldFile) {
    const TempDir dir;
    const std::string file = dir.File("REPO.BIN");
    TRepoTables tables;
    tables.InsertRepo("Gears", "PNG", TRepoImageSize::is24pix, "g24");
    tables.SaveTable("REPO", file);
    // The saved bytes are kept so the file can be compared after the failed save.
    const std::string old = platform::test::ReadBytes(file);
    // Every temporary name beside the file is taken: the new contents cannot be written.
    for (int n = 0; n < 100; ++n)
        platform::test::WriteBytes(file + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(n), "x");
    // A second row makes the file's contents differ if a later save succeeded.
    tables.InsertRepo("Other", "PNG", TRepoImageSize::is24pix, "o24");
    EXPECT_THROW(tables.SaveTable("REPO", file), ESqliteError);
    // The file's bytes are unchanged, so the failed save left the old file in place.
    EXPECT_EQ(platform::test::ReadBytes(file), old);
    TRepoTables back;
    back.LoadTable("REPO", file);
    EXPECT_EQ(back.RowCount("REPO"), 1);
    // A path inside a directory that does not exist also makes the save throw.
    EXPECT_THROW(tables.SaveTable("REPO", dir.File("missing/REPO.BIN")), ESqliteError);
}

// --- form files --------------------------------------------------------------------------

TEST(ImagesDfm, PicturePropertiesOfATextFormFileBecomeRelocationRows) {
    const TempDir dir;
    // A text form whose button B_OK holds Glyph.Data as hex split over two lines. It also holds a
    // label whose caption has "{" inside a quoted string.
    platform::test::WriteBytes(dir.File("Edycja.dfm"),
                               "object fEdycja: TfEdycja\n"
                               "  Caption = 'Edycja'\n"
                               "  object B_OK: TkvBitBtn\n"
                               "    Glyph.Data = {\n"
                               "      0102\n"
                               "      03}\n"
                               "  end\n"
                               "  object L_Opis: TLabel\n"
                               "    Caption = 'x = {'\n"
                               "  end\n"
                               "end\n");
    // This file begins with "TPF0", so it is handled as a binary form. The length 12 is given
    // explicitly, and the converter's failure is expected in the errors.
    platform::test::WriteBytes(dir.File("Binarna.dfm"), std::string("TPF0\x07TfBinar", 12));
    // The objects in this form are never closed with "end", so its analysis fails.
    platform::test::WriteBytes(dir.File("Zla.dfm"), "object fZla: TfZla\n  object B: TButton\n");
    TReposLookup repos;
    // This converter hands the bytes back unchanged, so the stored picture is the decoded
    // Glyph.Data itself.
    const TToPng asIs = [](std::string_view bytes) { return std::optional<std::string>(std::string(bytes)); };
    // Of the three files only Edycja.dfm yields a picture, and the scan is expected to return 1.
    EXPECT_EQ(ScanDirAllDFM(repos, {dir.Path().string()}, asIs), 1);
    // A relocation row is keyed as "@FormClass.Control(ControlClass)".
    const auto row = repos.Tables().FindRelocRepo("@TfEdycja.B_OK(TkvBitBtn)");
    ASSERT_TRUE(row.has_value());
    // The hex digits "0102" and "03" from two lines are joined into three bytes, read here
    // directly at 24 pixels.
    EXPECT_EQ(repos.Tables().ReadPicture(*row, TRepoImageSize::is24pix, true), std::string("\x01\x02\x03"));
    const std::string errors = repos.GetAllErrors();
    // Errors are collected into one text. The binary file's message is expected right after
    // "Error: -123" and a line break.
    EXPECT_NE(errors.find("Error: -123\nBłąd konwersji DFM (BIN -> TXT) dla pliku: " + dir.File("Binarna.dfm")),
              std::string::npos);
    EXPECT_NE(errors.find("Problem z analizą DFM - Plik: " + dir.File("Zla.dfm")), std::string::npos);
}

}  // namespace
}  // namespace kv::test
