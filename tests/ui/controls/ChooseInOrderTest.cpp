// The two-list chooser's rules: moves, the sorted available list, the minimum, double-click and
// dragging.
#include "ui/controls/ChooseInOrder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/GlobalInterface.h"

namespace kv {
namespace {

// Tests the two-list chooser's model without widgets. The fixture fills a TChooseInOrder with
// chosen and available texts, and each test drives selection, moves, double-clicks and drops, then
// checks list order, the selected index and the message-box texts collected in shown. Those texts
// arrive through the KomPrzekierowanie redirect, which the fixture installs on construction and
// resets on destruction. Chosen items built by Fill point into the fixture's objects array so a
// test can check that an item's Object travels with it; available items built by Fill carry no
// object.
std::vector<std::string> Texts(const std::vector<TChooseItem>& items) {
    std::vector<std::string> texts;
    for (const TChooseItem& item : items) texts.push_back(item.Text);
    return texts;
}

// Message-box texts go to a list while the fixture lives.
class ChooseInOrderTest : public ::testing::Test {
protected:
    // Installed in the constructor, so it is in place before any test body runs.
    ChooseInOrderTest() {
        KomPrzekierowanie =
            std::make_shared<TKomPrzekierowanie>([this](const std::string& text) { shown.push_back(text); });
    }
    ~ChooseInOrderTest() override { KomPrzekierowanie.reset(); }

    void Fill(std::vector<std::string> chosen, std::vector<std::string> available) {
        std::vector<TChooseItem> c, a;
        // c.size() is read before the push, so the i-th chosen item points to objects[i].
        for (const std::string& t : chosen) c.push_back({t, &objects[c.size()]});
        for (const std::string& t : available) a.push_back({t, nullptr});
        model.SetItems(std::move(c), std::move(a));
    }

    TChooseInOrder model;
    int objects[8] = {};
    std::vector<std::string> shown;
};

TEST_F(ChooseInOrderTest, TheAvailableListFollowsThePolishAlphabetIgnoringCase) {
    // The Polish alphabet: a ą b c ć ... l ł m ... z ź ż.
    Fill({}, {"żaba", "mama", "Łódź", "lato", "zebra", "ćma", "Cebula", "Ala"});
    // Case is ignored, so "Cebula" falls between "Ala" and "ćma". Each accented letter sorts after
    // its base letter: ć after c, Ł after l, ż after z.
    EXPECT_EQ(Texts(model.Available()),
              (std::vector<std::string>{"Ala", "Cebula", "ćma", "lato", "Łódź", "mama", "zebra", "żaba"}));
}

TEST_F(ChooseInOrderTest, MovingBackInsertsAtTheSortedPlaceAndSelectsIt) {
    Fill({"Łódź", "Ala"}, {"Cebula", "mama"});
    // Index 0 is "Łódź", which lands at index 1 between "Cebula" and "mama". The available list
    // takes the selection, and the chosen list reports -1.
    model.Select(TChooseList::clChosen, 0);
    ASSERT_TRUE(model.MoveToAvailable());
    EXPECT_EQ(Texts(model.Available()), (std::vector<std::string>{"Cebula", "Łódź", "mama"}));
    EXPECT_EQ(model.Selected(TChooseList::clAvailable), 1);
    EXPECT_EQ(model.Selected(TChooseList::clChosen), -1);
    EXPECT_EQ(Texts(model.Chosen()), (std::vector<std::string>{"Ala"}));
}

TEST_F(ChooseInOrderTest, MovingToTheChosenAppendsWithItsObjectAndSelectsIt) {
    Fill({"Ala"}, {"Cebula", "mama"});
    int object = 0;
    std::vector<TChooseItem> available{{"mama", &object}};
    // SetItems replaces both lists that Fill made, so only the items given here remain.
    model.SetItems({{"Ala", nullptr}, {"Bolek", nullptr}}, std::move(available));
    model.Select(TChooseList::clAvailable, 0);
    ASSERT_TRUE(model.MoveToChosen());
    EXPECT_EQ(Texts(model.Chosen()), (std::vector<std::string>{"Ala", "Bolek", "mama"}));
    // The moved item keeps its object pointer.
    EXPECT_EQ(model.Chosen().back().Object, &object);
    EXPECT_EQ(model.Selected(TChooseList::clChosen), 2);
    EXPECT_TRUE(model.Available().empty());
    EXPECT_FALSE(model.MoveToChosen());  // nothing selected any more
}

TEST_F(ChooseInOrderTest, UpAndDownStopAtTheEnds) {
    Fill({"a", "b", "c"}, {});
    model.Select(TChooseList::clChosen, 0);
    // Selecting the top item makes MoveUp return false. The two MoveDown calls carry "a" to the
    // end, and a third is refused.
    EXPECT_FALSE(model.MoveUp());
    EXPECT_TRUE(model.MoveDown());
    EXPECT_TRUE(model.MoveDown());
    EXPECT_FALSE(model.MoveDown());
    EXPECT_EQ(Texts(model.Chosen()), (std::vector<std::string>{"b", "c", "a"}));
    // The selection follows the moved item.
    EXPECT_EQ(model.Selected(TChooseList::clChosen), 2);
    EXPECT_TRUE(model.MoveUp());
    EXPECT_EQ(Texts(model.Chosen()), (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(ChooseInOrderTest, TheMinimumRefusesWithItsNumberAndKeepsTheItem) {
    Fill({"a", "b"}, {});
    // With two chosen items and a minimum of 2, removing one is refused by MoveToAvailable,
    // DoubleClick and Drop alike, each showing one text.
    model.Minimum = 2;
    model.Select(TChooseList::clChosen, 1);
    EXPECT_FALSE(model.MoveToAvailable());
    EXPECT_FALSE(model.DoubleClick(TChooseList::clChosen, 0));
    EXPECT_FALSE(model.Drop(TChooseList::clChosen, 0, TChooseList::clAvailable, -1));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "W wybranych nie może się znaleźć mniej niż 2 element");
    EXPECT_EQ(Texts(model.Chosen()), (std::vector<std::string>{"a", "b"}));

    model.Minimum = 1;  // now one may go
    EXPECT_TRUE(model.DoubleClick(TChooseList::clChosen, 0));
    // One item now remains, so the same minimum of 1 refuses, and the text carries the current
    // number.
    EXPECT_FALSE(model.DoubleClick(TChooseList::clChosen, 0));
    EXPECT_EQ(shown.back(), "W wybranych nie może się znaleźć mniej niż 1 element");
}

TEST_F(ChooseInOrderTest, DoubleClickMovesToTheOtherList) {
    Fill({"b"}, {"a", "c"});
    // Index 1 of the sorted ["a", "c"] is "c", which is appended. Then "b" goes back into sorted
    // place between "a" and "c".
    EXPECT_TRUE(model.DoubleClick(TChooseList::clAvailable, 1));
    EXPECT_EQ(Texts(model.Chosen()), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(model.DoubleClick(TChooseList::clChosen, 0));
    EXPECT_EQ(Texts(model.Available()), (std::vector<std::string>{"a", "b"}));
    // An index past the end returns false and shows no message.
    EXPECT_FALSE(model.DoubleClick(TChooseList::clAvailable, 5));  // not an item
    EXPECT_TRUE(shown.empty());
}

TEST_F(ChooseInOrderTest, DraggingWithinTheChosenListPlacesOnTheTargetOrAtTheEnd) {
    struct Case {
        int from;
        int target;
        std::vector<std::string> expected;
        bool moved;
    };
    // A target of -1 means below the last item. For example, {0, 2} drops "a" onto "c"'s place,
    // giving b, c, a, d; {3, 1} drops "d" onto "b", giving a, d, b, c.
    const Case cases[] = {
        {0, 2, {"b", "c", "a", "d"}, true},   // onto an item below
        {3, 1, {"a", "d", "b", "c"}, true},   // onto an item above
        {1, -1, {"a", "c", "d", "b"}, true},  // below the last item
        {3, -1, {"a", "b", "c", "d"}, false}, // the last one to the end
        {2, 2, {"a", "b", "c", "d"}, false},  // onto itself
    };
    for (const Case& c : cases) {
        // from * 10 + target labels each case, for example 3 and -1 give 29.
        SCOPED_TRACE(c.from * 10 + c.target);
        // Refilled on each pass, so every case starts from a, b, c, d.
        Fill({"a", "b", "c", "d"}, {"x"});
        EXPECT_EQ(model.Drop(TChooseList::clChosen, c.from, TChooseList::clChosen, c.target), c.moved);
        EXPECT_EQ(Texts(model.Chosen()), c.expected);
    }
    Fill({"a"}, {"x", "y"});
    // The available list is kept sorted, so a drop within it is refused.
    EXPECT_FALSE(model.Drop(TChooseList::clAvailable, 0, TChooseList::clAvailable, 1));  // no order there
    // "y" is appended to the chosen list even though the target is 0.
    EXPECT_TRUE(model.Drop(TChooseList::clAvailable, 1, TChooseList::clChosen, 0));
    EXPECT_EQ(Texts(model.Chosen()), (std::vector<std::string>{"a", "y"}));
}

}  // namespace
}  // namespace kv
