/*
 * Hosts a TSlownikBtn model on a small Qt panel that draws its own background and frame and holds
 * a flat speed button as its only visible content. A click on that button first asks the model's
 * ContentClick, then builds a menu of the model's visible commands and pops it up beside the
 * button. Each menu action runs the matching command on the model. Key presses are turned into a
 * TShortCut by ShortCutOf and offered to the model. Refresh copies the model's enabling and hint
 * onto the button, so it must run after the model changes.
 */
#include "ui/controls/qt/SlownikBtnWidget.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/controls/qt/kvProgressBar.h"

namespace kv {
namespace {

// Fixes which kinds the menu can list and in what order; a kind left out of this array never
// appears in the menu.
constexpr TSlowBtn kAllKinds[] = {TSlowBtn::btDictionary, TSlowBtn::btClear, TSlowBtn::btShow, TSlowBtn::btSetDefault,
                                  TSlowBtn::btCustom,     TSlowBtn::btF3,    TSlowBtn::btF5,   TSlowBtn::btCtrlP};

}  // namespace

// Keys outside the handled ranges leave Key at its default, and ProcessKeyDown treats a Key of 0
// as no shortcut.
TShortCut ShortCutOf(const QKeyEvent& event) {
    TShortCut shortCut;
    const int key = event.key();
    // F-keys are numbered from 1, so Qt::Key_F3 gives VkF(3).
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        shortCut.Key = VkF(key - Qt::Key_F1 + 1);
    else if (key == Qt::Key_Delete)
        shortCut.Key = kVkDelete;
    else if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        shortCut.Key = key;  // the same codes as the platform's virtual keys
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // The flags are OR-ed together, so Ctrl+Shift sets both ssCtrl and ssShift.
    if (modifiers & Qt::ShiftModifier) shortCut.Shift |= ssShift;
    if (modifiers & Qt::ControlModifier) shortCut.Shift |= ssCtrl;
    if (modifiers & Qt::AltModifier) shortCut.Shift |= ssAlt;
    return shortCut;
}

// content_ is parented to the panel, so Qt deletes it with the panel; model_ is owned through the
// unique_ptr.
TSlownikBtnWidget::TSlownikBtnWidget(QWidget* parent)
    : QWidget(parent), model_(std::make_unique<TSlownikBtn>()), content_(new TkvSpeedButtonWidget(this)) {
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFocusPolicy(Qt::StrongFocus);
    content_->Model().Flat = true;
    content_->Model().Look.Win10Look = true;
    content_->SetCaption("...");
    // With no focus on the button, keyboard focus stays on the panel (StrongFocus), so keys reach
    // keyPressEvent.
    content_->setFocusPolicy(Qt::NoFocus);
    connect(content_, &QAbstractButton::clicked, this, &TSlownikBtnWidget::ContentClicked);
    resize(20, fontMetrics().height() + 6);
    // Puts the model's initial enabling and hint on the button.
    Refresh();
}

TSlownikBtnWidget::~TSlownikBtnWidget() = default;

void TSlownikBtnWidget::SetNoBorderContent(bool value) {
    noBorderContent_ = value;
    Layout();
    update();
}

void TSlownikBtnWidget::Refresh() {
    content_->setEnabled(model_->ContentEnabled());
    content_->setToolTip(QString::fromStdString(model_->ContentHint()));
}

void TSlownikBtnWidget::Layout() {
    // Without a border the button covers all but the rightmost column; with one it is inset 2 px,
    // e.g. a 20×21 panel gives a 16×17 button at (2, 2). std::max keeps sizes from going negative
    // on tiny panels.
    if (noBorderContent_)
        content_->setGeometry(0, 0, std::max(0, width() - 1), height());
    else
        content_->setGeometry(2, 2, std::max(0, width() - 4), std::max(0, height() - 4));
}

void TSlownikBtnWidget::resizeEvent(QResizeEvent* event) {
    // The model learns the new bounds before the child is laid out.
    model_->SetBounds(x(), y(), width(), height());
    Layout();
    QWidget::resizeEvent(event);
}

void TSlownikBtnWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // The background is always filled; the frame, in the content button's frame colour, is drawn
    // only in bordered mode.
    if (noBorderContent_) return;
    painter.setPen(ToQColor(content_->Model().Look.ColorFrame));
    painter.drawRect(QRect(1, 0, width() - 2, height() - 1));
}

void TSlownikBtnWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // The panel stays enabled; the content button follows the model.
        model_->SetEnabled(isEnabled());
        Refresh();
    }
    QWidget::changeEvent(event);
}

// The menu has no parent, so the caller owns it. Text after a tab is shown by QMenu in its
// shortcut column. The lambda's context is this, so the connection ends if the panel is destroyed.
std::unique_ptr<QMenu> TSlownikBtnWidget::BuildMenu() {
    auto menu = std::make_unique<QMenu>();
    for (TSlowBtn kind : kAllKinds) {
        if (!model_->ItemVisible(kind)) continue;
        QString text = QString::fromStdString(model_->Caption(kind));
        if (const std::string keys = ShortCutToText(model_->ShortCut(kind)); !keys.empty())
            text += QLatin1Char('\t') + QString::fromStdString(keys);
        QAction* action = menu->addAction(text);
        action->setEnabled(model_->ItemEnabled(kind));
        connect(action, &QAction::triggered, this, [this, kind] { model_->Run(kind); });
    }
    return menu;
}

void TSlownikBtnWidget::ContentClicked() {
    // A false answer from the model opens no menu.
    if (!model_->ContentClick()) return;
    std::unique_ptr<QMenu> menu = BuildMenu();
    // The menu deletes itself when closed; menu_ is a QPointer, so OpenMenu then returns null.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu_ = menu.release();
    // Pops up at the top-right corner of the content button, in global coordinates.
    menu_->popup(content_->mapToGlobal(QPoint(content_->width(), 0)));
}

bool TSlownikBtnWidget::ProcessKeyDown(const QKeyEvent& event) {
    const TShortCut key = ShortCutOf(event);
    return key.Key != 0 && model_->ProcessKeyDown(key.Key, key.Shift);
}

void TSlownikBtnWidget::keyPressEvent(QKeyEvent* event) {
    // Keys that ran no command go to the base handler, which ignores them so they pass on to the
    // parent.
    if (!ProcessKeyDown(*event)) QWidget::keyPressEvent(event);
}

}  // namespace kv
