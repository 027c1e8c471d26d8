// The dictionary button's rules: items, hint, click, keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/SlownikBtn.h"

namespace kv {
namespace {

// Each button kind gets a handler that records its name, and OnClick records too, so a test sees
// what ran and in which order.
struct Slownik : ::testing::Test {
    TSlownikBtn button;
    std::vector<std::string> ran;
    Slownik() {
        const char* names[] = {"dictionary", "clear", "show", "default", "custom", "f3", "f5", "ctrlp"};
        for (int i = 0; i < kSlowBtnCount; ++i)
            button.SetEvent(static_cast<TSlowBtn>(i), [this, name = std::string(names[i])] { ran.push_back(name); });
        button.OnClick = [this] { ran.push_back("OnClick"); };
    }
};

// With only the dictionary item, a click runs it directly and then OnClick, returns false, and the
// hint shows the shortcut. With two items the click opens the menu, returns true, runs nothing and
// the hint is empty.
TEST_F(Slownik, OnlyTheDictionaryRunsDirectlyWithItsShortcutInTheHint) {
    EXPECT_EQ(button.ContentHint(), "Wybierz  (F6)");
    EXPECT_FALSE(button.ContentClick());
    EXPECT_EQ(ran, (std::vector<std::string>{"dictionary", "OnClick"}));

    button.SlowButtons = {TSlowBtn::btDictionary, TSlowBtn::btClear};
    ran.clear();
    EXPECT_TRUE(button.ContentClick());  // opens the menu instead
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(button.ContentHint(), "");
}

// Read-only disables every item except show. The button stays usable only while show is enabled
// and not listed in DisabledButtons.
TEST_F(Slownik, ReadOnlyLeavesOnlyShowEnabled) {
    button.SlowButtons = {TSlowBtn::btDictionary, TSlowBtn::btShow, TSlowBtn::btClear};
    button.ReadOnly = true;
    EXPECT_FALSE(button.ItemEnabled(TSlowBtn::btDictionary));
    EXPECT_FALSE(button.ItemEnabled(TSlowBtn::btClear));
    EXPECT_TRUE(button.ItemEnabled(TSlowBtn::btShow));
    EXPECT_TRUE(button.ContentEnabled());
    button.DisabledButtons = {TSlowBtn::btShow};
    EXPECT_FALSE(button.ContentEnabled());
}

// When two items share a key, only the first in table order runs, followed by OnClick. Disabling
// that item lets the next one take the key.
TEST_F(Slownik, AKeyPressRunsAtMostOneCommandTheFirstInTableOrder) {
    // F5 belongs to "Popraw" and "Pokaż pozycje" both: one press ran both.
    button.SlowButtons = {TSlowBtn::btF5, TSlowBtn::btCtrlP};
    EXPECT_TRUE(button.ProcessKeyDown(VkF(5), 0));
    EXPECT_EQ(ran, (std::vector<std::string>{"f5", "OnClick"}));

    button.DisabledButtons = {TSlowBtn::btF5};
    ran.clear();
    EXPECT_TRUE(button.ProcessKeyDown(VkF(5), 0));
    EXPECT_EQ(ran, (std::vector<std::string>{"ctrlp", "OnClick"}));
}

// A key runs a command only with the exact shift state: Ctrl+P for the custom item set here, F6
// alone for the dictionary, Delete for clear. Keys of items not in SlowButtons do nothing.
TEST_F(Slownik, KeysByShortcutShiftStateAndSwitches) {
    button.SlowButtons = {TSlowBtn::btDictionary, TSlowBtn::btClear, TSlowBtn::btCustom};
    button.CustomItemShortCut = {'P', ssCtrl};
    struct Case {
        int key;
        unsigned shift;
        const char* runs;  // nullptr: nothing
    };
    const Case cases[] = {
        {VkF(6), 0, "dictionary"}, {kVkDelete, 0, "clear"}, {'P', ssCtrl, "custom"},
        {'P', 0, nullptr},         {VkF(6), ssShift, nullptr}, {VkF(2), 0, nullptr},  // show not present
    };
    for (const Case& c : cases) {
        ran.clear();
        EXPECT_EQ(button.ProcessKeyDown(c.key, c.shift), c.runs != nullptr) << c.key;
        if (c.runs) EXPECT_EQ(ran.front(), c.runs);
    }
    // WithoutShortCut and a disabled button both stop key handling.
    button.WithoutShortCut = true;
    EXPECT_FALSE(button.ProcessKeyDown(VkF(6), 0));
    button.WithoutShortCut = false;
    button.SetEnabled(false);
    EXPECT_FALSE(button.ProcessKeyDown(VkF(6), 0));
}

}  // namespace
}  // namespace kv
