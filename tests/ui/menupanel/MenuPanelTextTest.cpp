// UserButtonsVisible: the user's choices as name=1/0 lines, written back by the host.
#include <gtest/gtest.h>

#include "tests/diagnostics/RecordingLogger.h"
#include "tests/ui/menupanel/MenuPanelFixture.h"

namespace kv::test {
namespace {

struct UserVisible : MenuPanelFixture {
    TkvMenuFlatButton* a = Button("bA", 1);
    TkvMenuFlatButton* b = Button("bB", 2);
    TkvMenuFlatButton* fixed = Button("bFixed", 3);
    UserVisible() { fixed->CanBeHideByUser = false; }
};

TEST_F(UserVisible, ReadingListsButtonsTheUserMayHide) {
    b->SetVisible(false);
    b->InSettingsVisible = true;  // hidden by the user
    EXPECT_EQ(panel->UserButtonsVisible(), "bA=1\r\nbB=0");
    a->SetVisible(false);  // hidden by the program: no longer the user's to choose
    EXPECT_EQ(panel->UserButtonsVisible(), "bB=0");
}

TEST_F(UserVisible, AButtonHiddenForWantOfRoomIsWrittenAsShown) {
    // It was left out, so a choice saved while the window was narrow was lost.
    Button("right", -5);
    for (int i = 10; i < 40; ++i) Button("x" + std::to_string(i), i);
    LayOut(400);
    ASSERT_FALSE(panel->AutomaticlyHiddenControls().empty());
    const std::string hiddenName = panel->AutomaticlyHiddenControls().front()->Name();
    EXPECT_NE(panel->UserButtonsVisible().find(hiddenName + "=1"), std::string::npos);
}

TEST_F(UserVisible, WritingSetsNamedButtonsAndLeavesTheRest) {
    struct Case {
        const char* text;
        bool aVisible;
        bool bVisible;
    };
    const Case cases[] = {
        {"bA=0", false, true},
        {"BA=0\nbB=1", false, true},  // names in any case, both line breaks
        {"bA=\r\nbB=0", true, false},  // no value: unchanged
        {"bFixed=0\r\nbA=1", true, true},
    };
    for (const Case& c : cases) {
        a->SetVisible(true);
        b->SetVisible(true);
        fixed->SetVisible(true);
        panel->SetUserButtonsVisible(c.text);
        EXPECT_EQ(a->Visible(), c.aVisible) << c.text;
        EXPECT_EQ(b->Visible(), c.bVisible) << c.text;
        EXPECT_TRUE(fixed->Visible()) << c.text;
        EXPECT_TRUE(a->InSettingsVisible) << c.text;
        EXPECT_TRUE(b->InSettingsVisible) << c.text;
    }
}

TEST_F(UserVisible, BadLinesAndUnknownNamesAreLoggedAndSkipped) {
    RecordingLogger log;
    panel->SetUserButtonsVisible("garbage\r\nnobody=0\r\nbB=0");
    EXPECT_FALSE(b->Visible());
    EXPECT_TRUE(a->Visible());
    ASSERT_EQ(log.Count(), 2u);
    for (const auto& [text, level] : log.Lines()) EXPECT_EQ(level, 200) << text;
}

TEST_F(UserVisible, TheWrittenTextReadsBackTheSame) {
    panel->SetUserButtonsVisible("bA=0\r\nbB=1");
    EXPECT_EQ(panel->UserButtonsVisible(), "bA=0\r\nbB=1");
}

}  // namespace
}  // namespace kv::test
