// The base window's rules without windows: class-wide settings with the fallback to "TXPForm",
// the width correction, the screen decision and the hot-key list.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Exceptions.h"
#include "ui/forms/FormGeometry.h"
#include "ui/forms/FormSettings.h"
#include "ui/forms/HotKeys.h"

namespace kv::test {
namespace {

// The process-wide settings, empty for each test and after it.
class FormSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { settings.Clear(); }
    void TearDown() override { settings.Clear(); }
    // The settings are process-wide, so they are cleared before and after each test.
    TFormClassSettings& settings = TFormClassSettings::Instance();
};

TEST_F(FormSettingsTest, TheBaseClassEntryAppliesToEveryClassWithoutItsOwn) {
    settings.SetIgnoreShow("TXPForm", true);
    settings.SetIgnoreShow("TfWidoczna", false);
    EXPECT_TRUE(settings.IgnoreShow("TfDowolna"));
    EXPECT_FALSE(settings.IgnoreShow("TfWidoczna"));
    // The text keeps the entries in the order they were first set, as name=0 or name=1, separated
    // by commas.
    EXPECT_EQ(settings.IgnoreShowText().Text(), "TXPForm=1,TfWidoczna=0");
    // Setting an existing name changes its value in place and keeps its position.
    settings.SetIgnoreShow("TXPForm", false);  // replaces in place
    EXPECT_EQ(settings.IgnoreShowText().Text(), "TXPForm=0,TfWidoczna=0");
}

TEST_F(FormSettingsTest, TheModalResultIsANumberOrZero) {
    struct Case {
        const char* stored;
        int result;
    };
    // Only a whole integer counts, so "abc", "7x" and an empty value give 0; with no entry of its
    // own, TfA takes the "TXPForm" entry, and its own entry wins over the base.
    const Case cases[] = {{"TfA=6", 6}, {"TfA=-1", -1}, {"TfA=abc", 0}, {"TfA=", 0}, {"TfA=7x", 0}, {"", 0},
                          {"TXPForm=2", 2}, {"TXPForm=2,TfA=3", 3}};
    for (const Case& c : cases) {
        settings.IgnoreShowModalResultText().SetText(c.stored);
        EXPECT_EQ(settings.IgnoreShowModalResult("TfA"), c.result) << c.stored;
    }
}

TEST_F(FormSettingsTest, TheDecisionOfShowing) {
    // The second argument tells whether the application is terminating; with no entry, nothing is
    // suppressed.
    EXPECT_FALSE(settings.Decide("TfA", false).Suppressed);
    settings.SetIgnoreShow("TfA", true);
    EXPECT_TRUE(settings.Decide("TfA", false).Suppressed);
    // A suppressed class with no stored result answers mrNone.
    EXPECT_EQ(settings.Decide("TfA", false).ModalResult, mrNone);
    settings.SetIgnoreShowModalResult("TfA", 6);
    EXPECT_EQ(settings.Decide("TfA", false).ModalResult, 6);
    // A terminating application shows nothing and answers Cancel.
    const TShowDecision terminating = settings.Decide("TfB", true);
    EXPECT_TRUE(terminating.Suppressed);
    EXPECT_EQ(terminating.ModalResult, mrCancel);
}

TEST(FormHandlers, AClassHandlerFallsBackToTheBaseClass) {
    TClassHandlers<std::function<int()>> handlers;
    // Find gives null when neither the class nor "TXPForm" has a handler.
    EXPECT_EQ(handlers.Find("TfA"), nullptr);
    handlers.Set("TXPForm", [] { return 1; });
    handlers.Set("TfB", [] { return 2; });
    EXPECT_EQ((*handlers.Find("TfA"))(), 1);
    EXPECT_EQ((*handlers.Find("TfB"))(), 2);
    // Setting an empty function removes the class's own entry, so "TXPForm" applies again.
    handlers.Set("TfB", {});
    EXPECT_EQ((*handlers.Find("TfB"))(), 1);
}

TEST(FormGeometry, WidthCorrectionByTheFrame) {
    const std::vector<TAnchoredControl> controls = {
        {akLeft | akTop, 10, 100},           // stays
        {akRight | akTop, 300, 75},          // moves left by d
        {akLeft | akRight | akTop, 10, 380}, // gets d narrower
    };
    struct Case {
        int window, client, minWidth;
        bool corrected;
        int newMin, rightLeft, stretchedWidth;
    };
    // The frame is the window width minus the client width; at 16 the right-anchored control moves
    // from 300 to 292 and the stretched one narrows from 380 to 372, while at 8 or less nothing
    // changes.
    const Case cases[] = {
        {416, 400, 0, false, 0, 292, 372},      // frame 16: d = 8
        {408, 400, 0, false, 0, 300, 380},      // frame 8: nothing
        {404, 400, 0, false, 0, 300, 380},      // a thinner frame: nothing
        {416, 400, 405, false, 413, 292, 372},  // the minimum grows; the window is wide enough
        {416, 400, 410, true, 418, 300, 380},   // the minimum made the window wider: no shift
    };
    for (const Case& c : cases) {
        const TWidthCorrection r = CorrectWidths(c.window, c.client, c.minWidth, controls);
        EXPECT_EQ(r.ConstraintsCorrected, c.corrected) << c.window << "/" << c.minWidth;
        EXPECT_EQ(r.MinWidth, c.newMin) << c.window << "/" << c.minWidth;
        EXPECT_EQ(r.Controls[0].Left, 10);
        EXPECT_EQ(r.Controls[0].Width, 100);
        EXPECT_EQ(r.Controls[1].Left, c.rightLeft) << c.window << "/" << c.minWidth;
        EXPECT_EQ(r.Controls[1].Width, 75);
        EXPECT_EQ(r.Controls[2].Left, 10);
        EXPECT_EQ(r.Controls[2].Width, c.stretchedWidth) << c.window << "/" << c.minWidth;
    }
}

TEST(FormGeometry, AMoveToAnotherScreenRelaysTheWindowOutOnlyWhenTheScreensDiffer) {
    const TScreenShape hd{1920, 1080, 1.0};
    struct Case {
        int screens;
        TScreenShape to;
        bool rescale;
    };
    const Case cases[] = {
        {2, {1920, 1080, 1.0}, false},  // equal screens
        {2, {2560, 1440, 1.0}, true},   // another size
        {2, {1920, 1080, 2.0}, true},   // another scale
        {1, {2560, 1440, 1.0}, false},  // one screen: no move between screens
    };
    // NeedsRescale is true only with more than one screen and a target differing in width, height
    // or scale.
    for (const Case& c : cases) EXPECT_EQ(NeedsRescale(c.screens, hd, c.to), c.rescale) << c.to.Width;
}

TEST(FormHotKeys, EntriesGoWithTheirOwnerAndAFailingHandlerIsAnAssertion) {
    TFromEventKeyDownLista list;
    int a = 0, b = 0;
    // The two owners are told apart by their addresses, not by their equal values.
    const int ownerA = 0, ownerB = 0;
    list.Add('K', ssCtrl, [&a] { ++a; }, &ownerA);
    list.Add('K', ssCtrl | ssShift, [&b] { ++b; }, &ownerB);
    list.Add('K', ssCtrl, [&b] { ++b; }, &ownerB);
    // Ctrl+K reaches the entry of A and the Ctrl entry of B, but not B's Ctrl+Shift entry.
    list.KeyDown('K', ssCtrl);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);  // the shift state matches exactly
    // RemoveOwner drops both entries of B, so neither key combination reaches b afterwards.
    list.RemoveOwner(&ownerB);
    list.KeyDown('K', ssCtrl);
    list.KeyDown('K', ssCtrl | ssShift);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    // A handler that throws is reported as an EAssertionFailed whose message starts with the text
    // checked below.
    list.Add('X', 0, [] { throw std::runtime_error("gone"); }, &ownerA);
    try {
        list.KeyDown('X', 0);
        FAIL() << "no assertion";
    } catch (const platform::EAssertionFailed& e) {
        EXPECT_EQ(e.Message().rfind("TFromEventKeyDownLista - wywołanie funkcji ktora nie istnieje juz w pamieci "
                                    "(FromEventKeyDown, line ",
                                    0),
                  0u)
            << e.Message();
    }
}

}  // namespace
}  // namespace kv::test
