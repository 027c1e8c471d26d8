// The registry and the definitions: errors with their texts, keys, look-ups, and the shared
// ownership that keeps a definition alive while a list, a table or a field still uses it.

#include <gtest/gtest.h>

#include "data/FieldHooks.h"
#include "data/FieldInfo.h"
#include "data/UtworzPole.h"
#include "platform/core/Exceptions.h"
#include "tests/data/DataTestSupport.h"

namespace kv {
namespace {

using platform::TVariant;

class DefFieldsTest : public ::testing::Test {
protected:
    test::CleanDictionary clean;

    static TdefPolaArgs Args(const std::string& name, platform::TFieldType type, int size = 0) {
        TdefPolaArgs a;
        a.FieldName = name;
        a.FieldType = type;
        a.size = size;
        a.DisplayLabel = "Etykieta " + name;
        return a;
    }
};

TEST_F(DefFieldsTest, DefinitionErrorsCarryTheirTexts) {
    TdefPol list;
    const struct {
        platform::TFieldType type;
        bool refused;
    } cases[] = {{platform::ftString, true}, {platform::ftWideString, true}, {platform::ftMemo, true},
                 {platform::ftGraphic, true}, {platform::ftInteger, false}, {platform::ftDateTime, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::FieldTypeName(c.type));
        try {
            list.DodajPoleDef(Args("POLE", c.type));
            EXPECT_FALSE(c.refused);
        } catch (const platform::Exception& e) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(e.Message(), "Podaj długość pole o nazwie : POLE");
        }
    }
    EXPECT_EQ(list.Count(), 2);

    try {
        list.SetLastPoleDataSet({TVariant(1)}, {TVariant("jeden")});
        FAIL() << "values on an rpData definition";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), "Błąd definicji typów w polu \"Etykieta POLE\" :Wartości i opisy są tylko dla pól rodzaju : rpDataSet");
    }
    EXPECT_TRUE(list.LastPoleDef()->wartosci.empty());
    for (const int nr : {-1, 2})
        try {
            (void)list.PodajPole(nr);
            FAIL() << nr;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Message(), "Nie ma definicji pola o takim numerze.");
        }
    TdefPol empty;
    empty.SetLastPoleDataSet({TVariant(1)}, {TVariant("x")});  // nothing for an empty list
    EXPECT_EQ(empty.LastPoleDef(), nullptr);
}

TEST_F(DefFieldsTest, OpisPolaDefaultsToTheLabelAndLookupsIgnoreCase) {
    TdefPol list;
    auto a = Args("Nazwa", platform::ftString, 40);
    list.DodajPoleDef(a);
    a.FieldName = "nazwa";
    a.OpisPola = "Drugi opis";
    list.DodajPoleDef(a);
    EXPECT_EQ(list.PodajPole(0)->OpisPola, "Etykieta Nazwa");
    EXPECT_TRUE(list.PodajPole(0)->Orphan);
    EXPECT_EQ(list.PodajPole("NAZWA"), list.PodajPole(0));
    EXPECT_EQ(list.PodajPole("NAZWA", [](const TdefPola& d) { return d.OpisPola == "Drugi opis"; }), list.PodajPole(1));
    EXPECT_EQ(list.PodajPole("brak"), nullptr);

    TdefPola d;
    d.Przelacznik = 6;
    d.SetPoleOznaczDok(true);
    EXPECT_EQ(d.Przelacznik, 7);
    EXPECT_EQ(d.PoleOznaczDok(), 1);
    d.SetPoleOznaczDok(false);
    EXPECT_EQ(d.Przelacznik, 6);
    EXPECT_EQ(d.PoleOznaczDok(), 0);
}

TEST_F(DefFieldsTest, RegistryKeysIdsAndRemoval) {
    TdefTabel& reg = DefFields();
    EXPECT_EQ(reg.DodajDefTabeli("KONTRAH", "K", std::make_shared<TdefPol>()), 0);
    EXPECT_EQ(reg.DodajDefTabeli("KONTRAH", "K2", std::make_shared<TdefPol>(), "KONTRAH_2"), 1);
    // An explicit key that exists: its id, nothing registered.
    EXPECT_EQ(reg.DodajDefTabeli("INNA", "I", std::make_shared<TdefPol>(), "kontrah_2"), 1);
    EXPECT_EQ(reg.Count(), 2);
    // The same key again without naming it: a programming error, nothing registered.
    try {
        reg.DodajDefTabeli("kontrah", "K", std::make_shared<TdefPol>());
        FAIL();
    } catch (const platform::EAssertionFailed& e) {
        EXPECT_NE(e.Message().find("DefFields: Próba dodania tabeli o nazwie kontrah, która już została dodana wcześniej"),
                  std::string::npos);
    }
    EXPECT_EQ(reg.Count(), 2);
    EXPECT_EQ(reg.PodajIDDefTabeli("kontrah"), 0);
    EXPECT_EQ(reg.PodajIDDefTabeli("KONTRAH_2"), -1);
    EXPECT_EQ(reg.PodajIDDefTabeli("KONTRAH_2", true), 1);
    EXPECT_EQ(reg.PodajDefTabeli("Kontrah")->AliasTabeli, "K");
    EXPECT_EQ(DefTabeliWgId(1)->AliasTabeli, "K2");
    for (const int id : {-1, 2})
        try {
            (void)DefTabeliWgId(id);
            FAIL() << id;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Message(), "Nie ma definicji pliku o takim numerze.");
        }
    // Removal frees the key: the table may be registered again.
    reg.UsunDefTabeli("KONTRAH");
    EXPECT_EQ(reg.Count(), 1);
    EXPECT_EQ(reg.DodajDefTabeli("KONTRAH", "K", nullptr), 1);
}

// Lists shared by tables that are not neighbours, definitions shared by lists, tables removed
// while fields use their definitions: nothing is freed twice and nothing dangles.
TEST_F(DefFieldsTest, SharedDefinitionsStayAliveWhileUsed) {
    auto shared = std::make_shared<TdefPol>();
    shared->DodajPoleDef(Args("KOD", platform::ftString, 10));
    auto other = std::make_shared<TdefPol>();
    other->AssignDefPol(shared.get());
    other->AssignDefPol(nullptr);
    ASSERT_EQ(other->Count(), 1);
    EXPECT_EQ(other->PodajPole(0), shared->PodajPole(0));  // the same object

    TdefTabel& reg = DefFields();
    reg.DodajDefTabeli("A", "a", shared);
    reg.DodajDefTabeli("B", "b", other);
    reg.DodajDefTabeli("C", "c", shared);  // the same list, not next to A
    EXPECT_EQ(shared->PodajPole(0)->NazwaTabeli(), "A");  // the first table it was linked to

    platform::TMemDataSet ds;
    platform::TField* kod = UtworzPole(ds, reg.PodajDefTabeli("A")->defPol->PodajPole(0), "a");
    const std::weak_ptr<TdefPola> watch = shared->PodajPole(0);
    shared.reset();
    other.reset();
    reg.UsunDefTabeli("A");
    reg.Clear();
    ASSERT_FALSE(watch.expired());  // the field keeps it
    EXPECT_EQ(DefPolaPola(*kod)->FieldName, "KOD");
    EXPECT_EQ(DefPolaPola(*kod)->NazwaTabeli(), "");  // its table is gone
    delete kod;
    EXPECT_TRUE(watch.expired());
}

TEST_F(DefFieldsTest, PobierzOpisAndValueLists) {
    TdefPol list;
    auto a = Args("STATUS", platform::ftSmallint);
    a.rodzajPola = rpDataSet;
    a.DefaultExpression = "2";
    list.DodajPoleDef(a);
    list.SetLastPoleDataSet({TVariant(1), TVariant(2)}, {TVariant("Otwarty"), TVariant("Zamknięty")});
    const TdefPola& d = *list.LastPoleDef();
    EXPECT_EQ(d.PobierzOpis("1"), "Otwarty");
    EXPECT_EQ(d.PobierzOpis(" "), "Zamknięty");  // blank: the default's description
    EXPECT_EQ(d.PobierzOpis("7"), "7");
    TdefPola plain;
    EXPECT_EQ(plain.PobierzOpis("1"), "1");

    test::OneField<TmySIF> f(list.LastPoleDef());
    EXPECT_EQ(f.field->Alignment(), platform::taLeftJustify);
    EXPECT_EQ(f.field->AsCalcString(), "");  // NULL
    f.field->SetAsInteger(2);
    EXPECT_EQ(f.field->AsCalcString(), "Zamknięty");
    EXPECT_EQ(f.field->DisplayText(), "Zamknięty");
    f.field->SetAsCalcString("Otwarty");
    EXPECT_EQ(f.field->AsInteger(), 1);
    f.field->SetAsCalcString("nieznany");  // cleared to 0 first, then no description matches
    EXPECT_EQ(f.field->AsInteger(), 0);
    EXPECT_EQ(f.field->AsCalcString(), "");

    // An integer field with a map uses the map instead of the arrays.
    auto b = Args("TYP", platform::ftInteger);
    b.rodzajPola = rpDataSet;
    list.DodajPoleDef(b);
    list.SetLastPoleDataSet({TVariant(1)}, {TVariant("z tablicy")});
    list.LastPoleDef()->ListaWartosci = std::make_shared<TMapListGenericIS>();
    list.LastPoleDef()->ListaWartosci->Add(1, "z mapy");
    test::OneField<TmyIF> g(list.LastPoleDef());
    g.field->SetAsInteger(1);
    EXPECT_EQ(g.field->AsCalcString(), "z mapy");
}

TEST_F(DefFieldsTest, UnitQuestionsAboutFieldsAndHooks) {
    auto list = std::make_shared<TdefPol>();
    auto a = Args("Nazwa", platform::ftString, 30);
    list->DodajPoleDef(a);
    a.FieldName = "SUMA";
    a.FieldType = platform::ftInteger;
    list->DodajPoleDef(a);
    list->LastPoleDef()->Statement = "(SELECT COUNT(*) FROM POZ)";
    DefFields().DodajDefTabeli("Kontrah", "K", list);

    platform::TMemDataSet ds;
    platform::TField* nazwa = UtworzPole(ds, list->PodajPole(0), "K");
    platform::TField* suma = UtworzPole(ds, list->PodajPole(1), "K", "ILE");
    platform::TStringField plain(&ds);
    plain.SetFieldName("INNE");
    plain.SetOrigin("T.INNE_X");

    EXPECT_EQ(NazwaSqlPola(*nazwa), "K.Nazwa");
    EXPECT_EQ(NazwaSqlPola(*suma), "(SELECT COUNT(*) FROM POZ)");
    EXPECT_EQ(suma->FieldName(), "ILE");
    EXPECT_EQ(NazwaSqlPola(plain), "T.INNE_X");
    EXPECT_EQ(AliasPola(*nazwa), "K");
    EXPECT_EQ(AliasPola(plain), "");
    EXPECT_EQ(RodzajPola(plain), rpData);
    EXPECT_EQ(RodzajWysw(plain), rwInne);
    TPoleExtInfo info;
    EXPECT_FALSE(InfoPola(plain, info));
    ASSERT_TRUE(InfoPola(*nazwa, info));
    EXPECT_EQ(info.OpisPola, "Etykieta Nazwa");

    const TFieldHooks& hooks = FieldHooks();
    ASSERT_TRUE(hooks.NazwaPolaDef && hooks.NazwaTabeliPola && hooks.WczytajTlumaczenia);
    EXPECT_EQ(hooks.NazwaPolaDef(*nazwa), "NAZWA");
    EXPECT_EQ(hooks.NazwaPolaDef(*suma), "SUMA");  // the definition's name, not the field's
    EXPECT_EQ(hooks.NazwaTabeliPola(*nazwa), "KONTRAH");
    EXPECT_EQ(hooks.NazwaPolaDef(plain), "");
}

}  // namespace
}  // namespace kv
