#pragma once
// TfKomunikat shown as a Qt window: a suite window (counted among the open modal windows,
// closed with OK by message 1690), always on top, without a close box, centred on the screen.
// Every user action goes to the box's handlers; the window closes only when the box allows it.
// The class-wide suppression of windows does not apply: the box has its own prepared answers.

#include <vector>

#include <QEvent>
#include <QTimer>

#include "ui/controls/qt/kvCheckBoxWidget.h"
#include "ui/forms/qt/XPForm.h"
#include "ui/messages/Komunikat.h"

class QTextEdit;

namespace kv {

class IKomLook;
class TBitBtnKom;
class TLabelLink;

class TKomDialog : public TXPForm {
    Q_OBJECT
public:
    TKomDialog(TfKomunikat& box, const IKomLook& look, QWidget* parent = nullptr);

    // The private "close with OK" message, once posted to a box.
    static QEvent::Type Komunikat1690Type() { return Message1690Type(); }

    // Shows the box modally until the box allows closing; the base posts message 1690 first
    // when new modal windows are to be closed at once.
    int ShowModal() override;

    // The controls, for the window's users and tests.
    TBitBtnKom* Przycisk(TKomButtonType type) const;
    const std::vector<TBitBtnKom*>& Przyciski() const { return buttons_; }
    QTextEdit* Tekst() const { return text_; }
    TkvCheckBoxWidget* CheckBox() const { return checkBox_; }
    const std::vector<TLabelLink*>& Linki() const { return links_; }

public slots:
    void reject() override;  // Escape and the like never close the box

protected:
    bool ClassSuppressionApplies() const override { return false; }
    void Message1690() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Band(const TKomRect& rect);
    void BuildHeaderAndMessage(const IKomLook& look);
    void BuildLinks();
    void BuildCheckBox();
    void BuildButtons(const IKomLook& look);
    void OnClick(TBitBtnKom* button);
    void OnTimer();
    void CloseIfAllowed();
    void End();  // the box allowed closing: leave the modal loop for good

    TfKomunikat& box_;
    QTextEdit* text_ = nullptr;
    TkvCheckBoxWidget* checkBox_ = nullptr;
    TBitBtnKom* defaultButton_ = nullptr;
    std::vector<TBitBtnKom*> buttons_;
    std::vector<TLabelLink*> links_;
    QTimer timer_;
    bool ended_ = false;
};

}  // namespace kv
