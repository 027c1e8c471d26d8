#pragma once
// TfCzytajCos in a Qt window: the designed controls placed from the dialog's own layout, the
// suite's typed edit (TQEdit) as the entry. Showing, activation, OK and Cancel all go to the
// dialog's handlers; OK, by click or Enter, runs the edit's leaving check there first. The
// lists and the time picker are the suite's controls (TkvXComboBox, TkvCheckListBox,
// TkvDateTimePicker) and the buttons its bit buttons, which take no focus, so that only OK's
// own check judges the value.

#include <exception>
#include <functional>
#include <memory>

#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/controls/qt/kvFramedControls.h"
#include "ui/forms/qt/XPForm.h"
#include "ui/edits/qt/QEdit.h"
#include "ui/input/CzytajCos.h"
#include "ui/input/qt/CzytajCzasControl.h"

class QLabel;
class QWidget;

namespace kv {

class TCzytajCosDialog : public TXPForm {
    Q_OBJECT
    // The class-wide settings of the suite's windows know the dialog by this name.
    Q_CLASSINFO("kvClassName", "TfCzytajCos")
public:
    explicit TCzytajCosDialog(TfCzytajCos& model, QWidget* parent = nullptr);

    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    TQEdit* Edit() const { return edit_; }
    // The drop-down list and the check list; null for the other forms.
    TkvXComboBox* ComboBox() const { return combo_; }
    TkvCheckListBox* CheckListBox() const { return checkList_; }
    // The time picker or the time edit of the two time forms; null for the other forms.
    QWidget* CzasControl() const { return czas_ ? &czas_->Widget() : nullptr; }
    TkvBitBtnWidget* BitBtn1() const { return ok_; }
    TkvBitBtnWidget* BitBtn2() const { return cancel_; }
    // The error a handler raised (the caller's activation hook or key handler, a message box); the
    // window closed with Cancel then. No exception ever crosses Qt's event handling.
    std::exception_ptr Error() const { return error_; }

public slots:
    void accept() override;  // OK
    void reject() override;  // Cancel, Escape, the close box

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The text entry's key handler sees the edit's keys first.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // kvCzytajCosServer's window shows also when its class is suppressed (not while the
    // application terminates).
    bool ClassSuppressionApplies() const override;

private:
    void ApplyLayout();
    void ApplyEntry();
    void Finish();
    void Check();
    // Runs a handler; an error it raises is kept for the caller and ends the dialog.
    void Guarded(const std::function<void()>& work);

    TfCzytajCos& model_;
    QWidget* panel1_;
    QLabel* label1_;
    QLabel* label2_;
    TQEdit* edit_;
    TkvXComboBox* combo_ = nullptr;
    TkvCheckListBox* checkList_ = nullptr;
    std::unique_ptr<TCzytajCzasControl> czas_;
    std::exception_ptr error_;
    TkvBitBtnWidget* ok_;
    TkvBitBtnWidget* cancel_;
};

class TCzytajCosQtPresenter : public ICzytajCosPresenter {
public:
    void ShowModal(TfCzytajCos& dialog) override;
};

// Installs the Qt presenter (after the QApplication exists).
void InstallQtCzytajCos();

}  // namespace kv
