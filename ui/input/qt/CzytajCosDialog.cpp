/*
 * Shows a TfCzytajCos as a Qt window. The constructor builds the prompt, edit, combo or check list
 * and time control from the model, and ApplyLayout copies the model's rectangles onto them. Each
 * activation pulls the widgets into the model (Finish), runs the model's activate hook and pushes
 * focus and selection back (ApplyEntry). OK and Cancel also pass through Finish and the model's
 * button handlers, so the model decides whether the window closes. An exception from a model hook
 * closes the window as rejected and is rethrown by the presenter once the window is destroyed.
 */
#include "ui/input/qt/CzytajCosDialog.h"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/controls/qt/kvFramedControls.h"
#include "ui/input/qt/DialogButtons.h"
#include "ui/input/qt/DialogLook.h"

namespace kv {

TCzytajCosDialog::TCzytajCosDialog(TfCzytajCos& model, QWidget* parent)
    : TXPForm(parent), model_(model) {
    setWindowTitle(QString::fromStdString(model_.Caption));
    setFont(PixelFont("MS Sans Serif", 11));
    panel1_ = new QWidget(this);
    label1_ = new QLabel(QString::fromStdString(model_.Label1), panel1_);
    label1_->setStyleSheet(QStringLiteral("color: rgb(51, 51, 51);"));
    label2_ = new QLabel(QString::fromStdString(model_.Label2), panel1_);
    label2_->setWordWrap(true);
    label2_->setFont(PixelFont("MS Sans Serif", 12));
    label2_->setVisible(model_.Label2Visible);
    label2_->setEnabled(model_.Label2Visible);
    edit_ = new TQEdit(panel1_, model_.Entry.Settings());
    edit_->SetLoading(true);
    edit_->setFont(PixelFont("Arial", 12));
    edit_->Settypdanych(model_.Entry.typdanych());
    edit_->SetPrecision(model_.Entry.Precision());
    // A MaxLength of zero or below leaves the edit's own limit in place.
    if (model_.MaxLength > 0) edit_->setMaxLength(model_.MaxLength);
    edit_->setText(QString::fromStdString(model_.Text));
    edit_->SetLoading(false);
    edit_->setVisible(model_.EditVisible);
    if (model_.Rodzaj == TCzytajCosRodzaj::Lista) {
        combo_ = new TkvXComboBox(panel1_);
        combo_->SetStyle(TComboBoxStyle::csDropDownList);
        for (const std::string& item : model_.Items) combo_->addItem(QString::fromStdString(item));
        // An ItemIndex of -1 leaves the combo with no entry selected.
        combo_->setCurrentIndex(model_.ItemIndex);
        combo_->setToolTip(QString::fromStdString(model_.ListHint));
    } else if (model_.Rodzaj == TCzytajCosRodzaj::Zaznaczenia) {
        checkList_ = new TkvCheckListBox(panel1_);
        for (std::size_t i = 0; i < model_.Items.size(); ++i)
            checkList_->AddItem(QString::fromStdString(model_.Items[i]),
                                model_.Checked[i] ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
        // The check list takes the prompt's place, so the prompt is hidden.
        label1_->hide();
    }
    // The time control may be empty; every later use checks it first.
    czas_ = TCzytajCzasControl::For(model_, *panel1_);
    // Keys reach eventFilter only when the model has a key handler.
    if (model_.OnKeyDown) edit_->installEventFilter(this);
    // The buttons call the accept and reject overrides below, not QDialog's directly.
    const TDialogButtons buttons = MakeDialogButtons(*this, [this] { accept(); }, [this] { reject(); });
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;
    cancel_->setVisible(model_.BitBtn2Visible);
    SetBorderIcons(TBorderIcons::SystemMenu);
    ApplyLayout();
}

void TCzytajCosDialog::ApplyLayout() {
    SetClientSize(model_.ClientWidth, model_.ClientHeight);
    panel1_->setGeometry(ToQt(model_.Panel1));
    label1_->setGeometry(ToQt(model_.Label1Pos));
    QRect label2 = ToQt(model_.Label2Pos);
    // The second label is stretched to the panel's bottom: a panel 80 high with the label at top
    // 40 gives a height of 40.
    label2.setHeight(model_.Panel1.Height - model_.Label2Pos.Top);
    label2_->setGeometry(label2);
    edit_->setGeometry(ToQt(model_.Edit));
    if (combo_ != nullptr) combo_->setGeometry(ToQt(model_.ListPos));
    if (checkList_ != nullptr) checkList_->setGeometry(ToQt(model_.ListPos));
    if (czas_) czas_->Place();
    ok_->setGeometry(ToQt(model_.BitBtn1));
    cancel_->setGeometry(ToQt(model_.BitBtn2));
}

void TCzytajCosDialog::ApplyEntry() {
    if (model_.PasswordChar != 0) {
        edit_->setEchoMode(QLineEdit::Password);
        // The character code goes through unsigned char, so a char above 127 gives 128..255 rather
        // than a negative number.
        edit_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                                 .arg(static_cast<int>(static_cast<unsigned char>(model_.PasswordChar))));
    } else {
        edit_->setEchoMode(QLineEdit::Normal);
    }
    if (combo_ != nullptr) combo_->setFocus(Qt::ActiveWindowFocusReason);
    if (checkList_ != nullptr) checkList_->setFocus(Qt::ActiveWindowFocusReason);
    if (czas_) czas_->Focus();
    // The combo, check list or time control takes the focus first; with EditFocused set, the edit
    // takes it last and keeps it.
    if (!model_.EditFocused) return;
    edit_->setFocus(Qt::ActiveWindowFocusReason);
    // The text is rewritten only when it differs; the model's selection or caret is applied
    // afterwards in either case.
    if (edit_->text().toStdString() != model_.Text) edit_->setText(QString::fromStdString(model_.Text));
    if (model_.SelLength > 0)
        edit_->setSelection(model_.SelStart, model_.SelLength);
    else
        edit_->setCursorPosition(model_.SelStart);
}

void TCzytajCosDialog::showEvent(QShowEvent* event) {
    // Only a show started by the program measures the widgets; a spontaneous one from the window
    // system keeps the layout.
    if (!event->spontaneous()) {
        label1_->adjustSize();
        int widest = 0;
        if (combo_ != nullptr)
            for (int i = 0; i < combo_->count(); ++i)
                widest = std::max(widest, combo_->fontMetrics().horizontalAdvance(combo_->itemText(i)));
        // The prompt's fitted width and the widest combo entry in pixels drive the model's layout,
        // which ApplyLayout then copies onto the widgets.
        model_.FormShow(label1_->width(), widest);
        ApplyLayout();
    }
    TXPForm::showEvent(event);
}

void TCzytajCosDialog::keyPressEvent(QKeyEvent* event) {
    TXPForm::keyPressEvent(event);
    // After the base handling, a key that should press the default button presses OK.
    if (PressDefaultButton(*event, *ok_)) event->accept();
}

bool TCzytajCosDialog::event(QEvent* event) {
    const bool handled = TXPForm::event(event);
    // Every activation, like the form's OnActivate (the hook may adapt the dialog each time).
    if (event->type() == QEvent::WindowActivate) {
        // Finish runs before the hook so that it sees the current widget contents; ApplyEntry runs
        // after it so that the hook's changes reach the widgets.
        Guarded([this] {
            Finish();
            model_.FormActivate();
            ApplyEntry();
        });
    }
    return handled;
}

void TCzytajCosDialog::Guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        // Only the first error is kept; done(Rejected) ends the running exec.
        if (!error_) error_ = std::current_exception();
        QDialog::done(QDialog::Rejected);
    }
}

void TCzytajCosDialog::Finish() {
    model_.SetText(edit_->text().toStdString());
    if (combo_ != nullptr) model_.ItemIndex = combo_->currentIndex();
    if (checkList_ != nullptr)
        for (int i = 0; i < checkList_->count(); ++i)
            model_.Checked[static_cast<std::size_t>(i)] = checkList_->Checked(i);
    // The time control copies its value into the model.
    if (czas_) czas_->Pull();
}

bool TCzytajCosDialog::eventFilter(QObject* watched, QEvent* event) {
    // Other widgets, other events and a model without a handler go to the base filter.
    if (watched != edit_ || event->type() != QEvent::KeyPress || !model_.OnKeyDown)
        return TXPForm::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter and Escape belong to the default and the cancel button; a character without a key
    // code (from an input method) has nothing for a key handler.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
        key->key() == 0 || key->key() == Qt::Key_unknown)
        return false;
    model_.SetText(edit_->text().toStdString());
    // The caret is counted in code points, as the model counts it: a character outside the basic
    // plane counts once although it takes two UTF-16 units.
    model_.SelStart = static_cast<int>(edit_->text().left(edit_->cursorPosition()).toUcs4().size());
    const std::string before = model_.Text;
    const int caret = model_.SelStart;
    int code = key->key();
    bool failed = true;
    Guarded([&] {
        model_.OnKeyDown(model_, code, ShiftOf(key->modifiers()));
        failed = false;
    });
    // The handler threw: Guarded has already closed the window, and the key is swallowed.
    if (failed) return true;
    // The edit is rewritten only when the handler changed the text or the caret; the caret is
    // clamped to the text and turned back from code points into UTF-16 units.
    if (model_.Text != before || model_.SelStart != caret) {
        const QString text = QString::fromStdString(model_.Text);
        const QList<uint> chars = text.toUcs4();
        const qsizetype caretChars = std::clamp<qsizetype>(model_.SelStart, 0, chars.size());
        edit_->setText(text);
        edit_->setCursorPosition(static_cast<int>(
            QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), caretChars).size()));
    }
    // A handler swallows the key by setting code to 0; any other value, changed or not, lets the
    // original key event reach the edit.
    return code == 0;  // swallowed
}

bool TCzytajCosDialog::ClassSuppressionApplies() const {
    // True when the model's Show is ClassSettings or when Terminating() reports true.
    return model_.Show == TCzytajCosShow::ClassSettings || Terminating();
}

void TCzytajCosDialog::accept() {
    // OK does not close by itself; Check lets the model decide.
    Guarded([this] { Check(); });
}

void TCzytajCosDialog::Check() {
    Finish();
    model_.BitBtn1Click();
    // For a typed entry the model's text can differ from what was typed, so it is written back to
    // the edit.
    if (model_.Typed() && edit_->text().toStdString() != model_.Text) edit_->setText(QString::fromStdString(model_.Text));
    if (model_.ModalResult == TCzytajCosResult::Ok) {
        QDialog::accept();
        return;
    }
    edit_->setFocus(Qt::OtherFocusReason);
    // Refused: the edit gets the focus back and performs the model's EditReply.
    edit_->Perform(model_.EditReply);
}

void TCzytajCosDialog::reject() {
    // Cancel also pulls the widgets first, so the model holds the last values shown in them.
    Finish();
    model_.BitBtn2Click();
    QDialog::reject();
}

void TCzytajCosQtPresenter::ShowModal(TfCzytajCos& dialog) {
    int result = 0;
    std::exception_ptr error;
    {
        // The window lives in its own block, so it is destroyed before the error is rethrown.
        TCzytajCosDialog window(dialog);
        result = window.exec();
        error = window.Error();
    }
    // An error of a handler goes on to the caller once the window is gone.
    if (error) std::rethrow_exception(error);
    // A window the class settings suppressed answers with their stored result.
    if (dialog.ModalResult == TCzytajCosResult::None) {
        // The model never set a result: mrOk becomes Ok, and any other result runs the model's
        // Cancel.
        if (result == mrOk)
            dialog.ModalResult = TCzytajCosResult::Ok;
        else
            dialog.BitBtn2Click();
    }
}

// Every later kvCzytajCos shows its dialog through a new Qt presenter.
void InstallQtCzytajCos() { SetCzytajCosPresenter(std::make_shared<TCzytajCosQtPresenter>()); }

}  // namespace kv
