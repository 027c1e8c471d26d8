// The shared button painter without windows: creation colours, what each state draws, the
// picture sources in their order, the exclusion list, placement and the logged clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Global.h"
#include "tests/diagnostics/RecordingLogger.h"
#include "ui/controls/ButtonPainter.h"
#include "ui/controls/kvButtons.h"
#include "ui/look/Themes.h"

namespace kv {
namespace {

using platform::TColor;

// Every colour the buttons take from the theme is distinct, so a swapped getter shows.
class DistinctTheme : public TDefaultTheme {
public:
    // Each getter answers a different small number, so any field filled from the wrong getter
    // shows up as a mismatch.
    TColor GetButtonColor() const override { return 0x000001; }
    TColor GetButtonColorPushed() const override { return 0x000002; }
    TColor GetButtonColorHot() const override { return 0x000003; }
    TColor GetButtonFrameColor() const override { return 0x000004; }
    TColor GetEdgeHotColor() const override { return 0x000005; }
    TColor GetEdgeFocusedColor() const override { return 0x000006; }
    TColor GetLabelColor() const override { return 0x000007; }
};

// A look whose every colour and frame size differs from the others.
TButtonLook DistinctLook() {
    // Creation gives all three frame sizes as 1, so they are set to 1, 2 and 3 here; the ring
    // count of a plan then tells which state's frame was chosen.
    TButtonLook look = CreationButtonLook(DistinctTheme(), "Tahoma", false);
    look.FrameSize = 1;
    look.FrameSizeHot = 2;
    look.FrameSizeFocused = 3;
    return look;
}

TEST(ButtonLook, CreationTakesTheThemesButtonColoursAndTheDefaultFont) {
    const TButtonLook look = CreationButtonLook(DistinctTheme(), "Tahoma", true);
    EXPECT_EQ(look.Color, 0x000001);
    EXPECT_EQ(look.ColorPushed, 0x000002);
    EXPECT_EQ(look.ColorHot, 0x000003);
    EXPECT_EQ(look.ColorFrame, 0x000004);
    EXPECT_EQ(look.ColorFrameHot, 0x000005);
    EXPECT_EQ(look.ColorFrameFocused, 0x000006);
    EXPECT_EQ(look.Font.Color, 0x000007);
    EXPECT_EQ(look.Font.Def.Name, "Tahoma");
    EXPECT_EQ(look.ColorImage, platform::clDefault);
    EXPECT_EQ(look.ColorHotImage, platform::clDefault);
    EXPECT_EQ(look.ColorPushedImage, platform::clDefault);
    EXPECT_EQ(look.IntersectMargin, 5);
    EXPECT_EQ(look.FrameSize, 1);
    EXPECT_EQ(look.FrameSizeHot, 1);
    EXPECT_EQ(look.FrameSizeFocused, 1);
    EXPECT_TRUE(look.Win10Look);

    // A look read back from settings gets its caption colour from the theme's label colour again,
    // overwriting the stored red.
    TButtonLook loaded = look;
    loaded.Font.Color = platform::clRed;
    ButtonLookLoaded(loaded, DistinctTheme());
    EXPECT_EQ(loaded.Font.Color, 0x000007);
}

TEST(ButtonPainter, BackgroundAndFrameByState) {
    // Each case fixes the state flags and the expected background, frame colour and ring count; a
    // frame colour of 0 goes with zero rings.
    const struct {
        const char* name;
        TButtonClass cls;
        bool down, mouse, enabled, focus, suiteWin10, flat;
        TColor background;
        TColor frame;  // 0: no frame
        std::size_t rings;
    } cases[] = {
        {"normal", TButtonClass::bcBitBtn, false, false, true, false, false, false, 0x000001, 0x000004, 1},
        {"pushed beats hot", TButtonClass::bcBitBtn, true, true, true, false, false, false, 0x000002, 0x000005, 2},
        {"hot", TButtonClass::bcBitBtn, false, true, true, false, false, false, 0x000003, 0x000005, 2},
        {"disabled is never hot", TButtonClass::bcBitBtn, false, true, false, false, false, false, 0x000001,
         0x000004, 1},
        {"focus beats hot", TButtonClass::bcBitBtn, false, true, true, true, false, false, 0x000003, 0x000006, 3},
        {"hot beats focus in the Win10 look", TButtonClass::bcButton, false, true, true, true, true, false, 0x000003,
         0x000005, 2},
        {"a speed button is never focused", TButtonClass::bcSpeedButton, false, false, true, true, false, false,
         0x000001, 0x000004, 1},
        {"flat: no frame", TButtonClass::bcBitBtn, false, true, true, true, false, true, 0x000003, 0, 0},
    };
    const TButtonLook look = DistinctLook();
    // The ring count follows the chosen state's frame size (normal 1, hot 2, focused 3) and ring i
    // is inset by i on every side, e.g. ring 1 of the 40 x 20 button is (1, 1, 39, 19).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TButtonPaintInput input;
        input.Class = c.cls;
        input.State = {c.down, c.mouse, c.enabled, c.focus};
        input.Width = 40;
        input.Height = 20;
        input.SuiteWin10Look = c.suiteWin10;
        input.Flat = c.flat;
        const TButtonPaintPlan plan = PlanButtonPaint(look, input);
        EXPECT_EQ(plan.Background, c.background);
        ASSERT_EQ(plan.Frame.size(), c.rings);
        for (std::size_t i = 0; i < plan.Frame.size(); ++i) {
            const int inset = static_cast<int>(i);
            EXPECT_EQ(plan.Frame[i].Color, c.frame);
            EXPECT_EQ(plan.Frame[i].Rect.Left, inset);
            EXPECT_EQ(plan.Frame[i].Rect.Top, inset);
            EXPECT_EQ(plan.Frame[i].Rect.Right, 40 - inset);
            EXPECT_EQ(plan.Frame[i].Rect.Bottom, 20 - inset);
            EXPECT_FALSE(plan.Frame[i].Dotted);
        }
    }
}

// With DottedFrameFocused the focused frame keeps its three rings, but only the innermost is
// dotted and takes DottedFrameColor instead of the focus colour.
TEST(ButtonPainter, DottedFocusFrameIsTheInnermostRing) {
    TButtonLook look = DistinctLook();
    look.DottedFrameFocused = true;
    look.DottedFrameColor = platform::clFuchsia;
    TButtonPaintInput input;
    input.Class = TButtonClass::bcBitBtn;
    input.Width = 30;
    input.Height = 30;
    input.State.HasFocus = true;
    const TButtonPaintPlan plan = PlanButtonPaint(look, input);
    ASSERT_EQ(plan.Frame.size(), 3u);
    EXPECT_FALSE(plan.Frame[0].Dotted);
    EXPECT_FALSE(plan.Frame[1].Dotted);
    EXPECT_TRUE(plan.Frame[2].Dotted);
    EXPECT_EQ(plan.Frame[2].Color, platform::clFuchsia);

    input.State.HasFocus = false;  // without focus nothing is dotted
    for (const TFrameRing& ring : PlanButtonPaint(look, input).Frame) EXPECT_FALSE(ring.Dotted);
}

// On a panel a transparent button paints the panel's colour with a clear brush whatever its state;
// here it is even pushed.
TEST(ButtonPainter, TransparentButtonShowsItsPanelsColourWithAClearBrush) {
    TButtonPaintInput input;
    input.Transparent = true;
    input.PanelColor = 0x123456;
    input.State.Down = true;
    const TButtonPaintPlan plan = PlanButtonPaint(DistinctLook(), input);
    EXPECT_EQ(plan.Background, 0x123456);
    EXPECT_TRUE(plan.ClearBrush);
    input.PanelColor.reset();  // not on a panel: its own colours
    EXPECT_EQ(PlanButtonPaint(DistinctLook(), input).Background, 0x000002);
}

// Normal, hot and pushed states each take their own image colour; a disabled button gets no tint
// and a greyed picture even while down with the mouse inside.
TEST(ButtonPainter, PictureTintGreyAndTurnsByState) {
    TButtonLook look = DistinctLook();
    look.ColorizeImage = true;
    look.ColorImage = 0x0000A1;
    look.ColorHotImage = 0x0000A2;
    look.ColorPushedImage = 0x0000A3;
    const struct {
        bool down, mouse, enabled;
        std::optional<TColor> tint;
        bool grey;
    } cases[] = {
        {false, false, true, 0x0000A1, false},
        {false, true, true, 0x0000A2, false},
        {true, true, true, 0x0000A3, false},
        {true, true, false, std::nullopt, true},
    };
    for (const auto& c : cases) {
        TButtonPaintInput input;
        input.State = {c.down, c.mouse, c.enabled, false};
        const TButtonPaintPlan plan = PlanButtonPaint(look, input);
        EXPECT_EQ(plan.PictureTint, c.tint);
        EXPECT_EQ(plan.PictureGrayed, c.grey);
    }
    // A state whose image colour is clDefault has no tint, and with ColorizeImage off no state is
    // tinted.
    look.ColorHotImage = platform::clDefault;  // the default colour means no tint
    TButtonPaintInput hot;
    hot.State.MouseInside = true;
    EXPECT_FALSE(PlanButtonPaint(look, hot).PictureTint);
    look.ColorizeImage = false;
    EXPECT_FALSE(PlanButtonPaint(look, {}).PictureTint);

    // RotateImg is brought into 0..3 quarter turns, so 4 gives 0, 5 gives 1 and -1 gives 3.
    for (const auto& [rotate, turns] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {4, 0}, {5, 1}, {-1, 3}}) {
        look.RotateImg = rotate;
        EXPECT_EQ(PlanButtonPaint(look, {}).QuarterTurns, turns) << rotate;
    }
}

// Outside the Win10 look focus beats hot for the font; with SuiteWin10Look set the hot font wins,
// and with no state the base font of the look (Tahoma) is used.
TEST(ButtonPainter, CaptionFontByStateAndLightenedWhenDisabled) {
    TButtonLook look = DistinctLook();
    look.HotFont = MakeFont("Hot", 9, platform::clRed);
    look.FocusedFont = MakeFont("Focused", 9, platform::clBlue);
    TButtonPaintInput input;
    input.Class = TButtonClass::bcBitBtn;
    input.State.MouseInside = true;
    input.State.HasFocus = true;
    EXPECT_EQ(PlanButtonPaint(look, input).Font.Def.Name, "Focused");  // hot font only in the Win10 look
    input.SuiteWin10Look = true;
    EXPECT_EQ(PlanButtonPaint(look, input).Font.Def.Name, "Hot");
    input.State = {};
    EXPECT_EQ(PlanButtonPaint(look, input).Font.Def.Name, "Tahoma");
    input.State.Enabled = false;
    const TButtonPaintPlan disabled = PlanButtonPaint(look, input);
    // A disabled caption takes the label colour lightened by 100, which must differ from the plain
    // label colour.
    EXPECT_EQ(disabled.Font.Color, LightenColor(0x000007, 100));
    EXPECT_NE(disabled.Font.Color, 0x000007);
}

// The candidates come in a fixed order: the repository picture, the button's own, the identity
// picture (first square only), then the default picture for the kind.
TEST(ButtonPictures, SourcesInOrderWithTheDefaultPictureOfTheKind) {
    TButtonPictureRequest request;
    request.Class = TButtonClass::bcBitBtn;
    request.RepoName = "Gears";
    request.RepoSize = 32;
    request.HasOwnPicture = true;
    request.Kind = bkOK;
    auto sources = ButtonPictureCandidates(request);
    ASSERT_EQ(sources.size(), 4u);
    EXPECT_EQ(sources[0].Kind, TButtonPictureKind::pkRepository);
    EXPECT_EQ(sources[0].Name, "Gears");
    // A repository size of 32 maps to the standard is32pix size, so no scaling is asked for
    // (ScaleTo 0).
    EXPECT_EQ(sources[0].Size, TRepoImageSize::is32pix);
    EXPECT_EQ(sources[0].ScaleTo, 0);
    EXPECT_EQ(sources[1].Kind, TButtonPictureKind::pkOwn);
    EXPECT_EQ(sources[2].Kind, TButtonPictureKind::pkIdentity);
    EXPECT_TRUE(sources[2].FirstSquareOnly);
    EXPECT_EQ(sources[3].Kind, TButtonPictureKind::pkDefaultByKind);
    EXPECT_EQ(sources[3].Name, "Checkmark w10");

    request.RepoSize = 20;  // no standard size: scaled to 20 pixels
    EXPECT_EQ(ButtonPictureCandidates(request)[0].ScaleTo, 20);

    // A speed button with no repository name and no own picture is left with the identity picture
    // alone.
    request.Class = TButtonClass::bcSpeedButton;  // only bit buttons have pictures by kind
    request.RepoName.clear();
    request.HasOwnPicture = false;
    sources = ButtonPictureCandidates(request);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].Kind, TButtonPictureKind::pkIdentity);
}

TEST(ButtonPictures, DefaultPictureOfEachKind) {
    // OK and Yes share one picture; Cancel, No, Close and Abort share another; Custom and All have
    // none and give an empty name.
    const std::pair<TBitBtnKind, const char*> table[] = {
        {bkOK, "Checkmark w10"},  {bkYes, "Checkmark w10"},  {bkCancel, "Delete_2 w10"}, {bkNo, "Delete_2 w10"},
        {bkClose, "Delete_2 w10"}, {bkAbort, "Delete_2 w10"}, {bkHelp, "Help w10"},      {bkRetry, "Replace w10"},
        {bkIgnore, "Minus w10"},  {bkCustom, ""},            {bkAll, ""},
    };
    for (const auto& [kind, name] : table) EXPECT_EQ(DefaultPictureForKind(kind), name) << kind;
}

// Restores the process's exclusion list on every way out.
struct ExclusionsGuard {
    // The list is copied at construction; ButtonPainterExclusions returns something assignable, so
    // the destructor can write the copy back.
    std::vector<std::string> saved = ButtonPainterExclusions();
    ~ExclusionsGuard() { ButtonPainterExclusions() = saved; }
};

TEST(ButtonPainter, ExclusionListLeavesDescendantsToThePlatform) {
    ExclusionsGuard guard;
    TkvBitBtn bit;
    TkvOkButton ok;
    TkvSpeedButton speed;
    // Either of the two flags alone brings a button to the shared painter.
    EXPECT_FALSE(PaintedBySharedPainter(bit, false, false));  // neither a name nor the Win10 look
    EXPECT_TRUE(PaintedBySharedPainter(bit, true, false));
    EXPECT_TRUE(PaintedBySharedPainter(ok, false, true));
    // A listed class name also excludes its descendants, so TkvOkButton falls to the platform,
    // while the speed button, not derived from it, stays with the shared painter.
    ButtonPainterExclusions() = {"TkvBitBtn"};
    EXPECT_FALSE(PaintedBySharedPainter(bit, true, true));
    EXPECT_FALSE(PaintedBySharedPainter(ok, true, true));  // descends from it
    EXPECT_TRUE(PaintedBySharedPainter(speed, true, true));
}

// The last argument 5 is the margin. With the group 16 + 4 + 40 = 60 wide, centring starts at (100
// - 60) / 2 = 20: the picture spans 20..36 and the caption 40..80. Vertically the picture sits at
// (30 - 16) / 2 = 7 and the caption at (30 - 12) / 2 = 9. Left alignment starts at the margin 5,
// right alignment at 95 - 60 = 35.
TEST(ButtonPainter, PictureAndCaptionPlacement) {
    // 100 x 30 button, picture 16 x 16, caption 40 x 12, spacing 4: the group is 60 wide.
    const struct {
        TButtonLayout layout;
        TTextAlignment alignment;
        TRect picture, text;
    } cases[] = {
        {TButtonLayout::blGlyphLeft, TTextAlignment::taCenter, {20, 7, 36, 23}, {40, 9, 80, 21}},
        {TButtonLayout::blGlyphLeft, TTextAlignment::taLeftJustify, {5, 7, 21, 23}, {25, 9, 65, 21}},
        {TButtonLayout::blGlyphLeft, TTextAlignment::taRightJustify, {35, 7, 51, 23}, {55, 9, 95, 21}},
        {TButtonLayout::blGlyphRight, TTextAlignment::taCenter, {64, 7, 80, 23}, {20, 9, 60, 21}},
        {TButtonLayout::blGlyphTop, TTextAlignment::taCenter, {42, -1, 58, 15}, {30, 19, 70, 31}},
    };
    // With the glyph on top the group is 16 + 4 + 12 = 32 high, taller than 30, so it starts at
    // (30 - 32) / 2 = -1 and the caption at 19.
    for (const auto& c : cases) {
        const TButtonContent content = PlaceButtonContent(100, 30, 16, 16, 40, 12, c.layout, c.alignment, 5);
        EXPECT_EQ(content.Picture.Left, c.picture.Left);
        EXPECT_EQ(content.Picture.Top, c.picture.Top);
        EXPECT_EQ(content.Picture.Right, c.picture.Right);
        EXPECT_EQ(content.Picture.Bottom, c.picture.Bottom);
        EXPECT_EQ(content.Text.Left, c.text.Left);
        EXPECT_EQ(content.Text.Top, c.text.Top);
        EXPECT_EQ(content.Text.Right, c.text.Right);
        EXPECT_EQ(content.Text.Bottom, c.text.Bottom);
    }
    // Without a picture the caption alone is centred and no gap is kept.
    const TButtonContent alone = PlaceButtonContent(100, 30, 0, 0, 40, 12, TButtonLayout::blGlyphLeft,
                                                    TTextAlignment::taCenter, 5);
    // Without a picture the caption alone is centred: (100 - 40) / 2 = 30.
    EXPECT_EQ(alone.Text.Left, 30);
    EXPECT_EQ(alone.Picture.Width(), 0);
}

TEST(ButtonClick, BitAndPlainButtonsLogTheirClicks) {
    int ran = 0;
    TkvBitBtn bit;
    TkvButton plain;
    bit.OnClick = [&] { ++ran; };
    plain.OnClick = [&] { ++ran; };
    // Each pass clicks one button under a fresh recorder, which must hold exactly the line before
    // the click and the line after it, both at level 200.
    for (auto* click : {+[](TkvBitBtn& b, TkvButton&) { b.Click(); }, +[](TkvBitBtn&, TkvButton& p) { p.Click(); }}) {
        test::RecordingLogger log;
        click(bit, plain);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].first, "[LV200] Kliknięcie w przycisk ");
        EXPECT_EQ(lines[0].second, 200);
        EXPECT_EQ(lines[1].first, "[LV200] Klik wykonany");
    }
    EXPECT_EQ(ran, 2);
}

// Setting the kind also sets the matching modal result and carries the kind into the picture
// request used for the default picture.
TEST(BitBtnKind, KindBringsItsModalResult) {
    TkvBitBtn button;
    button.SetKind(bkCancel);
    EXPECT_EQ(button.ModalResult, TModalResult::mrCancel);
    button.SetKind(bkOK);
    EXPECT_EQ(button.ModalResult, TModalResult::mrOk);
    EXPECT_EQ(button.PictureRequest().Kind, bkOK);
}

}  // namespace
}  // namespace kv
