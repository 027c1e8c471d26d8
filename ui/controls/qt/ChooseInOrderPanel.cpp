/*
 * Builds the two-list chooser widget and keeps it in step with its TChooseInOrder model. The
 * buttons, row changes, double-clicks and mouse drags all go to the model, and the model's
 * OnChange calls Refresh to fill both lists again. While Refresh runs, refreshing_ is set, so the
 * row changes it causes are not reported back as selections. Drags are tracked by an event filter
 * on both list viewports: a left press on an item arms a drag, enough movement starts it, and a
 * release over either list drops it through the model.
 */
#include "ui/controls/qt/ChooseInOrderPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "catalogue/OrvanaString.h"
#include "ui/controls/qt/kvFramedControls.h"
#include "ui/images/qt/MasterRepos.h"
#include "ui/look/Themes.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {
namespace {

// A list under its caption, inside the given margins (left, top, right, bottom).
QWidget* Column(QWidget* parent, QLabel* label, TkvListBox* list, QMargins margins) {
    // The label and the list are moved into the column and stacked, with the list taking all spare
    // height.
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(margins);
    layout->setSpacing(3);
    label->setParent(column);
    list->setParent(column);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    return column;
}

QToolButton* FlatButton(QWidget* parent, const char* picture) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFixedSize(24, 24);
    button->setIconSize(QSize(24, 24));
    button->setFocusPolicy(Qt::NoFocus);
    // A missing repository image leaves the button without an icon.
    const QImage image = TMasterRepos::GetMasterRepos().GetPngImage(picture, TRepoImageSize::is24pix);
    if (!image.isNull()) button->setIcon(QIcon(QPixmap::fromImage(image)));
    return button;
}

}  // namespace

TChooseMultiplyInOrderPanel::TChooseMultiplyInOrderPanel(QWidget* parent)
    : QWidget(parent),
      chosenLabel_(new QLabel(QString::fromStdString(GetOrvanaString("resWYBRANE")))),
      availableLabel_(new QLabel(QString::fromStdString(GetOrvanaString("resDOSTEPNE")))),
      chosen_(new TkvListBox),
      available_(new TkvListBox) {
    // Auto-fill is needed for the palette's window colour to be painted at all.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(CurrentTheme().GetDefaultPanelColor(), QColor()));
    setPalette(pal);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget* chosenColumn = Column(this, chosenLabel_, chosen_, QMargins(20, 10, 20, 0));
    // The chosen column is 200 plus its two 20-pixel side margins; only the stretched available
    // column grows with the panel.
    chosenColumn->setFixedWidth(200 + 20 + 20);
    layout->addWidget(chosenColumn);

    auto* buttonsPanel = new QWidget(this);
    buttonsPanel->setObjectName(QStringLiteral("TButtonsPanel"));
    buttonsPanel->setFixedWidth(42);
    auto* buttonsLayout = new QVBoxLayout(buttonsPanel);
    buttonsLayout->setContentsMargins(9, 0, 9, 0);
    buttonsLayout->addStretch(1);
    // The pictures follow TChooseButton's order, so Button() can index buttons_ by the enum's
    // value.
    const char* pictures[] = {"Long Arrow Left w10", "Long Arrow Right w10", "Expand Arrow w10", "Collapse Arrow w10"};
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = FlatButton(buttonsPanel, pictures[i]);
        buttonsLayout->addWidget(buttons_[i]);
    }
    buttonsLayout->addStretch(1);
    layout->addWidget(buttonsPanel);
    layout->addWidget(Column(this, availableLabel_, available_, QMargins(0, 10, 20, 20)), 1);

    connect(Button(TChooseButton::cbToChosen), &QToolButton::clicked, this, [this] { model_.MoveToChosen(); });
    connect(Button(TChooseButton::cbToAvailable), &QToolButton::clicked, this, [this] { model_.MoveToAvailable(); });
    connect(Button(TChooseButton::cbDown), &QToolButton::clicked, this, [this] { model_.MoveDown(); });
    connect(Button(TChooseButton::cbUp), &QToolButton::clicked, this, [this] { model_.MoveUp(); });
    for (TkvListBox* list : {chosen_, available_}) {
        const TChooseList which = list == chosen_ ? TChooseList::clChosen : TChooseList::clAvailable;
        connect(list, &QListWidget::currentRowChanged, this, [this, which](int row) {
            // Refresh sets the current row itself; without this guard the model would receive its
            // own selection back as a user choice.
            if (!refreshing_) model_.Select(which, row);
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, which, list](QListWidgetItem* item) {
            model_.DoubleClick(which, list->row(item));
        });
        // The filter sits on the viewports, because the list views receive their mouse events
        // there.
        list->viewport()->installEventFilter(this);
    }
    model_.OnChange = [this] { Refresh(); };
}

void TChooseMultiplyInOrderPanel::Refresh() {
    // setCurrentRow inside fill emits currentRowChanged, which this flag keeps from reaching the
    // model.
    refreshing_ = true;
    const auto fill = [](TkvListBox* list, const std::vector<TChooseItem>& items, int selected) {
        list->clear();
        for (const TChooseItem& item : items) list->addItem(QString::fromStdString(item.Text));
        list->setCurrentRow(selected);
    };
    fill(chosen_, model_.Chosen(), model_.Selected(TChooseList::clChosen));
    fill(available_, model_.Available(), model_.Selected(TChooseList::clAvailable));
    refreshing_ = false;
}

TChooseList TChooseMultiplyInOrderPanel::ListOf(const QObject* viewport) const {
    return viewport == chosen_->viewport() ? TChooseList::clChosen : TChooseList::clAvailable;
}

bool TChooseMultiplyInOrderPanel::ListAt(QPoint global, TChooseList& list, int& row) const {
    for (TkvListBox* box : {chosen_, available_}) {
        const QPoint local = box->viewport()->mapFromGlobal(global);
        if (!box->viewport()->rect().contains(local)) continue;
        list = box == chosen_ ? TChooseList::clChosen : TChooseList::clAvailable;
        const QModelIndex index = box->indexAt(local);
        // A point in the viewport below the last row gives -1.
        row = index.isValid() ? index.row() : -1;
        return true;
    }
    return false;
}

bool TChooseMultiplyInOrderPanel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            const TkvListBox* box = ListOf(watched) == TChooseList::clChosen ? chosen_ : available_;
            const QModelIndex index = box->indexAt(mouse->position().toPoint());
            // A press outside any item leaves pressed_ false, so no drag can start from empty
            // space.
            pressed_ = index.isValid();
            dragging_ = false;
            dragList_ = ListOf(watched);
            dragRow_ = index.row();
            pressAt_ = mouse->globalPosition().toPoint();
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (pressed_ && !dragging_ && (mouse->buttons() & Qt::LeftButton) &&
                (mouse->globalPosition().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
                dragging_ = true;
                QApplication::setOverrideCursor(Qt::DragMoveCursor);
            }
            if (dragging_) return true;  // no rubber-band selection while an item is carried
            break;
        }
        case QEvent::MouseButtonRelease: {
            if (!pressed_) break;
            pressed_ = false;
            // A plain click ends here and the event goes on to the list as usual.
            if (!dragging_) break;
            dragging_ = false;
            QApplication::restoreOverrideCursor();
            TChooseList target;
            int row = -1;
            // A release outside both lists only restores the cursor; the event is still consumed.
            if (ListAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(), target, row))
                model_.Drop(dragList_, dragRow_, target, row);
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kv
