#pragma once
// TfCzytajCos in a Qt window: the designed controls placed from the dialog's own layout, the
// suite's typed edit (TQEdit) as the entry. Showing, activation, OK and Cancel all go to the
// dialog's handlers; OK, by click or Enter, runs the edit's leaving check there first. The
// buttons take no focus, so that only OK's own check judges the value.

#include <exception>
#include <functional>
#include <memory>

#include "ui/forms/qt/XPForm.h"
#include "ui/edits/qt/QEdit.h"
#include "ui/input/CzytajCos.h"
#include "ui/input/qt/CzytajCzasControl.h"

class QLabel;
class QComboBox;
class QListWidget;
class QPushButton;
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
    // The drop-down list and the check list: plain Qt widgets until the suite's own
    // (TkvXComboBox, TkvCheckListBox) take their place; null for the other forms.
    QComboBox* ComboBox() const { return combo_; }
    QListWidget* CheckListBox() const { return checkList_; }
    // The time picker or the time edit of the two time forms; null for the other forms.
    QWidget* CzasControl() const { return czas_ ? &czas_->Widget() : nullptr; }
    QPushButton* BitBtn1() const { return ok_; }
    QPushButton* BitBtn2() const { return cancel_; }
    // The error a handler raised (the caller's activation hook or key handler, a message box); the
    // window closed with Cancel then. No exception ever crosses Qt's event handling.
    std::exception_ptr Error() const { return error_; }

public slots:
    void accept() override;  // OK
    void reject() override;  // Cancel, Escape, the close box

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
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
    QComboBox* combo_ = nullptr;
    QListWidget* checkList_ = nullptr;
    std::unique_ptr<TCzytajCzasControl> czas_;
    std::exception_ptr error_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

class TCzytajCosQtPresenter : public ICzytajCosPresenter {
public:
    void ShowModal(TfCzytajCos& dialog) override;
};

// Installs the Qt presenter (after the QApplication exists).
void InstallQtCzytajCos();

}  // namespace kv
