#pragma once
// The date form of the input dialog (TfCzytajDate) in a Qt window: the designed form with the
// suite's date edit (TDateEdit) right of the prompt. OK, by click or Enter, runs the date edit's
// leaving check first: a refused date flashes red with its faulty part selected and the dialog
// stays open. The buttons (the suite's bit buttons) take no focus, so that only OK's own check
// judges the date.

#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/edits/qt/DateEdit.h"
#include "ui/forms/qt/XPForm.h"
#include "ui/input/CzytajDate.h"

class QLabel;

namespace kv {

class TCzytajDateDialog : public TXPForm {
    Q_OBJECT
public:
    explicit TCzytajDateDialog(TfCzytajDate& model, QWidget* parent = nullptr);

    QLabel* Label1() const { return label1_; }
    TDateEdit* Edit() const { return edit_; }
    TkvBitBtnWidget* BitBtn1() const { return ok_; }
    TkvBitBtnWidget* BitBtn2() const { return cancel_; }

public slots:
    void accept() override;  // OK
    void reject() override;  // Cancel, Escape, the close box

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyLayout();

    TfCzytajDate& model_;
    QWidget* panel1_;
    QLabel* label1_;
    TDateEdit* edit_;
    TkvBitBtnWidget* ok_;
    TkvBitBtnWidget* cancel_;
};

class TCzytajDateQtPresenter : public ICzytajDatePresenter {
public:
    void ShowModal(TfCzytajDate& dialog) override;
};

// Installs the Qt presenter of the date form (after the QApplication exists).
void InstallQtCzytajDate();

}  // namespace kv
