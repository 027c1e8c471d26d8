// A picture of the framed controls, each unfocused and focused, with a grid and a menu bar.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "tests/support/QtWindows.h"
#include "ui/controls/kvContainers.h"
#include "ui/controls/qt/kvFramedControls.h"
#include "ui/controls/qt/kvMenus.h"
#include "ui/controls/qt/kvStringGrid.h"

namespace kv {
namespace {

using test::App;
using test::PictureDir;

// The test does two things at once: it checks that focus changes each framed control's left edge,
// and it saves a picture with one row per control, showing an unfocused column and a focused
// column, plus a row for a menu bar and a grid below.
TEST(FramedGalleryQt, EachFramedControlUnfocusedAndFocused) {
    App();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // A plain edit that takes the focus away before each unfocused shot; without a second
    // focusable widget a control could not be shown without the focus.
    auto* other = new QLineEdit(&window);
    layout->addWidget(other);

    auto* mask = new TkvMaskEdit(&window);
    mask->SetEditMask("99-999");
    mask->setText("00950");
    auto* picker = new TkvDateTimePicker(&window);
    picker->setDate(QDate(2024, 2, 29));
    auto* time = new TkvDateTimePicker(&window);
    time->SetKind(TDateTimeKind::dtkTime);
    time->setTime(QTime(7, 30, 0));
    auto* memo = new TkvMemo(&window);
    memo->setPlainText(QString::fromUtf8("Pierwsza linia\nDruga linia"));
    auto* combo = new TkvXComboBox(&window);
    combo->addItems({QString::fromUtf8("Kraków"), QString::fromUtf8("Gdańsk")});
    auto* list = new TkvXComboBox(&window);
    list->SetStyle(TComboBoxStyle::csDropDownList);
    list->addItems({QString::fromUtf8("tylko z listy"), QString::fromUtf8("druga")});
    auto* box = new TkvListBox(&window);
    box->addItems({QString::fromUtf8("jeden"), QString::fromUtf8("dwa"), QString::fromUtf8("trzy")});
    box->setCurrentRow(1);
    auto* checks = new TkvCheckListBox(&window);
    checks->AddItem(QString::fromUtf8("zaznaczony"), TCheckBoxState::cbChecked);
    checks->AddItem(QString::fromUtf8("pusty"));
    checks->AddItem(QString::fromUtf8("szary"), TCheckBoxState::cbGrayed);
    auto* rich = new TkvXRichEdit(&window);
    rich->setHtml(QString::fromUtf8("<b>Raport</b> z <i>pogrubieniem</i>"));
    // These name and widget pairs drive both the layout loop and the picture loop, so their order
    // is also the order of the picture's rows.
    const std::vector<std::pair<const char*, QWidget*>> controls = {
        {"TkvMaskEdit", mask},          {"TkvDateTimePicker", picker},     {"TkvDateTimePicker (czas)", time},
        {"TkvMemo", memo},              {"TkvXComboBox", combo},           {"TkvXComboBox (lista)", list},
        {"TkvListBox", box},            {"TkvCheckListBox", checks},       {"TkvXRichEdit", rich},
    };
    for (const auto& [name, widget] : controls) {
        // Every control is 180 wide, so it fits a 200-pixel cell; scroll-area widgets get 64
        // pixels of height and the rest get 24, which also keeps each one under the 72-pixel row.
        widget->setFixedSize(180, qobject_cast<QAbstractScrollArea*>(widget) ? 64 : 24);
        layout->addWidget(widget);
    }
    window.resize(220, 700);
    window.show();
    // Focus only moves inside an active window, so every setFocus below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const int rowHeight = 72, labelWidth = 170, cell = 200;
    // With 9 controls: width 170 + 2 × 200 + 10 = 580, height 30 for the headings + 72 × 9 = 648 +
    // 150 left for the bar and grid = 828.
    QPixmap picture(labelWidth + 2 * cell + 10, 30 + rowHeight * static_cast<int>(controls.size()) + 150);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.drawText(QRect(labelWidth, 4, cell, 20), Qt::AlignLeft, "bez fokusu");
    p.drawText(QRect(labelWidth + cell, 4, cell, 20), Qt::AlignLeft, "z fokusem");
    int y = 30;
    for (const auto& [name, widget] : controls) {
        other->setFocus();
        // Lets the focus change repaint the frame before grab takes the shot.
        QApplication::processEvents();
        const QImage unfocused = widget->grab().toImage();
        widget->setFocus();
        QApplication::processEvents();
        const QImage focused = widget->grab().toImage();
        // The frame's edge changes with the focus.
        EXPECT_NE(unfocused.pixelColor(0, widget->height() / 2), focused.pixelColor(0, widget->height() / 2)) << name;
        p.drawText(QRect(4, y, labelWidth - 8, 24), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(name));
        p.drawImage(labelWidth, y, unfocused);
        p.drawImage(labelWidth + cell, y, focused);
        y += rowHeight;
    }

    // A themed grid and a menu bar in its custom colour below.
    TkvXStringGrid grid;
    grid.setRowCount(4);
    grid.setColumnCount(3);
    const char* titles[] = {"", "Nazwa", "Ilość"};
    // The loop starts at column 1, so column 0 of the title row gets no item.
    for (int c = 1; c < 3; ++c) grid.setItem(0, c, new QTableWidgetItem(QString::fromUtf8(titles[c])));
    for (int r = 1; r < 4; ++r) {
        grid.setItem(r, 1, new QTableWidgetItem(QString("Pozycja %1").arg(r)));
        // Rows 1..3 hold "Pozycja 1..3" with quantities 10, 20, 30.
        grid.setItem(r, 2, new QTableWidgetItem(QString::number(r * 10)));
    }
    grid.SetStreamTheme(true);
    grid.resize(240, 100);
    grid.show();
    grid.ResizeMe();
    TkvMainMenuBar bar;
    bar.addMenu("Plik");
    bar.addMenu("Widok");
    bar.CustomColor = 0xF0E0D0;
    bar.DrawCustomColor = true;
    // The height comes from the bar's own size hint, so its two menus fit.
    bar.resize(240, bar.sizeHint().height());
    p.drawText(QRect(4, y, labelWidth - 8, 24), Qt::AlignLeft | Qt::AlignVCenter, "TkvMainMenu, TkvXStringGrid");
    p.drawPixmap(labelWidth, y, bar.grab());
    // The grid is drawn 4 pixels below the bar, in the same row as the label.
    p.drawPixmap(labelWidth, y + bar.height() + 4, grid.grab());
    p.end();
    // PictureDir comes from the test support; the test fails if the file cannot be written.
    ASSERT_TRUE(picture.save(PictureDir() + "/FramedControls.png"));
}

}  // namespace
}  // namespace kv
