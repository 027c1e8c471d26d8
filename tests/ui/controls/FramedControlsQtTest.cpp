// The framed controls as real widgets (offscreen): the frame's colour by state in pixels, the
// second ring, the memo's background by focus, the list box's hot item, the check list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QMouseEvent>
#include <QVBoxLayout>

#include "tests/support/QtWindows.h"
#include "ui/controls/qt/kvFramedControls.h"
#include "ui/look/Themes.h"

namespace kv {
namespace {

using test::App;
using test::PictureDir;

// Every edge and edit colour distinct, so that a wrong pick shows in a pixel.
class FrameTheme : public TBaseTheme {
public:
    FrameTheme() : TBaseTheme(0x808080, 0x000000, 0x0000FF) {}
    TColor GetEdgeDisabledColor() const override { return 0x0000C0; }
    TColor GetEdgeFocusedColor() const override { return 0xC00000; }
    TColor GetEdgeHotColor() const override { return 0x00C000; }
    TColor GetEdgeNormalColor() const override { return 0x404040; }
    TColor GetEditUnfocusedBackground() const override { return 0xE0F0FF; }
    TColor GetEditFocusedBackground() const override { return 0xC0FFC0; }
    TColor GetEditFontColor() const override { return 0x202020; }
};

// The platform's $BBGGRR order read by hand.
QColor Bgr(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Installs the theme for the test and puts the previous one back on every way out.
class ThemeScope {
public:
    // SetCurrentTheme returns the theme it replaced, and the destructor installs that theme again.
    explicit ThemeScope(std::shared_ptr<const IKvTheme> theme) : previous_(SetCurrentTheme(std::move(theme))) {}
    ~ThemeScope() { SetCurrentTheme(previous_); }

private:
    std::shared_ptr<const IKvTheme> previous_;
};

// window holds a vertical layout whose first widget, other, is a plain line edit that takes focus
// away from the widget under test. theme_ is declared before window, so the frame theme is
// installed before any widget is built and is put back only after window has been destroyed.
class FramedQt : public ::testing::Test {
protected:
    // App() runs once before the suite's tests, ahead of any widget being created.
    static void SetUpTestSuite() { App(); }
    FramedQt() : theme_(std::make_shared<FrameTheme>()) {
        layout_ = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        layout_->addWidget(other);
    }
    template <class W>
    W* Add(int height = 60) {
        auto* widget = new W(&window);
        widget->setFixedHeight(height);
        layout_->addWidget(widget);
        return widget;
    }
    // Show sizes and shows the window and waits until it is active, so that focus changes take
    // effect. It then focuses other, so every widget under test starts unfocused.
    void Show() {
        window.resize(260, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Focus(other);
    }
    // processEvents delivers the focus change, so the next grab paints the new state.
    static void Focus(QWidget* widget) {
        widget->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // The left edge at half height (the outer ring) and one pixel inside it (the second ring).
    static QColor Outer(QWidget* w) { return w->grab().toImage().pixelColor(0, w->height() / 2); }
    static QColor Inner(QWidget* w) { return w->grab().toImage().pixelColor(1, w->height() / 2); }

    ThemeScope theme_;
    QWidget window;
    QVBoxLayout* layout_;
    QLineEdit* other;
};

// For each widget the outer edge moves through normal, focused, hot after an enter event, disabled
// while disabled, and normal again after a leave event. The pixel just inside the edge matches the
// palette's Base colour, except on the drop-down list, which has no inner ring.
TEST_F(FramedQt, EveryFramedControlShowsTheEdgeColourOfItsStateAndTheRingInside) {
    struct Case {
        const char* name;
        QWidget* widget;
        bool innerRing;
    };
    auto* combo = Add<TkvXComboBox>(26);
    combo->addItems({"jeden", "dwa"});
    auto* list = Add<TkvXComboBox>(26);
    list->SetStyle(TComboBoxStyle::csDropDownList);
    list->addItems({"jeden", "dwa"});
    auto* listBox = Add<TkvListBox>();
    listBox->addItems({"jeden", "dwa"});
    const std::vector<Case> cases = {
        {"mask edit", Add<TkvMaskEdit>(24), true},
        {"date-time picker", Add<TkvDateTimePicker>(24), true},
        {"memo", Add<TkvMemo>(), true},
        {"combo box", combo, true},
        {"drop-down list", list, false},
        {"list box", listBox, true},
        {"check list", Add<TkvCheckListBox>(), true},
        {"rich edit", Add<TkvXRichEdit>(), true},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Outer(c.widget), Bgr(0x404040));
        const QColor inner = Inner(c.widget);
        if (c.innerRing)
            EXPECT_EQ(inner, c.widget->palette().color(QPalette::Base));
        else
            EXPECT_NE(inner, c.widget->palette().color(QPalette::Base));
        Focus(c.widget);
        EXPECT_EQ(Outer(c.widget), Bgr(0xC00000));
        Focus(other);
        // The enter event is sent straight to the widget, so it becomes hot without the real mouse
        // moving.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(c.widget, &enter);
        EXPECT_EQ(Outer(c.widget), Bgr(0x00C000));
        // The widget is still hot here, so the disabled colour shows that disabled takes
        // precedence over hot.
        c.widget->setEnabled(false);
        EXPECT_EQ(Outer(c.widget), Bgr(0x0000C0));
        c.widget->setEnabled(true);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(c.widget, &leave);
        EXPECT_EQ(Outer(c.widget), Bgr(0x404040));
    }
}

// The widgets stay enabled, yet read-only alone is enough to pick the disabled edge colour.
TEST_F(FramedQt, AReadOnlyEditShowsTheDisabledEdge) {
    auto* mask = Add<TkvMaskEdit>(24);
    auto* memo = Add<TkvMemo>();
    Show();
    mask->setReadOnly(true);
    memo->setReadOnly(true);
    EXPECT_EQ(Outer(mask), Bgr(0x0000C0));
    EXPECT_EQ(Outer(memo), Bgr(0x0000C0));
}

// The centre pixel shows the background, which switches to the focused colour while the memo has
// focus and back again afterwards. The palette's text colour stays the edit font colour.
TEST_F(FramedQt, TheMemoBackgroundFollowsTheFocus) {
    auto* memo = Add<TkvMemo>();
    Show();
    const auto middle = [memo] { return memo->grab().toImage().pixelColor(memo->width() / 2, memo->height() / 2); };
    EXPECT_EQ(middle(), Bgr(0xE0F0FF));
    Focus(memo);
    EXPECT_EQ(middle(), Bgr(0xC0FFC0));
    Focus(other);
    EXPECT_EQ(middle(), Bgr(0xE0F0FF));
    EXPECT_EQ(memo->palette().color(QPalette::Text), Bgr(0x202020));
}

// The hot index is reported once per change. A second move inside row 1 reports nothing, a move
// below the last row reports -1, and leaving after row 0 reports -1 again. Mouse events go to the
// viewport, which is the widget the list box tracks.
TEST_F(FramedQt, TheListBoxTellsTheRowUnderTheMouseAndMinusOneWhenItLeaves) {
    auto* box = Add<TkvListBox>(120);
    box->addItems({"jeden", "dwa", "trzy"});
    Show();
    std::vector<int> told;
    QObject::connect(box, &TkvListBox::ListBoxHotIndexChange, [&told](int index) { told.push_back(index); });
    const auto move = [box](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, box->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &event);
    };
    move(box->visualItemRect(box->item(1)).center());
    move(box->visualItemRect(box->item(1)).center() + QPoint(1, 0));
    move(box->visualItemRect(box->item(2)).center());
    EXPECT_EQ(box->HotIndex(), 2);
    move(QPoint(5, box->viewport()->height() - 2));  // below the last row
    move(box->visualItemRect(box->item(0)).center());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(box->viewport(), &leave);
    EXPECT_EQ(told, (std::vector<int>{1, 2, -1, 0, -1}));
    EXPECT_EQ(box->HotIndex(), -1);
}

// By default only cbChecked counts as ticked, so the grayed item reads unchecked until the ticked
// set includes cbGrayed, and an index past the end reads false. SetChecked(true) becomes
// Qt::Checked and SetChecked(false) becomes cbUnchecked.
TEST_F(FramedQt, TheCheckListTicksByStateInItsTickedSet) {
    auto* list = Add<TkvCheckListBox>(120);
    list->AddItem("brak");
    list->AddItem("tak", TCheckBoxState::cbChecked);
    list->AddItem("szary", TCheckBoxState::cbGrayed);
    Show();
    EXPECT_FALSE(list->Checked(0));
    EXPECT_TRUE(list->Checked(1));
    EXPECT_FALSE(list->Checked(2));
    EXPECT_FALSE(list->Checked(7));  // no such item
    list->TickedStates().SetTickedStates({TCheckBoxState::cbChecked, TCheckBoxState::cbGrayed});
    EXPECT_TRUE(list->Checked(2));
    list->SetChecked(0, true);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    list->SetChecked(1, false);
    EXPECT_EQ(list->State(1), TCheckBoxState::cbUnchecked);
}

// In date mode the picker offers a calendar popup and shows day-month-year joined by dashes. After
// SetKind(dtkTime) it shows hours, minutes and seconds with two digits each and drops the popup.
TEST_F(FramedQt, TheDateTimePickerServesAsDateAndAsTimeField) {
    auto* picker = Add<TkvDateTimePicker>(24);
    Show();
    EXPECT_TRUE(picker->calendarPopup());
    picker->setDate(QDate(2024, 2, 29));
    EXPECT_EQ(picker->text(), "29-02-2024");
    picker->SetKind(TDateTimeKind::dtkTime);
    picker->setTime(QTime(7, 5, 9));
    EXPECT_EQ(picker->text(), "07:05:09");
    EXPECT_FALSE(picker->calendarPopup());
}

// Once LockStyle is set, SetStyle leaves the style at csDropDownList, and the combo stays
// non-editable.
TEST_F(FramedQt, ALockedComboBoxKeepsItsStyle) {
    auto* combo = Add<TkvXComboBox>(26);
    EXPECT_TRUE(combo->isEditable());
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    EXPECT_FALSE(combo->isEditable());
    combo->LockStyle = true;
    combo->SetStyle(TComboBoxStyle::csDropDown);
    EXPECT_EQ(combo->Style(), TComboBoxStyle::csDropDownList);
    EXPECT_FALSE(combo->isEditable());
}

}  // namespace
}  // namespace kv
