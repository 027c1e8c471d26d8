// The pop-up built from controls: order, captions, commands, pictures and their size, the
// button's own menu copied below it, and nothing without controls or an anchor.
#include "ui/controls/ControlPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/RepoImageHooks.h"
#include "ui/controls/kvControls.h"
#include "ui/look/Themes.h"

namespace kv {
namespace {

// Every button and spacer made by Button() and Spacer() is created with owner as its owner. The
// one popup serves all of a test's Build calls, and the anchor is a speed button with the same
// owner.
struct ControlPopupTest : ::testing::Test {
    platform::TComponent owner;
    TkvSpeedButton anchor{&owner};
    TControlPopup popup;

    TkvSpeedButton* Button(const std::string& caption) {
        auto* b = new TkvSpeedButton(&owner);
        b->Caption = caption;
        return b;
    }
    TkvSpaceBar* Spacer() { return new TkvSpaceBar(&owner); }
    // Lines returns the captions in menu order, so a separator shows up as its caption "-".
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const TkvMenuItem* item : popup.Menu().Items) lines.push_back(item->Caption);
        return lines;
    }
    // Only expects exactly one item and returns the first; at() throws rather than reading an
    // empty list if that expectation fails.
    const TkvMenuItem& Only() const {
        EXPECT_EQ(popup.Menu().Items.size(), 1u);
        return *popup.Menu().Items.at(0);
    }
};

// Build walks the controls from last to first. Speed buttons become items, a space bar becomes a
// separator, and the label and panel are skipped, so six controls give four lines. Anchor returns
// the button passed as the anchor.
TEST_F(ControlPopupTest, ListsTheControlsLastToFirstWithSpacersAsSeparatorsAndSkipsOtherControls) {
    auto* label = new TkvLabel(&owner);
    label->Caption = "etykieta";
    auto* panel = new TkvPanel(&owner);
    panel->Caption = "panel";
    ASSERT_TRUE(popup.Build({Button("Pierwszy"), Spacer(), label, Button("Drugi"), panel, Button("Trzeci")},
                            &anchor, TRepoImageSize::is24pix));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Trzeci", "Drugi", "-", "Pierwszy"}));
    EXPECT_TRUE(popup.Menu().Items[2]->IsLine());
    EXPECT_EQ(popup.Anchor(), &anchor);
}

// A non-empty action caption wins. An empty caption, or no action at all, falls back to the
// button's text, and an empty text falls back to the hint. Clear empties the menu between cases so
// that Only sees one item.
TEST_F(ControlPopupTest, TheCaptionComesFromTheActionElseTheTextElseTheHint) {
    struct Case {
        const char* actionCaption;  // nullptr: no action
        const char* text;
        const char* hint;
        const char* expected;
    };
    const Case cases[] = {
        {"Z akcji", "Tekst", "Podpowiedź", "Z akcji"},
        {"", "Tekst", "Podpowiedź", "Tekst"},
        {nullptr, "Tekst", "Podpowiedź", "Tekst"},
        {nullptr, "", "Podpowiedź", "Podpowiedź"},
        {"", "", "Podpowiedź", "Podpowiedź"},
    };
    for (const Case& c : cases) {
        TAction action(&owner);
        TkvSpeedButton* b = Button(c.text);
        b->Hint = c.hint;
        if (c.actionCaption) {
            action.Caption = c.actionCaption;
            b->Action = &action;
        }
        ASSERT_TRUE(popup.Build({b}, &anchor, TRepoImageSize::is24pix));
        EXPECT_EQ(Only().Caption, c.expected) << c.text << " / " << c.hint;
        popup.Clear();
    }
}

// A button with an action gives an item that holds the action and no click handler, even though
// the button has an OnClick. A button without an action gives an item holding a copy of OnClick as
// it was at Build time, so replacing the button's handler later does not change what the item
// runs. Items come in reverse order, so item 0 is withClick.
TEST_F(ControlPopupTest, AnItemRunsTheButtonsActionElseTheClickHandlerItHadWhenBuilt) {
    int executed = 0, clicked = 0, later = 0;
    TAction action(&owner);
    action.OnExecute = [&] { ++executed; };
    TkvSpeedButton* withAction = Button("akcja");
    withAction->Action = &action;
    withAction->OnClick = [&] { ++clicked; };  // the action wins
    TkvSpeedButton* withClick = Button("klik");
    withClick->OnClick = [&] { ++clicked; };
    ASSERT_TRUE(popup.Build({withAction, withClick}, &anchor, TRepoImageSize::is24pix));
    const TkvMenuItem& clickItem = *popup.Menu().Items[0];
    const TkvMenuItem& actionItem = *popup.Menu().Items[1];
    EXPECT_EQ(actionItem.Action, &action);
    EXPECT_FALSE(actionItem.OnClick);
    EXPECT_EQ(clickItem.Action, nullptr);

    actionItem.Click();
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(clicked, 0);
    withClick->OnClick = [&] { ++later; };
    clickItem.Click();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(later, 0);
}

// In reverse order, item 0 is the enabled button, item 1 the button whose action is disabled and
// item 2 the disabled button; either kind of disabling turns its item off.
TEST_F(ControlPopupTest, AnItemIsEnabledOnlyWhenItsButtonAndActionAre) {
    TAction off(&owner);
    off.Enabled = false;
    TkvSpeedButton* disabled = Button("wyłączony");
    disabled->SetEnabled(false);
    TkvSpeedButton* offAction = Button("akcja wyłączona");
    offAction->Action = &off;
    TkvSpeedButton* on = Button("włączony");
    ASSERT_TRUE(popup.Build({disabled, offAction, on}, &anchor, TRepoImageSize::is24pix));
    EXPECT_TRUE(popup.Menu().Items[0]->Enabled);
    EXPECT_FALSE(popup.Menu().Items[1]->Enabled);
    EXPECT_FALSE(popup.Menu().Items[2]->Enabled);
}

// The button's own RepoName takes precedence over its action's, and the picture size follows the
// anchor's size, with isAuto giving 24. ImagesSize reports the size used, and it is 0 when no item
// has a picture.
TEST_F(ControlPopupTest, ThePictureIsTheButtonsRepositoryNameElseItsActionsAtTheAnchorsSize) {
    struct Case {
        TRepoImageSize anchorSize;
        int pixels;
    };
    const Case cases[] = {{TRepoImageSize::isAuto, 24},
                          {TRepoImageSize::is24pix, 24},
                          {TRepoImageSize::is32pix, 32},
                          {TRepoImageSize::is48pix, 48}};
    TAction action(&owner);
    action.RepoName = "Help w10";
    TkvSpeedButton* own = Button("własny");
    own->RepoName = "Checkmark w10";
    own->Action = &action;
    TkvSpeedButton* fromAction = Button("z akcji");
    fromAction->Action = &action;
    TkvSpeedButton* none = Button("bez obrazka");
    // The same three buttons are rebuilt for each size. In reverse order own is item 2, fromAction
    // is item 1 and none is item 0.
    for (const Case& c : cases) {
        ASSERT_TRUE(popup.Build({own, fromAction, none}, &anchor, c.anchorSize));
        const auto& items = popup.Menu().Items;
        EXPECT_EQ(items[2]->RepoName, "Checkmark w10");
        EXPECT_EQ(items[1]->RepoName, "Help w10");
        EXPECT_EQ(items[2]->RepoSize, c.pixels);
        EXPECT_EQ(items[1]->RepoSize, c.pixels);
        EXPECT_FALSE(items[0]->HasRepoPicture());
        EXPECT_EQ(popup.ImagesSize(), c.pixels);
    }
    ASSERT_TRUE(popup.Build({none}, &anchor, TRepoImageSize::is32pix));
    EXPECT_EQ(popup.ImagesSize(), 0);  // no picture used
}

// Returns one colour for "Menu" and a different one for every other name, so the two items can be
// told apart.
class FixedColours : public IRepoImageColorService {
public:
    std::uint32_t GetImageColor(const std::string& repoName) override { return repoName == "Menu" ? 0x0000FF : 0x00FF00; }
};

// With no colour service, every item is colourised with the theme's default image colour. Inside
// the hooks scope, each item takes the service's colour for its RepoName. gear is item 0 and menu
// is item 1 because the items are reversed.
TEST_F(ControlPopupTest, PicturesAreColourisedWithTheHostsColourElseTheThemesImageColour) {
    TkvSpeedButton* menu = Button("menu");
    menu->RepoName = "Menu";
    TkvSpeedButton* gear = Button("ustawienia");
    gear->RepoName = "gear_24";
    ASSERT_TRUE(popup.Build({menu, gear}, &anchor, TRepoImageSize::is24pix));
    for (const TkvMenuItem* item : popup.Menu().Items) {
        EXPECT_TRUE(item->RepoColorize);
        EXPECT_EQ(item->RepoColor, CurrentTheme().GetDefaultImageColor()) << item->Caption;
    }
    FixedColours colours;
    // The hooks scope lasts to the end of the test and supplies only the colour service; its other
    // two arguments are empty.
    const TMenuPanelHooksScope hooks(nullptr, &colours, {});
    ASSERT_TRUE(popup.Build({menu, gear}, &anchor, TRepoImageSize::is24pix));
    EXPECT_EQ(popup.Menu().Items[0]->RepoColor, 0x00FF00);
    EXPECT_EQ(popup.Menu().Items[1]->RepoColor, 0x0000FF);
}

// Build copies the button's PopupMenu, submenus included, as children of the item, and the copies
// are owned by the pop-up's menu. The copy keeps its click handler after the original menu is
// destroyed. ImagesSize takes the largest RepoSize in use, here the nested 48 over the anchor's
// 24.
TEST_F(ControlPopupTest, TheButtonsOwnMenuIsCopiedBelowItAndOutlivesTheOriginal) {
    int printed = 0;
    TkvSpeedButton* b = Button("Drukuj");
    {
        TkvPopupMenu own;
        auto* print = new TkvMenuItem(&own);
        print->Caption = "Wydruk";
        print->OnClick = [&] { ++printed; };
        auto* more = new TkvMenuItem(&own);
        more->Caption = "Więcej";
        auto* pdf = new TkvMenuItem(&own);
        pdf->Caption = "Do PDF";
        pdf->RepoName = "Checkmark w10";
        pdf->RepoSize = 48;
        more->Items.push_back(pdf);
        own.Items = {print, more};
        b->PopupMenu = &own;
        ASSERT_TRUE(popup.Build({b}, &anchor, TRepoImageSize::is24pix));
        // The pointer is cleared before own goes out of scope, so the button never points at a
        // destroyed menu.
        b->PopupMenu = nullptr;
    }  // the button's menu is gone; the pop-up keeps its own copy
    const TkvMenuItem& item = Only();
    ASSERT_EQ(item.Items.size(), 2u);
    EXPECT_EQ(item.Items[0]->Caption, "Wydruk");
    EXPECT_EQ(item.Items[1]->Caption, "Więcej");
    ASSERT_EQ(item.Items[1]->Items.size(), 1u);
    EXPECT_EQ(item.Items[1]->Items[0]->Caption, "Do PDF");
    EXPECT_EQ(item.Items[1]->Items[0]->Owner(), &popup.Menu());
    EXPECT_EQ(popup.ImagesSize(), 48);  // the largest picture used
    item.Items[0]->Click();
    EXPECT_EQ(printed, 1);
}

// Build returns false and leaves the menu empty in three cases: the control list is empty, the
// anchor is null (which also clears Anchor), or no control gives a line. The successful Build
// first shows that a failed Build clears the earlier items.
TEST_F(ControlPopupTest, NothingIsShownWithoutControlsOrWithoutAnAnchor) {
    ASSERT_TRUE(popup.Build({Button("jeden")}, &anchor, TRepoImageSize::is24pix));
    EXPECT_FALSE(popup.Build({}, &anchor, TRepoImageSize::is24pix));
    EXPECT_TRUE(popup.Menu().Items.empty());
    EXPECT_FALSE(popup.Build({Button("dwa")}, nullptr, TRepoImageSize::is24pix));
    EXPECT_TRUE(popup.Menu().Items.empty());
    EXPECT_EQ(popup.Anchor(), nullptr);
    // Controls that give no line (a panel, a label) leave an empty list: nothing to show either.
    auto* panel = new TkvPanel(&owner);
    auto* label = new TkvLabel(&owner);
    EXPECT_FALSE(popup.Build({panel, label}, &anchor, TRepoImageSize::is24pix));
    EXPECT_TRUE(popup.Menu().Items.empty());
}

}  // namespace
}  // namespace kv
