// The constraint message catalogue: the lists' sizes and order as the schema documentation gives
// them, the quoted messages verbatim, first occurrences winning, exact comparison.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>
#include <string>

#include "db/ConstraintMessages.h"

namespace kv {
namespace {

// Collects the names of all entries in the given lists into a set, so repeated names collapse;
// comparing its size with the list sizes counts repeats. For example, the two foreign-key lists
// hold 218 + 201 = 419 entries but only 415 distinct names, so four entries repeat a name seen
// earlier.
std::set<std::string_view> Names(std::initializer_list<TConstraintList> lists) {
    std::set<std::string_view> names;
    for (const auto list : lists)
        for (const auto& entry : ConstraintMessageList(list)) names.insert(entry.Name);
    return names;
}

// The sizes are checked with ASSERT first, so the indexed and front/back reads below never run
// past a list's end.
TEST(ConstraintMessagesTest, ListsHoldTheDocumentedCountsAndOrder) {
    const auto first = ConstraintMessageList(TConstraintList::ForeignKeyFirst);
    const auto second = ConstraintMessageList(TConstraintList::ForeignKeySecond);
    const auto unique = ConstraintMessageList(TConstraintList::UniqueKey);
    const auto exceptions = ConstraintMessageList(TConstraintList::DbException);
    ASSERT_EQ(first.size(), 218u);
    ASSERT_EQ(second.size(), 201u);
    ASSERT_EQ(unique.size(), 263u);
    ASSERT_EQ(exceptions.size(), 32u);
    // 419 entries against 415 names leaves four repeats, which are the four entries examined in
    // the next test. The unique-key and exception lists have as many distinct names as entries, so
    // they hold no repeats.
    EXPECT_EQ(Names({TConstraintList::ForeignKeyFirst, TConstraintList::ForeignKeySecond}).size(), 415u);
    EXPECT_EQ(Names({TConstraintList::UniqueKey}).size(), 263u);
    EXPECT_EQ(Names({TConstraintList::DbException}).size(), 32u);

    // Where each list begins and ends.
    EXPECT_EQ(first.front().Name, "FK_DANEKONT_KONTRAH_P_KONTRAH");
    EXPECT_EQ(first.back().Name, "FK_KONFIGURATORZP_DEF");
    EXPECT_EQ(second.front().Name, "FK_PROJEKTPR_KARTPR");
    EXPECT_EQ(second.back().Name, "FK_POWZDARZCRM_KARTOTEKA");
    EXPECT_EQ(unique.front().Name, "PK_WYSTCECHYKONTRAH");
    // Positions 31 and 32 pin two mixed-case names that the case-sensitivity test below looks up;
    // "MK_Kod" is a prefix of "MK_KodStPlac", so a prefix match would confuse them.
    EXPECT_EQ(unique[1].Name, "MSCSKL_KOD");
    EXPECT_EQ(unique[31].Name, "MK_Kod");
    EXPECT_EQ(unique[32].Name, "MK_KodStPlac");
    EXPECT_EQ(unique.back().Name, "MK_REJUPOWAZ_PDO_NRZEWUPOWAZ");
    EXPECT_EQ(exceptions.front().Name, "MAGAZYN_PODLEGAKKH_MSMZ");
    EXPECT_EQ(exceptions.back().Name, "LISTAPLAC_PPK");

    // The entry's name is streamed into a failure message so that a failing entry can be
    // identified.
    for (const auto& entry : first) EXPECT_TRUE(entry.Name.starts_with("FK_")) << entry.Name;
    for (const auto& entry : second) EXPECT_TRUE(entry.Name.starts_with("FK_")) << entry.Name;
    // A miss in any lookup answers an empty string (see the last test). An empty catalogue message
    // could therefore not be told apart from an unknown name, so every entry of every list must
    // carry text.
    for (const auto list : {TConstraintList::ForeignKeyFirst, TConstraintList::ForeignKeySecond,
                            TConstraintList::UniqueKey, TConstraintList::DbException})
        for (const auto& entry : ConstraintMessageList(list)) EXPECT_FALSE(entry.Message.empty()) << entry.Name;
}

// Pairs a lookup function with a name and the message it must return verbatim, so one table covers
// the foreign-key, unique-key and exception catalogues.
struct Quoted {
    // Each of ForeignKeyMessage, UniqueKeyMessage and DbExceptionMessage fits this signature: a
    // name as string_view in, a std::string out.
    std::string (*lookup)(std::string_view);
    const char* name;
    const char* message;
};

TEST(ConstraintMessagesTest, QuotedMessagesAndFirstOccurrences) {
    const Quoted cases[] = {
        {ForeignKeyMessage, "FK_DANEKONT_KONTRAH_P_KONTRAH",
         "Nie można usunąć kontrahenta, ponieważ jest nabywcą dla innych kontrahentów."},
        {ForeignKeyMessage, "FK_KPIR_DANEKONTRAH",
         "Nie można usunąć kontrahenta, ponieważ występuje w pozycji księgi podatkowej"},
        {ForeignKeyMessage, "FK_PROJEKTPR_KARTPR",
         "Nie można usunąć kartoteki, ponieważ została użyta w definicji projektu."},
        {ForeignKeyMessage, "FK_KONFIGURATORZP_DEF",
         "Nie można usunąć definicji, ponieważ istnieją importy dla tej definicji."},
        {ForeignKeyMessage, "FK_POWZDARZCRM_KARTOTEKA",
         "Nie można usunąć kartoteki, ponieważ jest powiązana ze zdarzeniem CRM."},
        // Repeated names answer with their first entry (two spaces after "usunąć").
        {ForeignKeyMessage, "FK_POZDEKRE_DEF_DEK_P_DEFDEKRD",
         "Nie można usunąć  definicji dekretu, ponieważ ma ona zdefiniowane pozycje."},
        {ForeignKeyMessage, "FK_NAGLPK_NAGLPKDEF_DEFDEKRD",
         "Nie można usunąć  definicji dekretu, ponieważ jest ona używana w dokumentach."},
        {UniqueKeyMessage, "PK_WYSTCECHYKONTRAH", "Zdefiniowano już wartość tej cechy dla tego kontrahenta."},
        {UniqueKeyMessage, "MSCSKL_KOD", "Na tym magazynie istnieje już miejsce składowania o takim kodzie."},
        {UniqueKeyMessage, "MK_REJUPOWAZ_PDO_NRZEWUPOWAZ",
         "Upoważnienie przetwarzania danych osobowych o takim numerze już istnieje."},
        {DbExceptionMessage, "MAGAZYN_PODLEGAKKH_MSMZ",
         "Pole \"Magazyn podlega księgowaniu\" można zmieniać tylko gdy nie określono miejsc zakupu i sprzedaży."},
        {DbExceptionMessage, "STANMAG_NIEAKT_AJESTSTAN",
         "Na kartotece, na danym magazynie, jeden ze stanów <> 0. Nie można ustawić, że jest nieaktywna."},
        {DbExceptionMessage, "SZABLISTPLAC_ROZDZKOSZT",
         "Według tego szablonu zostały już policzone i zamknięte pozycje listy płac. Nie można zmienić znacznika "
         "rozdzielnik kosztów. Skopiuj algorytm i ustaw w nim rozdzielnik kosztów."},
        {DbExceptionMessage, "LISTAPLAC_PPK", "Nie otworzyć listy płac, której dane zostały przekazane do PPK."},
    };
    // The comparison is exact, so a case with unusual spacing, such as the double space after
    // "usunąć", fails if the catalogue normalises whitespace.
    for (const auto& c : cases) EXPECT_EQ(c.lookup(c.name), c.message) << c.name;

    // Each of the two names stands twice; the later entry differs and is never answered.
    for (const char* name : {"FK_POZDEKRE_DEF_DEK_P_DEFDEKRD", "FK_NAGLPK_NAGLPKDEF_DEFDEKRD"}) {
        // Messages are gathered in list order, the first foreign-key list before the second, so
        // messages[0] is the first occurrence of the name.
        std::vector<std::string_view> messages;
        for (const auto list : {TConstraintList::ForeignKeyFirst, TConstraintList::ForeignKeySecond})
            for (const auto& entry : ConstraintMessageList(list))
                if (entry.Name == name) messages.push_back(entry.Message);
        ASSERT_EQ(messages.size(), 2u) << name;
        EXPECT_EQ(ForeignKeyMessage(name), messages[0]);
        // The later message differs from the first. Because of this, the previous check proves
        // that the lookup picks the first entry rather than merely finding one of them.
        EXPECT_NE(messages[1], messages[0]) << name;
    }
    // Two names repeated in a row with the same message.
    for (const char* name : {"FK_ANKKTRWARTWIERSZ_PK", "FK_ANKKTRWARTWSK_DEFANW"}) {
        // These two names each occupy two adjacent entries of the second list with equal text, so
        // whichever entry a lookup picks gives the same answer.
        const auto second = ConstraintMessageList(TConstraintList::ForeignKeySecond);
        const auto at = std::find_if(second.begin(), second.end(), [&](const auto& e) { return e.Name == name; });
        ASSERT_NE(at, second.end());
        // Guards the dereference of the neighbour: a name found as the last entry could have no
        // repeat after it.
        ASSERT_NE(at + 1, second.end());
        EXPECT_EQ((at + 1)->Name, name);
        EXPECT_EQ((at + 1)->Message, at->Message);
    }
}

// A lookup matches the whole name byte for byte: a change of case or a trailing space misses, and
// every miss answers an empty string rather than throwing.
TEST(ConstraintMessagesTest, ComparisonIsExactAndCaseSensitive) {
    EXPECT_FALSE(UniqueKeyMessage("MK_Kod").empty());
    EXPECT_FALSE(UniqueKeyMessage("MK_KodStPlac").empty());
    EXPECT_EQ(UniqueKeyMessage("MK_KOD"), "");
    EXPECT_EQ(UniqueKeyMessage("mscskl_kod"), "");
    EXPECT_EQ(ForeignKeyMessage("FK_PROJEKTPR_KARTPR "), "");
    EXPECT_EQ(ForeignKeyMessage("FK_NIE_MA_TAKIEGO"), "");
    EXPECT_EQ(DbExceptionMessage(""), "");
    // Each catalogue answers only for its own names.
    EXPECT_EQ(UniqueKeyMessage("FK_PROJEKTPR_KARTPR"), "");
    EXPECT_EQ(ForeignKeyMessage("MSCSKL_KOD"), "");
}

}  // namespace
}  // namespace kv
