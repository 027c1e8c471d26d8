#pragma once
// The two controls of the message box: the bitmap button TBitBtnKom and the link
// label TLabelLink.

#include <functional>
#include <string>
#include <string_view>

#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "ui/messages/KomTypes.h"

namespace kv {

class TBitBtnKom : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtnKom(QWidget* parent = nullptr);

    // Sets the kind and, with it, the kind's glyph from the installed look.
    void SetKind(TBitBtnKind kind);
    TBitBtnKind Kind() const { return kind_; }
    // A glyph of the button's own instead of the kind's ("NBARCHIW").
    void SetOwnGlyph(std::string_view resource);

    int Tag = 0;

private:
    TBitBtnKind kind_ = bkCustom;
};

// A label that opens fLink through the desktop when clicked. Only web and e-mail
// links are opened (e-mail without its query part); anything else is ignored like a
// target that cannot be opened.
class TLabelLink : public QLabel {
    Q_OBJECT
public:
    explicit TLabelLink(QWidget* parent = nullptr);
    std::string fLink;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Opens a permitted link with the installed opener; false when the link was refused.
bool KomOtworzLink(const std::string& link);
// Replaces QDesktopServices::openUrl (tests see what would be opened); empty restores it.
void SetKomLinkOpener(std::function<void(const QUrl&)> opener);

}  // namespace kv
