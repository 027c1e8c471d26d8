// Rules of the painted controls without windows: the check painter, the attached label, the
// image's repository picture, the separator's styles and the splitter's thickness.
#include <gtest/gtest.h>

#include <map>

#include "ui/controls/kvCheckBox.h"
#include "ui/controls/kvImage.h"
#include "ui/controls/kvSeparator.h"
#include "ui/controls/kvSplitter.h"
#include "ui/look/Themes.h"

namespace kv {
namespace {

// Distinct edge and label colours, so that a swapped state shows.
class EdgeTheme : public TDefaultTheme {
public:
    TColor GetEdgeDisabledColor() const override { return 0x000011; }
    TColor GetEdgeHotColor() const override { return 0x000012; }
    TColor GetEdgeFocusedColor() const override { return 0x000013; }
    TColor GetEdgeNormalColor() const override { return 0x000014; }
    TColor GetCheckBackground() const override { return 0x000015; }
    TColor GetLabelColor() const override { return 0x000016; }
    TColor GetLabelDisabledColor() const override { return 0x000017; }
};

// Each row gives the input state and the expected frame colour, the mark colour, which the caption
// also uses, and the glyph: a tick when checked, a square when grayed, neither when unchecked. For
// the frame, disabled wins over mouse-over, which wins over focus, which wins over normal.
TEST(CheckPainter, FrameMarkAndCaptionByState) {
    const struct {
        const char* name;
        TCheckBoxState state;
        bool enabled, mouse, focused;
        TColor frame, mark;
        bool tick, square;
    } cases[] = {
        {"unchecked", TCheckBoxState::cbUnchecked, true, false, false, 0x000014, 0x000016, false, false},
        {"checked and focused", TCheckBoxState::cbChecked, true, false, true, 0x000013, 0x000016, true, false},
        {"hot beats focus", TCheckBoxState::cbChecked, true, true, true, 0x000012, 0x000016, true, false},
        {"disabled beats all", TCheckBoxState::cbGrayed, false, true, true, 0x000011, 0x000017, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCheckPaintInput input;
        input.State = c.state;
        input.Enabled = c.enabled;
        input.MouseInside = c.mouse;
        input.Focused = c.focused;
        const TCheckPaintPlan plan = PlanCheckBoxPaint(EdgeTheme(), input);
        EXPECT_EQ(plan.BoxFrame, c.frame);
        // Every case expects the same fill, so the box background does not depend on the state.
        EXPECT_EQ(plan.BoxFill, 0x000015);
        EXPECT_EQ(plan.MarkColor, c.mark);
        // The caption takes the mark's colour, so both switch to the disabled label colour
        // together.
        EXPECT_EQ(plan.TextColor, c.mark);
        EXPECT_EQ(plan.Tick, c.tick);
        EXPECT_EQ(plan.Square, c.square);
    }
}

// In a 30-high control the 13-wide box sits at the left, the picture 5 after it (ImageMargin) and
// the caption 7 after the picture (TextMargin), each part centred vertically with integer halving.
TEST(CheckPainter, ImageCheckBoxPutsItsPictureBetweenBoxAndCaption) {
    TCheckPaintInput input;
    input.Height = 30;
    input.PictureWidth = 24;
    input.PictureHeight = 24;
    input.ImageMargin = 5;
    input.TextMargin = 7;
    input.TextWidth = 50;
    input.TextHeight = 14;
    input.ColorizeImage = true;
    input.ColorImage = 0x00FF00;
    TCheckPaintPlan plan = PlanCheckBoxPaint(EdgeTheme(), input);
    EXPECT_EQ(plan.Box.Top, 8);  // (30 - 13) / 2
    EXPECT_EQ(plan.Box.Right, 13);
    // 13 for the box plus the image margin of 5.
    EXPECT_EQ(plan.Picture.Left, 18);
    // (30 - 24) / 2 for the 24-high picture.
    EXPECT_EQ(plan.Picture.Top, 3);
    EXPECT_EQ(plan.Text.Left, 18 + 24 + 7);
    // (30 - 14) / 2 for the 14-high text.
    EXPECT_EQ(plan.Text.Top, 8);
    EXPECT_EQ(plan.PictureTint, 0x00FF00);
    // Disabling swaps the tint for a grayed picture, and the tint then reads as zero.
    input.Enabled = false;
    plan = PlanCheckBoxPaint(EdgeTheme(), input);
    EXPECT_TRUE(plan.PictureGrayed);
    EXPECT_FALSE(plan.PictureTint);
    input.PictureWidth = 0;  // a plain check box: the caption 4 after the box
    EXPECT_EQ(PlanCheckBoxPaint(EdgeTheme(), input).Text.Left, 17);
    // A new image check box starts with the current theme's default image colour.
    EXPECT_EQ(TkvImageCheckBox().ColorImage, CurrentTheme().GetDefaultImageColor());
}

// One form holds an edit 21 high and a check box 17 high at the same spot (200, 100), and a label
// that measures 60 by 20 before attaching forces its height to 13.
struct AttachedLabel : ::testing::Test {
    TCustomForm form;
    TControl* edit = new TControl(&form);
    TkvCheckBox* check = new TkvCheckBox(&form);
    TkvLabel* label = new TkvLabel(&form);
    AttachedLabel() {
        // The casts give the initialiser list a single element type.
        for (TControl* c : {edit, static_cast<TControl*>(check), static_cast<TControl*>(label)}) c->SetParent(&form);
        edit->SetBounds(200, 100, 120, 21);
        check->SetBounds(200, 100, 120, 17);
        label->SetBounds(0, 0, 60, 20);  // the widget measured its text 60 wide
    }
};

// Position 0 puts the label on the left, right-justified, 5 from the control and 5 below its top.
// Position 1 puts it above, flush left, with a 3 gap. Position 2 puts it on the left, centred on
// the control's height. The left for 0 and 2 is 200 - 60 - 5 = 135.
TEST_F(AttachedLabel, PlacedBesideItsControlByPosition) {
    const struct {
        // A pointer to member lets each case name a fixture control before any fixture exists.
        TControl* AttachedLabel::*control;
        int position;
        int left, top;
        TLabelAlignment alignment;
    } cases[] = {
        {&AttachedLabel::edit, 0, 200 - 60 - 5, 105, TLabelAlignment::taRightJustify},
        {&AttachedLabel::edit, 1, 200, 100 - 13 - 3, TLabelAlignment::taLeftJustify},
        {&AttachedLabel::edit, 2, 200 - 60 - 5, 100 + 4, TLabelAlignment::taLeftJustify},  // (21 - 13) / 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // The position is set first and the label is read right after attaching, so attaching is
        // what places it.
        label->SetAAPositionByComponent(c.position);
        label->SetAAFeaturedComponent(this->*c.control);
        EXPECT_EQ(label->Left(), c.left);
        EXPECT_EQ(label->Top(), c.top);
        EXPECT_EQ(label->Height(), 13);
        EXPECT_EQ(label->Alignment, c.alignment);
        EXPECT_TRUE(label->AutoSize);
        EXPECT_EQ(label->Font.Def.Name, "MS Sans Serif");
        EXPECT_EQ(label->Font.Def.Size, 8);
        // Resetting the alignment and detaching let the next case start from a free,
        // left-justified label.
        label->Alignment = TLabelAlignment::taLeftJustify;
        label->SetAAFeaturedComponent(nullptr);
    }
}

// With a check box or another label as the target, position 0 aligns the tops instead of adding 5:
// 100 for the check box, 50 for the other label.
TEST_F(AttachedLabel, CheckBoxesAndLabelsGetNoExtraFiveOnTheLeft) {
    label->SetAAPositionByComponent(0);
    label->SetAAFeaturedComponent(check);
    EXPECT_EQ(label->Top(), 100);
    auto* other = new TkvLabel(&form);
    other->SetParent(&form);
    other->SetBounds(300, 50, 40, 13);
    label->SetAAFeaturedComponent(other);
    EXPECT_EQ(label->Top(), 50);
    label->SetAAFeaturedComponent(label);  // never itself
    // The refused self-attach also drops the previous target and leaves none.
    EXPECT_EQ(label->AAFeaturedComponent(), nullptr);
}

// The picture size follows the smaller side: 48x48 gives 48, sides of 47 or 32 give 32, and sides
// of 31 or 10 give 24, as 100x47 and 31x100 show.
TEST(KvImage, AutomaticSizeFitsTheControl) {
    const struct {
        int width, height;
        TRepoImageSize size;
    } cases[] = {{48, 48, TRepoImageSize::is48pix}, {100, 47, TRepoImageSize::is32pix},
                 {32, 32, TRepoImageSize::is32pix}, {31, 100, TRepoImageSize::is24pix},
                 {10, 10, TRepoImageSize::is24pix}};
    for (const auto& c : cases) EXPECT_EQ(FittingImageSize(c.width, c.height), c.size) << c.width << "x" << c.height;
}

TEST(KvImage, RepositoryPictureOrTheStoredOneWithTheRepositorySwitchedOff) {
    std::vector<std::pair<std::string, TRepoImageSize>> asked;
    const std::map<std::string, std::string> repository{{"Gears", "gears-png"}};
    // The lookup records every request, so the test can check the size asked for and that no
    // request is made once the repository is off.
    const TkvImage::TLookup lookup = [&](const std::string& name, TRepoImageSize size) -> std::optional<std::string> {
        asked.emplace_back(name, size);
        const auto found = repository.find(name);
        if (found == repository.end()) return std::nullopt;
        return found->second;
    };
    TkvImage image;
    // 40 by 40 falls in the 32-pixel band.
    image.SetBounds(0, 0, 40, 40);
    image.PngImage = "stored";
    image.SetRepoName("Gears", lookup);
    // A hit replaces the stored picture.
    EXPECT_EQ(image.PngImage, "gears-png");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].second, TRepoImageSize::is32pix);
    image.PngImage = "stored";
    // A miss keeps the stored picture and switches repository loading off.
    image.SetRepoName("Nothing", lookup);
    EXPECT_EQ(image.PngImage, "stored");
    EXPECT_FALSE(image.LoadFromRepo);
    image.SetRepoName("Gears", lookup);  // the repository is off now
    EXPECT_EQ(image.PngImage, "stored");
    EXPECT_EQ(asked.size(), 2u);
}

TEST(KvSeparator, HeightAndFontByStyle) {
    const struct {
        TkvSeparatorStyle style;
        int height, size;
    } cases[] = {{TkvSeparatorStyle::ssWin10, 15, 8},
                 {TkvSeparatorStyle::ssWin10Big, 20, 11},
                 {TkvSeparatorStyle::ssWin10Medium, 15, 9},
                 {TkvSeparatorStyle::ssPCB, 18, 10}};
    // One separator goes through all the styles, and each style's fixed height wins over any
    // height set later.
    TkvSeparator separator;
    separator.FontColor = 0x123456;
    for (const auto& c : cases) {
        separator.SetStyle(c.style);
        separator.SetHeight(40);  // fixed by the constraints
        EXPECT_EQ(separator.Height(), c.height);
        // These styles use the face passed in and the separator's FontColor; only the size varies.
        const TkvFont font = separator.CaptionFont("Tahoma");
        EXPECT_EQ(font.Def.Name, "Tahoma");
        EXPECT_EQ(font.Def.Size, c.size);
        EXPECT_EQ(font.Color, 0x123456);
    }
    // The standard style ignores both the given face and FontColor and uses italic Arial 8 in
    // black.
    separator.SetStyle(TkvSeparatorStyle::ssStandard);
    const TkvFont standard = separator.CaptionFont("Tahoma");
    EXPECT_EQ(standard.Def.Name, "Arial");
    EXPECT_EQ(standard.Def.Size, 8);
    EXPECT_TRUE(standard.Def.Italic);
    EXPECT_EQ(standard.Color, platform::clBlack);
    EXPECT_EQ(TkvSeparator().FontColor, CurrentTheme().GetSeparatorFontColor());
    EXPECT_EQ(TkvSeparator().LineColor, 0xCCCCCC);
}

TEST(KvSeparator, WhatEachStyleDraws) {
    // After the style come the width 400, the height, 80, and two colours, 1 and 2, that appear as
    // the fill colour and the line colour. The Win10 big style draws no line and no fill.
    TSeparatorPlan plan = PlanSeparatorPaint(TkvSeparatorStyle::ssWin10Big, 400, 20, 80, 1, 2);
    EXPECT_TRUE(plan.Lines.empty());
    EXPECT_FALSE(plan.Fill);
    // PCB draws one line in colour 2 from 90, ten past the fourth argument, to the full width, at
    // y 10 for a height of 18.
    plan = PlanSeparatorPaint(TkvSeparatorStyle::ssPCB, 400, 18, 80, 1, 2);
    ASSERT_EQ(plan.Lines.size(), 1u);
    EXPECT_EQ(plan.Lines[0].X1, 90);
    EXPECT_EQ(plan.Lines[0].X2, 400);
    EXPECT_EQ(plan.Lines[0].Y, 10);
    EXPECT_EQ(plan.Lines[0].Color, 2);
    // Standard draws two lines at 11 and 12 for a height of 15, with a 2-high fill in colour 1
    // over both lines ending at 82, and the caption at y 2.
    plan = PlanSeparatorPaint(TkvSeparatorStyle::ssStandard, 400, 15, 80, 1, 2);
    ASSERT_EQ(plan.Lines.size(), 2u);
    EXPECT_EQ(plan.Lines[0].Y, 11);
    EXPECT_EQ(plan.Lines[1].Y, 12);
    ASSERT_TRUE(plan.Fill);
    EXPECT_EQ(plan.Fill->Right, 82);
    EXPECT_EQ(plan.Fill->Top, 11);
    EXPECT_EQ(plan.Fill->Bottom, 13);
    EXPECT_EQ(plan.FillColor, 1);
    EXPECT_EQ(plan.CaptionAt.Y, 2);
    // With 0 as the fourth argument there is no fill.
    EXPECT_FALSE(PlanSeparatorPaint(TkvSeparatorStyle::ssStandard, 400, 15, 0, 1, 2).Fill);
}

// Loaded widens a 3-pixel splitter to 9 and remembers 3. It paints its band in the middle third (3
// to 6) over the full length and the rest in the panel colour. A 4-pixel splitter keeps its size,
// and its band covers the whole thickness.
TEST(KvSplitter, ThreePixelsBecomeNineWithTheBandInTheMiddleThird) {
    TkvSplitter three;
    three.SetAlign(TAlign::alLeft);
    three.SetBounds(0, 0, 3, 100);
    // The widening happens in Loaded, after the bounds are set.
    three.Loaded();
    EXPECT_EQ(three.Width(), 9);
    EXPECT_EQ(three.FormerThickness(), 3);
    EXPECT_EQ(three.Color, CurrentTheme().GetSplitterColor());
    TkvSplitter::TBands bands = three.PaintBands();
    EXPECT_EQ(bands.Band.Left, 3);
    EXPECT_EQ(bands.Band.Right, 6);
    EXPECT_EQ(bands.Band.Bottom, 100);
    EXPECT_EQ(bands.PanelColor, CurrentTheme().GetDefaultPanelColor());

    TkvSplitter four;
    four.SetAlign(TAlign::alTop);
    four.SetBounds(0, 0, 100, 4);
    four.Loaded();
    EXPECT_EQ(four.Height(), 4);
    bands = four.PaintBands();
    EXPECT_EQ(bands.Band.Top, 0);
    EXPECT_EQ(bands.Band.Bottom, 4);
    // Hover switches to the theme's hot colour, and leaving restores the normal one.
    four.MouseEnter();
    EXPECT_EQ(four.Color, CurrentTheme().GetSplitterHotColor());
    four.MouseLeave();
    EXPECT_EQ(four.Color, CurrentTheme().GetSplitterColor());
}

}  // namespace
}  // namespace kv
