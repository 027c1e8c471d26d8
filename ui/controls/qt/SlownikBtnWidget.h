#pragma once
// TSlownikBtn as a Qt widget: a small panel ("Arial" 9, 20 wide) holding its flat content
// button, with the pop-up menu of the model's commands (ui/controls/SlownikBtn.h). Edits hand it
// their key presses.

#include <memory>

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "ui/controls/SlownikBtn.h"

class QKeyEvent;

namespace kv {

class TkvSpeedButtonWidget;

class TSlownikBtnWidget : public QWidget {
    Q_OBJECT
public:
    explicit TSlownikBtnWidget(QWidget* parent = nullptr);
    ~TSlownikBtnWidget() override;
    TSlownikBtn& Model() const { return *model_; }
    TkvSpeedButtonWidget& Content() const { return *content_; }

    bool NoBorderContent() const { return noBorderContent_; }
    void SetNoBorderContent(bool value);
    // Copies the model's enabling and hint onto the content button (after changing the model).
    void Refresh();
    // A key press from an edit: whether a command ran.
    bool ProcessKeyDown(const QKeyEvent& event);
    // The menu of the present commands, as the content button opens it.
    [[nodiscard]] std::unique_ptr<QMenu> BuildMenu();
    QMenu* OpenMenu() const { return menu_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Layout();
    void ContentClicked();

    std::unique_ptr<TSlownikBtn> model_;
    TkvSpeedButtonWidget* content_;
    bool noBorderContent_ = false;
    QPointer<QMenu> menu_;
};

// A Qt key with its modifiers as the suite's key and shift state (F1..F12, Delete, letters).
[[nodiscard]] TShortCut ShortCutOf(const QKeyEvent& event);

}  // namespace kv
