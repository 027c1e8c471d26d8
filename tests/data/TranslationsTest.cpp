// The translation loader: the string hash of stored translations (expected values computed
// independently from the UTF-16 form of the upper-cased texts) and which texts a dataset of
// translations replaces.

#include <gtest/gtest.h>

#include "data/FieldHooks.h"
#include "data/Translations.h"
#include "tests/data/DataTestSupport.h"

namespace kv {
namespace {

using platform::TVariant;

// Each text passed to HashTekstu must give its precomputed value. The empty text gives 0, and the
// last case makes one character outside the BMP count as two UTF-16 code units.
TEST(Translations, HashOverUtf16CodeUnitsOfTheUpperCasedText) {
    const struct {
        const char* text;
        std::uint32_t hash;
    } cases[] = {
        {"", 0},
        {"ab", 0x862},
        {"zażółć", 0xb0aee526},
        {"TYPYTABEL::KONTRAH::NAZWA::DISPLAYLABEL", 0x5f6d95d7},
        {"a\U0001F600", 0x1adda0},  // outside the BMP: two code units
    };
    // The text is printed when it fails, since the hash value alone does not say which case broke.
    for (const auto& c : cases) EXPECT_EQ(HashTekstu(c.text), c.hash) << c.text;
}

// A dictionary definition of Kontrah with three fields, and an in-memory dataset of translations.
// Each row is keyed by the hash of a path and by the hash of the Polish text the translation was
// made from.
class TranslationsLoader : public ::testing::Test {
protected:
    void SetUp() override {
        auto list = std::make_shared<TdefPol>();
        TdefPolaArgs a;
        a.FieldName = "Nazwa";
        a.size = 40;
        a.DisplayLabel = "Nazwa kontrahenta";
        a.OpisPola = "Pełna nazwa";
        // The same args object is reused, so NR keeps the size of 40 set for Nazwa.
        list->DodajPoleDef(a);
        a.FieldName = "NR";
        a.DisplayLabel = "Numer";
        a.OpisPola = "Numer kolejny";
        list->DodajPoleDef(a);
        // STATUS changes the type, clears the size and both texts, and becomes a dataset kind of
        // field whose descriptions can be translated.
        a.FieldName = "STATUS";
        a.FieldType = platform::ftSmallint;
        a.size = 0;
        a.DisplayLabel = a.OpisPola = "";
        a.rodzajPola = rpDataSet;
        list->DodajPoleDef(a);
        // Maps the values 1, 2 and 3 to descriptions. The third is padded with spaces, so its
        // translation row (hashed from "Nowy") only matches if the loader trims the current text.
        list->SetLastPoleDataSet({TVariant(1), TVariant(2), TVariant(3)},
                                 {TVariant("Otwarty"), TVariant("Zamknięty"), TVariant(" Nowy ")});
        DefFields().DodajDefTabeli("Kontrah", "K", list);
        // The definitions are read back through these after loading, to see which texts were
        // replaced.
        nazwa = list->PodajPole(0);
        nr = list->PodajPole(1);
        status = list->PodajPole(2);

        ds.FieldDefs().Add("KEY", platform::ftInteger);
        ds.FieldDefs().Add("PL", platform::ftInteger);
        ds.FieldDefs().Add("VALUE", platform::ftString, 60);
        ds.CreateDataSet();
        const auto row = [&](const char* key, const char* pl, const char* value) {
            ds.Append();
            // The unsigned hash is stored through a signed 32-bit cast, so a large hash such as
            // 0xb0aee526 is kept as a negative integer. The loader must look it up the same way.
            ds.FieldByName("KEY").SetAsInteger(static_cast<std::int32_t>(HashTekstu(key)));
            ds.FieldByName("PL").SetAsInteger(static_cast<std::int32_t>(HashTekstu(pl)));
            ds.FieldByName("VALUE").SetAsString(value);
            ds.Post();
        };
        row("TYPYTABEL::KONTRAH::NAZWA::DISPLAYLABEL", "Nazwa kontrahenta", "Customer name");
        // The current description is "Pełna nazwa", so this row's PL hash differs and the row must
        // be ignored.
        row("TYPYTABEL::KONTRAH::NAZWA::OPISPOLA", "Inna nazwa", "Full name");  // made from another text
        row("TYPYTABEL::KONTRAH::NR::OPISPOLA", "Numer kolejny", "Sequence number");
        row("TYPYTABEL::KONTRAH::STATUS::DATASET::1", "Otwarty", "Open");
        row("TYPYTABEL::KONTRAH::STATUS::DATASET::2", "Zamknięty", "  ");  // blank: kept
        row("TYPYTABEL::KONTRAH::STATUS::DATASET::3", "Nowy", "New");      // from the trimmed text
    }

    test::CleanDictionary clean;
    platform::TMemDataSet ds;
    PdefPola nazwa, nr, status;
};

TEST_F(TranslationsLoader, ReplacesTextsMadeFromTheCurrentPolishText) {
    // Loads English through the field hooks, as the application would.
    FieldHooks().WczytajTlumaczenia("EN", &ds);
    EXPECT_EQ(nazwa->DisplayLabel, "Customer name");
    EXPECT_EQ(nazwa->OpisPola, "Pełna nazwa");  // the translation was made from another text
    // No DISPLAYLABEL row for NR: the work on it ends, its description stays.
    EXPECT_EQ(nr->DisplayLabel, "Numer");
    EXPECT_EQ(nr->OpisPola, "Numer kolejny");
    // All three descriptions remain. The second stays Polish because its translation is blank.
    ASSERT_EQ(status->opisy.size(), 3u);
    EXPECT_EQ(status->opisy[0].AsString(), "Open");
    EXPECT_EQ(status->opisy[1].AsString(), "Zamknięty");
    EXPECT_EQ(status->opisy[2].AsString(), "New");
}

// Loading PL, or loading EN without a dataset, leaves both the label and the first status
// description in Polish.
TEST_F(TranslationsLoader, PolishOrNoDatasetChangesNothing) {
    WczytajTlumaczeniaDefinicji("PL", &ds);
    WczytajTlumaczeniaDefinicji("EN", nullptr);
    EXPECT_EQ(nazwa->DisplayLabel, "Nazwa kontrahenta");
    EXPECT_EQ(status->opisy[0].AsString(), "Otwarty");
}

}  // namespace
}  // namespace kv
