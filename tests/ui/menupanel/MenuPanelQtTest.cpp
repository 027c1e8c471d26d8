// The menu panel's widget offscreen: the tree's geometry on real widgets at two widths, clicks.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "tests/diagnostics/RecordingLogger.h"
#include "tests/support/QtWindows.h"
#include "catalogue/OrvanaString.h"
#include "tests/ui/menupanel/MenuPanelFixture.h"
#include "ui/controls/kvContainers.h"
#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/menupanel/qt/kvMenuPanelSettingsDialog.h"
#include "ui/menupanel/qt/kvMenuPanelWidget.h"

namespace kv::test {
namespace {

// Builds 20 numbered buttons at orders 10 to 200, cycling through five picture names, with a
// spacer after every fifth. It adds one right button and the settings button, then wraps the panel
// in a TkvMenuPanelWidget inside a top-level window.
struct MenuPanelWidget : MenuPanelFixture {
    std::unique_ptr<QWidget> window;
    TkvMenuPanelWidget* widget = nullptr;

    MenuPanelWidget() {
        App();
        const char* pictures[] = {"Checkmark w10", "Delete_2 w10", "Help w10", "Replace w10", "Minus w10"};
        for (int i = 1; i <= 20; ++i) {
            TkvMenuFlatButton* b = Button("b" + std::to_string(i), i * 10);
            // i % 5 picks the picture: b1 gets "Delete_2 w10" and b5 gets "Checkmark w10".
            b->RepoName = pictures[i % 5];
            // The spacer's order i * 10 + 1 puts it right after its button: s5 at 51 sits between
            // b5 at 50 and b6 at 60.
            if (i % 5 == 0) Spacer("s" + std::to_string(i), i * 10 + 1);
        }
        Button("right", -5)->RepoName = "Help w10";
        panel->SetShowSettingsButton(true);
        // Cleared before the widget is built, because CanReorder refuses while Loading is set.
        panel->Loading = false;
        window = std::make_unique<QWidget>();
        window->setWindowTitle("Pasek menu");
        // The widget is a Qt child of window, so deleting window through the unique_ptr also
        // deletes the widget.
        widget = new TkvMenuPanelWidget(*panel, window.get());
    }
    void Show(int width) {
        window->resize(width, 80);
        // The widget takes the panel's laid-out height; processEvents then lets show and resize
        // events settle before the assertions read geometry.
        widget->setGeometry(0, 0, width, panel->Height());
        window->show();
        QApplication::processEvents();
    }
    // Right edge of the visible left side against the left edge of the right side, in widget pixels.
    bool LeftClearOfRight() {
        // Starting at the widget's width means that, with no visible right control, any left
        // widget inside the widget passes.
        int limit = widget->width();
        // Takes the smallest left edge among the visible right-side widgets, in the panel widget's
        // coordinates.
        for (TControl* c : panel->GetAllControls(gacoVisibleOnly | gacoRightControls))
            if (QWidget* w = widget->WidgetFor(*c); w && w->isVisible())
                limit = std::min(limit, w->mapTo(widget, QPoint(0, 0)).x());
        // A left widget fails if its right edge, mapped as the point at x = width, lies past that
        // limit; touching the limit is allowed.
        for (TControl* c : panel->GetAllControls(gacoVisibleOnly | gacoLeftControls))
            if (QWidget* w = widget->WidgetFor(*c); w && w->isVisible())
                if (w->mapTo(widget, QPoint(w->width(), 0)).x() > limit) return false;
        return true;
    }
};

// At 900 pixels nothing is auto-hidden. At 360 some left buttons are hidden, the show-hidden
// button appears, and the Menu button stays right-most.
TEST_F(MenuPanelWidget, WideShowsEveryButtonNarrowHidesSomeBehindTheHiddenButtonsButton) {
    Show(900);
    EXPECT_TRUE(panel->AutomaticlyHiddenControls().empty());
    ASSERT_NE(widget->WidgetFor(*static_cast<TControl*>(form.FindComponent("b20"))), nullptr);
    EXPECT_TRUE(widget->WidgetFor(*static_cast<TControl*>(form.FindComponent("b20")))->isVisible());
    // The panel takes its height from its 24-pixel pictures (picture + 22), so every button
    // holds its whole picture.
    EXPECT_EQ(widget->height(), 24 + 22);
    // Every button is the suite's speed button, showing its picture on the panel's colour.
    for (TControl* c : panel->GetAllControls(gacoButtonsOnly | gacoVisibleOnly)) {
        // qobject_cast yields null for any other widget class, so the ASSERT catches a button
        // drawn by the wrong widget.
        auto* button = qobject_cast<TkvSpeedButtonWidget*>(widget->WidgetFor(*c));
        ASSERT_NE(button, nullptr) << c->Name();
        EXPECT_GE(button->height(), 24) << c->Name();
        EXPECT_GE(button->width(), 24) << c->Name();
        // grab renders the button as it would appear. The top-left pixel matching the panel colour
        // shows there is no frame, and more than 20 differing pixels show a picture was drawn.
        const QImage shown = button->grab().toImage();
        const QColor panelColour = widget->palette().color(QPalette::Window);
        EXPECT_EQ(shown.pixelColor(0, 0), panelColour) << c->Name();  // flat: no frame
        int ink = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) ink += shown.pixelColor(x, y) != panelColour;
        EXPECT_GT(ink, 20) << c->Name();
    }
    SavePicture(*window, "menupanel_wide");

    Show(360);
    EXPECT_FALSE(panel->AutomaticlyHiddenControls().empty());
    ASSERT_NE(panel->ShowAutoHiddenButton(), nullptr);
    QWidget* more = widget->WidgetFor(*panel->ShowAutoHiddenButton());
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    // b20, the highest left order, is among the buttons hidden at 360.
    EXPECT_FALSE(widget->WidgetFor(*static_cast<TControl*>(form.FindComponent("b20")))->isVisible());
    EXPECT_TRUE(LeftClearOfRight());
    // The "Menu" button holds the settings button and lies right-most.
    ASSERT_NE(panel->RightMenuButton(), nullptr);
    QWidget* menu = widget->WidgetFor(*panel->RightMenuButton());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // geometry().right() is the last pixel column, so adding 1 gives the edge: 360 - 3 = 357.
    EXPECT_EQ(menu->geometry().right() + 1, 360 - 3);
    SavePicture(*window, "menupanel_narrow");
}

// QTest sends a real press and release to the widget. The model's OnClick must run exactly once,
// and the logger must hold both the click line and the done line.
TEST_F(MenuPanelWidget, AClickOnAButtonRunsItsHandlerBetweenTheLogLines) {
    Show(900);
    RecordingLogger log;
    int clicks = 0;
    auto* model = static_cast<TkvMenuFlatButton*>(form.FindComponent("b3"));
    model->OnClick = [&] { ++clicks; };
    auto* button = qobject_cast<TkvSpeedButtonWidget*>(widget->WidgetFor(*model));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("[LV200] Kliknięcie w przycisk "));
    EXPECT_TRUE(log.Contains("[LV200] Klik wykonany"));
}

// The menu's lines as the user reads them: captions, "-" for separators.
std::vector<std::string> MenuLines(const QMenu& menu) {
    // One entry per action, "-" for a separator, otherwise the action's text.
    std::vector<std::string> lines;
    for (const QAction* a : menu.actions()) lines.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return lines;
}

// The window with an open pop-up drawn where it lies.
void SaveWithPopup(QWidget& window, QMenu& menu, const QString& name) {
    const QPixmap base = WithTitleBar(window);
    // Converts the menu's global position into the window's coordinates, then shifts it by 1 and
    // kTitleHeight to land inside the picture WithTitleBar returns.
    const QPoint at = menu.pos() - window.mapToGlobal(QPoint(0, 0)) + QPoint(1, kTitleHeight);
    // The canvas grows to hold the menu plus 4 pixels when the menu extends past the window.
    QPixmap picture(std::max(base.width(), at.x() + menu.width() + 4), std::max(base.height(), at.y() + menu.height() + 4));
    picture.fill(QColor(0x3A, 0x6E, 0xA5));
    QPainter p(&picture);
    p.drawPixmap(0, 0, base);
    p.drawPixmap(at, menu.grab());
    // The painter is ended before saving, so every drawing step is in the pixmap.
    p.end();
    ASSERT_TRUE(picture.save(PictureDir() + "/" + name + ".png"));
}

TEST_F(MenuPanelWidget, TheHiddenButtonsPopUpListsTheHiddenButtonsThenTheSettingsButton) {
    Show(360);
    // Expected from the tree's own state: the invisible numbered buttons left to right, a
    // separator for each spacer hidden with them for want of room.
    std::vector<std::string> expected;
    // Walks the buttons and spacers in the same order the fixture created them, which is the
    // left-to-right order of the bar.
    for (int i = 1; i <= 20; ++i) {
        auto* b = static_cast<TControl*>(form.FindComponent("b" + std::to_string(i)));
        if (!b->Visible()) expected.push_back(b->Name());
        auto* s = i % 5 == 0 ? static_cast<TControl*>(form.FindComponent("s" + std::to_string(i))) : nullptr;
        // Only spacers hidden for lack of room become separators. A spacer hidden for being next
        // to another spacer is not listed.
        if (s && !s->Visible() && panel->IsAutoHidden(*s)) expected.push_back("-");
    }
    ASSERT_FALSE(expected.empty());
    // After the hidden entries, the list ends with a separator and the settings button's hint.
    expected.push_back("-");
    expected.push_back(panel->SettingsButton()->Hint);

    // Choosing a line runs its button's click handler.
    int clicks = 0;
    static_cast<TkvMenuFlatButton*>(form.FindComponent(expected[0]))->OnClick = [&] { ++clicks; };

    auto* more = qobject_cast<TkvSpeedButtonWidget*>(widget->WidgetFor(*panel->ShowAutoHiddenButton()));
    ASSERT_NE(more, nullptr);
    QTest::mouseClick(more, Qt::LeftButton);
    // The pop-up the widget opened for the click; a null here means no menu was shown.
    QMenu* menu = widget->CurrentPopup();
    ASSERT_NE(menu, nullptr);
    // Waits until the menu is on screen, so its geometry and grab are real.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_EQ(MenuLines(*menu), expected);
    EXPECT_FALSE(menu->actions()[0]->icon().isNull());  // the button's picture
    // An offscreen screen is no taller than 1200 pixels: pictures of 24.
    EXPECT_EQ(menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu), 24);
    SaveWithPopup(*window, *menu, "menupanel_hidden_popup");

    // Triggering the first line must reach that button's OnClick handler set above.
    menu->actions()[0]->trigger();
    EXPECT_EQ(clicks, 1);
    menu->close();
}

// The same right-menu list as in the model tests, now as a real QMenu. A button's own PopupMenu
// appears as a submenu under its line.
TEST_F(MenuPanelWidget, TheMenuPopUpReadsOtherButtonsEditWindowSeparatorInfoSearchSettings) {
    TAction edit(&form), info(&form), search(&form), other(&form);
    edit.SetName("AW_ShowEdWindow");
    edit.Caption = "Okno edycji";
    info.SetName("aw_dodinfo");
    info.Caption = "Informacje";
    search.SetName("AS_SearchStd");
    search.Caption = "Szukaj";
    other.SetName("A_Other");
    other.Caption = "Inne";
    int order = -10;
    // Orders are given in this loop's sequence: search -10, other -11, edit -12, info -13. The
    // expected menu does not follow those orders, so placement comes from the action names.
    for (TAction* a : {&search, &other, &edit, &info}) {
        // Button names are "r" plus the action name, so the other-action button is rA_Other, used
        // below.
        TkvMenuFlatButton* b = Button("r" + a->Name(), order--);
        b->Action = a;
        b->ToPopup = true;
    }
    // The button's own pop-up menu comes below its line.
    TkvPopupMenu own;
    // The item is owned by own, which is declared before the panel is shown and outlives the menu.
    auto* more = new TkvMenuItem(&own);
    more->Caption = "Więcej";
    own.Items.push_back(more);
    static_cast<TkvMenuFlatButton*>(form.FindComponent("rA_Other"))->PopupMenu = &own;
    Show(900);
    ASSERT_NE(panel->RightMenuButton(), nullptr);
    auto* menuButton = qobject_cast<TkvSpeedButtonWidget*>(widget->WidgetFor(*panel->RightMenuButton()));
    ASSERT_NE(menuButton, nullptr);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = widget->CurrentPopup();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuLines(*menu), (std::vector<std::string>{"Inne", "Okno edycji", "-", "Informacje", "Szukaj",
                                                          panel->SettingsButton()->Hint}));
    // Only the line for Inne carries a submenu; Okno edycji has none.
    ASSERT_NE(menu->actions()[0]->menu(), nullptr);
    EXPECT_EQ(MenuLines(*menu->actions()[0]->menu()), std::vector<std::string>{"Więcej"});
    EXPECT_EQ(menu->actions()[1]->menu(), nullptr);
    menu->close();
}

// At 900 the hidden-buttons list holds only the separator and the settings entry. Without the
// settings button it is empty, and no pop-up may open.
TEST_F(MenuPanelWidget, NoPopUpForAnEmptyList) {
    Show(900);
    ASSERT_TRUE(panel->HiddenButtonsPopupControls().size() >= 2);  // separator and settings only
    panel->SetShowSettingsButton(false);
    EXPECT_TRUE(panel->HiddenButtonsPopupControls().empty());
    // The show-hidden button may be absent when nothing is hidden, so it is clicked only if
    // present.
    if (panel->ShowAutoHiddenButton()) panel->ShowAutoHiddenButton()->Click();
    EXPECT_EQ(widget->CurrentPopup(), nullptr);
}

struct SettingsDialog : MenuPanelWidget {
    std::unique_ptr<TkvMenuPanelSettingsDialog> dialog;
    TkvMenuPanelSettingsDialog& Open(int width, int height) {
        // Each Open replaces the unique_ptr, which destroys any dialog opened earlier in the same
        // test.
        dialog = std::make_unique<TkvMenuPanelSettingsDialog>(panel->Settings());
        dialog->resize(width, height);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }
    TkvMenuFlatButton* B(const std::string& name) { return static_cast<TkvMenuFlatButton*>(form.FindComponent(name)); }
};

TEST_F(SettingsDialog, CheckBoxesFlowIntoColumnsAboveTheOptionsPanel) {
    Show(900);
    TkvMenuPanelSettingsDialog& d = Open(700, 600);
    EXPECT_EQ(d.windowTitle().toStdString(), GetOrvanaString("resCAPTION_WIDOCZNOSCIKON"));
    TMPS_PanelWidget& area = d.CheckBoxArea();
    // Every numbered button and the right one; never the panel's own buttons.
    ASSERT_EQ(area.CheckBoxes().size(), 21u);
    for (const TMPS_CheckBoxWidget* box : area.CheckBoxes()) EXPECT_FALSE(box->Button()->Name().starts_with("kv_"));
    // Fitting the area: the boxes lie in whole rows above the options panel, none overlapping.
    const int optionsTop = area.OptionsPanel()->y();
    for (std::size_t i = 0; i < area.CheckBoxes().size(); ++i) {
        const QRect r = area.CheckBoxes()[i]->geometry();
        EXPECT_LE(r.bottom(), optionsTop) << i;
        EXPECT_LE(r.right(), area.width()) << i;
        // Each box is checked against every earlier one, so every pair is compared once.
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(r.intersects(area.CheckBoxes()[j]->geometry())) << i << " " << j;
    }
    EXPECT_LT(optionsTop + TMPS_PanelWidget::kOptionsHeight, area.height());
    const int columnsAt600 = area.ColumnCount();
    // 21 rows of 49 pixels need 1029, more than 600, so the boxes must split into columns.
    EXPECT_GT(columnsAt600, 1);  // 21 rows of 49 pixels do not fit 600
    SavePicture(d, "menupanel_settings");

    // processEvents lets the dialog reflow after the resize before the column count is read.
    d.resize(700, 1300);
    QApplication::processEvents();
    EXPECT_EQ(area.ColumnCount(), 1);  // 21 x 49 = 1029 fits
}

// b2 is fixed, so UncheckAll leaves only its box checked. Cancel leaves b1 shown. Saving with b1
// unchecked hides it and marks it as hidden by the user.
TEST_F(SettingsDialog, UncheckAllThenSaveHidesTheButtonsAndCancelKeepsThem) {
    B("b2")->CanBeHideByUser = false;
    Show(900);
    {
        TkvMenuPanelSettingsDialog& d = Open(700, 600);
        QTest::mouseClick(d.CheckBoxArea().UncheckAllButton(), Qt::LeftButton);
        for (const TMPS_CheckBoxWidget* box : d.CheckBoxArea().CheckBoxes())
            EXPECT_EQ(box->isChecked(), box->Button()->Name() == "b2");
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
        EXPECT_EQ(d.result(), 2);
        EXPECT_TRUE(B("b1")->Visible());
    }
    {
        TkvMenuPanelSettingsDialog& d = Open(700, 600);
        for (TMPS_CheckBoxWidget* box : d.CheckBoxArea().CheckBoxes())
            if (box->Button()->Name() == "b1") box->setChecked(false);
        QTest::mouseClick(d.SaveButton(), Qt::LeftButton);
        EXPECT_EQ(d.result(), 1);
    }
    EXPECT_FALSE(B("b1")->Visible());
    // InSettingsVisible stays true for a button the user hid, which UserButtonsVisible writes as
    // =0.
    EXPECT_TRUE(B("b1")->InSettingsVisible);
    EXPECT_TRUE(B("b3")->Visible());
}

// The settings click opens the dialog. The first callback given to ModalPoll unchecks b4 and
// saves, and the save must hide b4 and run at least one layout pass.
TEST_F(SettingsDialog, TheSettingsButtonOpensTheDialogAndItsSaveLaysThePanelOut) {
    Show(900);
    int passes = 0;
    panel->OnAfterReorder = [&](TkvMenuPanel&) { ++passes; };
    panel->RightPopupControls();
    ModalPoll<TkvMenuPanelSettingsDialog> operatorSaves(
        [](TkvMenuPanelSettingsDialog& d) {
            for (TMPS_CheckBoxWidget* box : d.CheckBoxArea().CheckBoxes())
                if (box->Button()->Name() == "b4") box->setChecked(false);
            QTest::mouseClick(d.SaveButton(), Qt::LeftButton);
        },
        [](TkvMenuPanelSettingsDialog& d) { d.reject(); });
    panel->SettingsButton()->Click();
    EXPECT_FALSE(B("b4")->Visible());
    EXPECT_GE(passes, 1);
}

// The hooks scope supplies two picture names, giving two custom-action slots whose combos are
// named after them. MainMenuEntries supplies the actions those combos offer.
TEST_F(SettingsDialog, CustomActionRowsOfferTheMenuActionsAndSaveTheChoice) {
    TAction print(&form), mail(&form);
    print.SetName("A_Print");
    mail.SetName("A_Mail");
    const TMenuPanelHooksScope hooks(nullptr, nullptr, {"printer_24", "Help w10"});
    panel->CustomActionsEnabled = true;
    panel->Settings().MainMenuEntries = [&] {
        return std::vector<TMenuEntry>{{"&Drukuj", true, &print, {}}, {"Poczta", true, &mail, {}}};
    };
    // One entry per slot, separated by semicolons: the printer_24 slot holds A_Mail and the second
    // slot holds nothing.
    panel->Settings().SetCustomActionsText("A_Mail;");
    Show(900);
    TkvMenuPanelSettingsDialog& d = Open(700, 700);
    ASSERT_EQ(d.CustomActionBoxes().size(), 2u);
    QComboBox* first = d.CustomActionBoxes()[0];
    EXPECT_EQ(first->objectName().toStdString(), "CustomAction_printer_24");
    // Three items: the no-action entry and the two menu entries, with Drukuj shown without its &
    // accelerator.
    ASSERT_EQ(first->count(), 3);
    EXPECT_EQ(first->itemText(0).toStdString(), "Brak akcji");
    EXPECT_EQ(first->itemText(1).toStdString(), "Drukuj");
    EXPECT_EQ(first->currentText().toStdString(), "Poczta");  // the slot's saved action
    EXPECT_EQ(d.CustomActionBoxes()[1]->currentIndex(), 0);
    SavePicture(d, "menupanel_settings_custom");

    auto* clear = d.findChild<QToolButton*>("CustomActionClear_printer_24");
    ASSERT_NE(clear, nullptr);
    // The clear button resets its slot's combo to the no-action entry at index 0.
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(first->currentIndex(), 0);
    d.CustomActionBoxes()[1]->setCurrentIndex(1);
    QTest::mouseClick(d.SaveButton(), Qt::LeftButton);
    // Slot one is now empty and slot two holds Drukuj, so the saved text reads ";A_Print".
    EXPECT_EQ(panel->Settings().CustomActionsText(), ";A_Print");
}

}  // namespace
}  // namespace kv::test
