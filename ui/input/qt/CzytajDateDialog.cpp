/*
 * Shows a TfCzytajDate as a modal Qt window. The constructor builds the widgets from the model's
 * form record, and each handler passes its event to the model before the window acts on it. Layout
 * is applied at construction and again when the program shows the window, after the model has seen
 * the prompt's width.
 */
#include "ui/input/qt/CzytajDateDialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/input/qt/DialogButtons.h"
#include "ui/input/qt/DialogLook.h"

namespace kv {

TCzytajDateDialog::TCzytajDateDialog(TfCzytajDate& model, QWidget* parent) : TXPForm(parent), model_(model) {
    const TfCzytajCos& form = model_.Form;
    setWindowTitle(QString::fromStdString(form.Caption));
    setFont(PixelFont("MS Sans Serif", 11));
    panel1_ = new QWidget(this);
    label1_ = new QLabel(QString::fromStdString(form.Label1), panel1_);
    label1_->setStyleSheet(QStringLiteral("color: rgb(51, 51, 51);"));
    edit_ = new TDateEdit(panel1_, model_.Date.Settings());
    edit_->setFont(PixelFont("Arial", 12));
    edit_->Model() = model_.Date;
    edit_->Refresh();
    // The lambdas call the overridden accept and reject, so a click takes the same path as Enter
    // or Escape.
    const TDialogButtons buttons = MakeDialogButtons(*this, [this] { accept(); }, [this] { reject(); });
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;
    SetBorderIcons(TBorderIcons::SystemMenu);
    ApplyLayout();
}

void TCzytajDateDialog::ApplyLayout() {
    const TfCzytajCos& form = model_.Form;
    SetClientSize(form.ClientWidth, form.ClientHeight);
    panel1_->setGeometry(ToQt(form.Panel1));
    label1_->setGeometry(ToQt(form.Label1Pos));
    edit_->setGeometry(ToQt(form.Edit));
    ok_->setGeometry(ToQt(form.BitBtn1));
    cancel_->setGeometry(ToQt(form.BitBtn2));
}

void TCzytajDateDialog::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system. Only a show the program starts measures
    // the label again and lays the form out again.
    if (!event->spontaneous()) {
        label1_->adjustSize();
        // The model gets the label's fitted width and may change the form's rectangles, which
        // ApplyLayout then applies again.
        model_.FormShow(label1_->width());
        ApplyLayout();
    }
    TXPForm::showEvent(event);
}

void TCzytajDateDialog::keyPressEvent(QKeyEvent* event) {
    TXPForm::keyPressEvent(event);
    // Runs after the base handler; Enter is taken only when OK is visible and enabled.
    if (PressDefaultButton(*event, *ok_)) event->accept();
}

bool TCzytajDateDialog::event(QEvent* event) {
    // The base handles the event first, and its result is returned unchanged.
    const bool handled = TXPForm::event(event);
    // Every activation, like the form's OnActivate (the hook may adapt the dialog each time).
    if (event->type() == QEvent::WindowActivate) {
        model_.FormActivate();
        // Focus goes back to the date edit on every activation.
        edit_->setFocus(Qt::ActiveWindowFocusReason);
    }
    return handled;
}

void TCzytajDateDialog::accept() {
    // The fault is kept in the model, so the caller can read it while the dialog stays open.
    model_.Fault = edit_->CheckLeave();
    if (model_.Fault != TDateFault::None) return;  // the edit flashes with the focus kept; the dialog stays open
    // The date is copied before BitBtn1Click, so the model's handler sees the checked value.
    model_.Date = edit_->Model();
    model_.BitBtn1Click();
    // The window closes only if the model's click has set the result to Ok.
    if (model_.Form.ModalResult == TCzytajCosResult::Ok) QDialog::accept();
}

void TCzytajDateDialog::reject() {
    model_.BitBtn2Click();
    QDialog::reject();
}

void TCzytajDateQtPresenter::ShowModal(TfCzytajDate& dialog) {
    TCzytajDateDialog window(dialog);
    window.exec();
    // When the window ends with the model's result still None, the model gets Cancel's click as
    // well.
    if (dialog.Form.ModalResult == TCzytajCosResult::None) dialog.BitBtn2Click();
}

void InstallQtCzytajDate() { SetCzytajDatePresenter(std::make_shared<TCzytajDateQtPresenter>()); }

}  // namespace kv
