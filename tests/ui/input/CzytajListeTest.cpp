// The list forms of the input dialog without windows: the drop-down list (its layout, hint,
// initial and chosen item) and the check list (initial ticks and what comes back), by a scripted
// operator and on the console.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "ui/input/CzytajCos.h"
#include "ui/input/CzytajCosConsole.h"

namespace kv {
namespace {

// Shows and activates the dialog, then copies it into seen before the scripted user acts, and
// cancels if the user left it open; seen therefore holds the initial state, not the chosen one.
class ListPresenter : public ICzytajCosPresenter {
public:
    std::function<void(TfCzytajCos&)> user;
    TfCzytajCos seen;
    void ShowModal(TfCzytajCos& dialog) override {
        dialog.FormShow(60, 40);
        dialog.FormActivate();
        seen = dialog;
        if (user) user(dialog);
        // A null user, or one that never presses OK, ends with Cancel, so the call returns false.
        if (dialog.ModalResult == TCzytajCosResult::None) dialog.BitBtn2Click();
    }
};

class CzytajListeTest : public ::testing::Test {
protected:
    void SetUp() override {
        presenter = std::make_shared<ListPresenter>();
        SetCzytajCosPresenter(presenter);
    }
    void TearDown() override { SetCzytajCosPresenter(nullptr); }
    std::shared_ptr<ListPresenter> presenter;
};

TEST_F(CzytajListeTest, TheDropDownListHasItsLayoutHintAndChoice) {
    presenter->user = [](TfCzytajCos& d) {
        d.ItemIndex = 2;
        d.BitBtn1Click();
    };
    std::int32_t value = 1;
    // Starting from value 1, the list opens on index 1; the user then picks index 2 and presses
    // OK.
    EXPECT_TRUE(kvCzytajCosZCombo("Rodzaj:", value, platform::VarArrayOf({"gotówka", "przelew", "karta"})));
    EXPECT_EQ(value, 2);
    const TfCzytajCos& d = presenter->seen;
    EXPECT_EQ(d.ItemIndex, 1);
    // Each entry becomes one hint line that starts with "- ".
    EXPECT_EQ(d.ListHint, "- gotówka\n- przelew\n- karta");
    // Only the list is shown: the edit and the Cancel button are hidden.
    EXPECT_FALSE(d.EditVisible);
    EXPECT_FALSE(d.BitBtn2Visible);
    EXPECT_EQ(d.ListPos.Left, 10 + 60 + 10);
    EXPECT_EQ(d.ListPos.Top, 10);
    EXPECT_EQ(d.ListPos.Width, 250);  // 40 + 21 is below the least width
    EXPECT_EQ(d.ClientWidth, d.ListPos.Left + 250 + 15);
    EXPECT_EQ(d.BitBtn1.Left, d.ClientWidth - 85);  // OK takes Cancel's place

    presenter->user = nullptr;  // closed without OK
    value = 9;                  // no such index: the first
    EXPECT_FALSE(kvCzytajCosZCombo("Rodzaj:", value, platform::VarArrayOf({"a", "b"})));
    // Closing without OK still writes back the index the list opened on, which is 0 here.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(presenter->seen.ItemIndex, 0);
    // An empty Variant gives an empty list and therefore an empty hint.
    EXPECT_FALSE(kvCzytajCosZCombo("Rodzaj:", value, Variant()));  // no entries, no hint
    EXPECT_EQ(presenter->seen.ListHint, "");
}

// For the range 1..12, value 3 opens on index 2 and the chosen index 4 returns value 5, so the
// value is the lower limit plus the index.
TEST_F(CzytajListeTest, TheNumberListCountsPositionsFromOne) {
    presenter->user = [](TfCzytajCos& d) {
        d.ItemIndex = 4;
        d.BitBtn1Click();
    };
    std::int32_t value = 3;
    EXPECT_TRUE(kvCzytajCosZComboLiczbaCalkowita("Miesiąc:", value, 1, 12));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(presenter->seen.ItemIndex, 2);
    EXPECT_EQ(presenter->seen.Items.size(), 12u);
    value = 0;
    // Value 0 lies below 2020, so the list opens on index 0, whose item is "2020".
    EXPECT_TRUE(kvCzytajCosZComboLiczbaCalkowita("Rok:", value, 2020, 2030));
    EXPECT_EQ(presenter->seen.ItemIndex, 0);
    EXPECT_EQ(presenter->seen.Items.front(), "2020");
}

TEST_F(CzytajListeTest, TheCheckListReturnsTheTicksInListOrder) {
    platform::TStringList items;
    for (const char* s : {"a", "b", "c"}) items.Add(s);
    platform::TStringList checked;
    checked.Add("b");
    checked.Add("x");  // not an item: dropped
    presenter->user = [](TfCzytajCos& d) {
        d.Checked[2] = true;
        d.BitBtn1Click();
    };
    EXPECT_TRUE(kvCzytajCosCheckBoxList("Wybierz", items, checked));
    // Ticks are matched to items by their text; the user then adds index 2, so checked comes back
    // as b and c, in list order.
    EXPECT_EQ(presenter->seen.Checked, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(presenter->seen.Caption, "Wybierz");
    EXPECT_EQ(presenter->seen.ClientWidth, 350);
    ASSERT_EQ(checked.Count(), 2);
    EXPECT_EQ(checked[0], "b");
    EXPECT_EQ(checked[1], "c");

    // Ticking a on top of b and c leaves three ticks.
    presenter->user = [](TfCzytajCos& d) { d.Checked[0] = true; };  // then Cancel
    EXPECT_FALSE(kvCzytajCosCheckBoxList("Wybierz", items, checked));
    ASSERT_EQ(checked.Count(), 3);  // the ticks come back after Cancel too
}

TEST(CzytajListeConsole, ChoosesByNumberAndTogglesTicks) {
    std::istringstream in("7\nx\n2\n");
    std::ostringstream out;
    SetCzytajCosPresenter(std::make_shared<TCzytajCosConsolePresenter>(in, out, false));
    std::int32_t value = 0;
    EXPECT_TRUE(kvCzytajCosZCombo("Rodzaj:", value, platform::VarArrayOf({"a", "b"})));
    EXPECT_EQ(value, 1);
    // The entry that matches the starting value 0 is listed as "* 1. a".
    EXPECT_NE(out.str().find("* 1. a"), std::string::npos);

    platform::TStringList items;
    for (const char* s : {"a", "b", "c"}) items.Add(s);
    platform::TStringList checked;
    checked.Add("a");
    // Each number toggles the tick at that position, so 1 removes a and 3 adds c; the empty line
    // ends the list.
    std::istringstream ticks("1\n3\n\n");
    SetCzytajCosPresenter(std::make_shared<TCzytajCosConsolePresenter>(ticks, out, false));
    EXPECT_TRUE(kvCzytajCosCheckBoxList("Wybierz", items, checked));
    ASSERT_EQ(checked.Count(), 1);
    EXPECT_EQ(checked[0], "c");

    std::istringstream ended("");
    SetCzytajCosPresenter(std::make_shared<TCzytajCosConsolePresenter>(ended, out, false));
    value = 1;
    // Empty input ends the dialog at once, returning false with value 0.
    EXPECT_FALSE(kvCzytajCosZComboLiczbaCalkowita("Rok:", value, 1, 3));
    EXPECT_EQ(value, 0);
    // A plain TEST has no TearDown, so the presenter is unset here.
    SetCzytajCosPresenter(nullptr);
}

}  // namespace
}  // namespace kv
