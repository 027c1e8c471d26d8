// The dictionary button as a real widget, and a picture of the painted controls together:
// buttons in their five states, check boxes, the five separators, a progress bar at 25 %, a
// splitter, the dictionary button and a hint.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>

#include "tests/support/QtWindows.h"
#include "ui/controls/qt/SlownikBtnWidget.h"
#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/controls/qt/kvCheckBoxWidget.h"
#include "ui/controls/qt/kvHintWindow.h"
#include "ui/controls/qt/kvPaintedControls.h"
#include "ui/controls/qt/kvProgressBar.h"

namespace kv {
namespace {

using test::App;

// Fixture: one TSlownikBtnWidget whose four commands each append their own caption to ran, so a
// test can see which commands a key or a click ran and in what order.
struct SlownikQt : ::testing::Test {
    static void SetUpTestSuite() { App(); }
    TSlownikBtnWidget button;
    std::vector<std::string> ran;
    SlownikQt() {
        // btShow gets no handler here, so any path that would need it runs nothing.
        for (TSlowBtn kind : {TSlowBtn::btDictionary, TSlowBtn::btClear, TSlowBtn::btF5, TSlowBtn::btCtrlP})
            button.Model().SetEvent(kind, [this, kind] { ran.push_back(button.Model().Caption(kind)); });
    }
    // Sends a synthetic key straight to ProcessKeyDown and returns whether the button claimed it;
    // no window or focus is involved.
    bool Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return button.ProcessKeyDown(event);
    }
};

// The expected list shows the mapping: F5 runs "Popraw", Delete runs "Wyczyść" and F6 runs
// "Wybierz"; Shift+F6 is refused, and F2 is refused as well.
TEST_F(SlownikQt, OneKeyPressRunsOneCommand) {
    button.Model().SlowButtons = {TSlowBtn::btDictionary, TSlowBtn::btClear, TSlowBtn::btF5, TSlowBtn::btCtrlP};
    // Refresh follows every change to the model here before the widget is used.
    button.Refresh();
    EXPECT_TRUE(Press(Qt::Key_F5));
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], "Popraw");
    EXPECT_TRUE(Press(Qt::Key_Delete));
    EXPECT_TRUE(Press(Qt::Key_F6));
    EXPECT_FALSE(Press(Qt::Key_F6, Qt::ShiftModifier));
    EXPECT_FALSE(Press(Qt::Key_F2));  // btShow is not there
    EXPECT_EQ(ran, (std::vector<std::string>{"Popraw", "Wyczyść", "Wybierz"}));
    // There is one action per button in SlowButtons (four), and each action's text is the caption,
    // a tab and the key.
    const std::unique_ptr<QMenu> menu = button.BuildMenu();
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions()[0]->text(), "Wybierz\tF6");
}

// SlowButtons is left as constructed; the test expects that to leave the dictionary command alone,
// so a click runs it directly and no menu opens.
TEST_F(SlownikQt, DictionaryAloneRunsOnClickAndShowsItsShortcutInTheHint) {
    EXPECT_EQ(button.Content().toolTip(), "Wybierz  (F6)");
    QTest::mouseClick(&button.Content(), Qt::LeftButton);
    EXPECT_EQ(ran, (std::vector<std::string>{"Wybierz"}));
    EXPECT_EQ(button.OpenMenu(), nullptr);
    button.Model().ReadOnly = true;  // every command but Pokaż is off
    button.Refresh();
    EXPECT_FALSE(button.Content().isEnabled());
}

// Five bit buttons, each held in one state.
struct Gallery : ::testing::Test {
    // App runs once for the suite, before any widget exists.
    static void SetUpTestSuite() { App(); }
    QWidget window;
    TkvHint hint;
    // Hides the hint window shown during the test, so it does not outlive the fixture.
    ~Gallery() override { hint.HideHint(); }

    // Places the widget and returns the same pointer, so creation, placement and later use fit in
    // one expression.
    template <class W>
    W* At(W* widget, int x, int y, int w, int h) {
        widget->setGeometry(x, y, w, h);
        return widget;
    }
    QLabel* Note(const QString& text, int x, int y) {
        auto* label = new QLabel(text, &window);
        label->setGeometry(x, y, 90, 16);
        return label;
    }
};

TEST_F(Gallery, PaintedControlsPicture) {
    window.setWindowTitle("Kontrolki");
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.resize(600, 420);

    // The columns start at x = 10 + i × 115, giving 10, 125, 240, 355 and 470; each button is 105
    // wide, which leaves 10-pixel gaps.
    const char* states[] = {"zwykły", "pod myszą", "wciśnięty", "z fokusem", "wyłączony"};
    std::vector<TkvBitBtnWidget*> buttons;
    for (int i = 0; i < 5; ++i) {
        Note(states[i], 10 + i * 115, 8);
        auto* b = At(new TkvBitBtnWidget(&window), 10 + i * 115, 26, 105, 30);
        b->Model().Look.Win10Look = true;
        b->Model().SetKind(i == 4 ? bkCancel : bkOK);
        b->SetCaption(i == 4 ? "Anuluj" : "Zapisz");
        buttons.push_back(b);
    }

    const char* checks[] = {"Nie", "Tak", "Częściowo", "Wyłączony"};
    for (int i = 0; i < 4; ++i) {
        auto* box = At(new TkvCheckBoxWidget(&window), 10 + i * 115, 70, 110, 18);
        box->Model().Win10Look = true;
        box->setText(checks[i]);
        box->setTristate(i == 2);
        // Box 0 is unchecked, box 1 is checked, box 2 (the only tristate one) is partially
        // checked, and box 3 is checked but disabled.
        box->setCheckState(i == 0 ? Qt::Unchecked : i == 2 ? Qt::PartiallyChecked : Qt::Checked);
        box->setEnabled(i != 3);
    }
    // It sits in the fifth column at x 470, which the four plain check boxes leave free.
    auto* imageBox = At(new TkvImageCheckBoxWidget(&window), 470, 64, 125, 30);
    imageBox->Model().Win10Look = true;
    imageBox->ImageModel().RepoName = "Gears";
    imageBox->setText("Ustawienia");
    imageBox->setChecked(true);

    const std::pair<TkvSeparatorStyle, const char*> separators[] = {
        {TkvSeparatorStyle::ssStandard, "ssStandard"}, {TkvSeparatorStyle::ssWin10, "ssWin10"},
        {TkvSeparatorStyle::ssWin10Big, "ssWin10Big"}, {TkvSeparatorStyle::ssWin10Medium, "ssWin10Medium"},
        {TkvSeparatorStyle::ssPCB, "ssPCB"}};
    // The separators stack from y 104, each advancing by its own height plus 8, so every later y
    // depends on the heights the styles give.
    int y = 104;
    for (const auto& [style, name] : separators) {
        auto* separator = new TkvSeparatorWidget(&window);
        separator->SetStyle(style);
        separator->SetCaption(name);
        // The height is read after SetStyle and SetCaption, so the separator keeps the height its
        // style chose.
        separator->setGeometry(10, y, 400, separator->height());
        y += separator->height() + 8;
    }

    auto* bar = At(new TkvProgressBar(&window), 10, y + 6, 250, 18);
    TkvProgressBarModel model;
    model.SetMax(200);
    model.SetPosition(50);
    model.ShowText = true;
    bar->SetModel(model);
    // 50 of 200, with the minimum left unchanged, gives 25%.
    EXPECT_EQ(bar->Model().PercentText(), "25%");

    // A splitter between two panels, and the dictionary button beside an edit.
    auto* left = At(new QLabel("Lista", &window), 10, y + 36, 120, 90);
    left->setAutoFillBackground(true);
    left->setStyleSheet("background: #F5F5F5; border: 1px solid #C6C6C6;");
    auto* splitter = new TkvSplitterWidget(TAlign::alLeft, 3, &window);
    splitter->setGeometry(130, y + 36, splitter->width(), 90);
    splitter->SetTarget(left);
    // The right panel starts right after the splitter's own width, so the two panels and the band
    // touch.
    auto* right = At(new QLabel("Szczegóły", &window), 130 + splitter->width(), y + 36, 120, 90);
    right->setAutoFillBackground(true);
    right->setStyleSheet("background: #F5F5F5; border: 1px solid #C6C6C6;");
    auto* edit = At(new QLineEdit("Kowalski Jan", &window), 300, y + 36, 150, 22);
    auto* dictionary = new TSlownikBtnWidget(&window);
    // right() is the edit's last pixel column, so +1 places the button flush against it.
    dictionary->move(edit->geometry().right() + 1, y + 36);
    dictionary->resize(20, 22);
    dictionary->Model().SlowButtons = {TSlowBtn::btDictionary, TSlowBtn::btClear};
    dictionary->Refresh();

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A synthetic enter event makes a widget hot without moving the real pointer; the same event
    // object is reused for the splitter.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(buttons[1], &enter);
    buttons[2]->setDown(true);
    buttons[3]->setFocus();
    buttons[4]->setEnabled(false);
    QApplication::sendEvent(splitter, &enter);  // the band shows in the hot colour
    QApplication::processEvents();
    ASSERT_TRUE(buttons[3]->hasFocus());
    // The states are set only after the window is active, because focus needs an active window.
    ASSERT_TRUE(buttons[1]->Hot());

    // The hint is placed from this fixed point inside the window instead of the real pointer; y no
    // longer changes after the layout above.
    hint.CursorPos = [&] { return window.mapToGlobal(QPoint(330, y + 70)); };
    hint.ShowHint("Wybierz kontrahenta z listy (F6)", *dictionary);
    ASSERT_TRUE(hint.HintVisible());
    // The window under its title bar with the hint drawn where it stands (a hint has no title).
    QPixmap picture = test::WithTitleBar(window);
    {
        QPainter p(&picture);
        // The hint is a separate top-level window and does not appear in the window's grab, so it
        // is painted at its offset from the window, moved down by the title height and one pixel
        // right.
        const QPoint at = hint.Window()->pos() - window.pos() + QPoint(1, test::kTitleHeight);
        p.drawPixmap(at, hint.Window()->grab());
    }
    ASSERT_TRUE(picture.save(test::PictureDir() + "/controls_gallery.png"));
}

}  // namespace
}  // namespace kv
