#pragma once
// The database error window in Qt: TfIbErrorWnd's state shown on the suite's base window, the
// operator's actions handed to its handlers. A windowed program installs the presenter at
// start-up (after creating its QApplication).
//
// "Pomoc" does nothing: the suite has no help system here.

#include <QPixmap>

#include "db/IbErrorWnd.h"
#include "ui/forms/qt/XPForm.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace kv {

// The picture left of the explanation ("database_info_24"), until the image repository draws it.
class IIbErrorWndLook {
public:
    virtual ~IIbErrorWndLook() = default;
    [[nodiscard]] virtual QPixmap DatabaseInfo24() const = 0;
};

// A database drawn as a small cylinder with an "i".
class TIbErrorWndDefaultLook : public IIbErrorWndLook {
public:
    QPixmap DatabaseInfo24() const override;
};

class TIbErrorWndDialog : public TXPForm {
    Q_OBJECT
public:
    TIbErrorWndDialog(TfIbErrorWnd& window, const IIbErrorWndLook& look, QWidget* parent = nullptr);

    QLabel* L_except() const { return label_; }
    QLabel* Picture() const { return picture_; }
    QPlainTextEdit* M_details() const { return details_; }
    QStackedWidget* Notebook() const { return notebook_; }
    QPushButton* SB_details() const { return detailsButton_; }
    QPushButton* BBok() const { return ok_; }
    QPushButton* BBNie() const { return nie_; }
    QPushButton* BBpomoc() const { return pomoc_; }
    QAction* Szczegy1() const { return menuItem_; }

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Shows the window's state: texts, page, button and menu state, button layout.
    void Sync();

    TfIbErrorWnd& window_;
    QLabel* label_;
    QLabel* picture_;
    QPlainTextEdit* details_;
    QStackedWidget* notebook_;
    QPushButton* detailsButton_;
    QPushButton* ok_;
    QPushButton* nie_;
    QPushButton* pomoc_;
    QAction* menuItem_;
};

class TIbErrorWndQtPresenter : public IIbErrorWndPresenter {
public:
    explicit TIbErrorWndQtPresenter(std::shared_ptr<IIbErrorWndLook> look = std::make_shared<TIbErrorWndDefaultLook>());
    TIbErrorWndResult ShowModal(TfIbErrorWnd& window) override;

private:
    std::shared_ptr<IIbErrorWndLook> look_;
};

// Installs the Qt presenter for the database error window.
void InstallQtDbErrorWindow();

}  // namespace kv
