#pragma once
// The controls of the message box on the suite's control set: the bitmap button TBitBtnKom (a
// bit button whose kind brings its glyph from the box's look) and the link label TLabelLink.

#include <functional>
#include <string>
#include <string_view>

#include <QPixmap>
#include <QUrl>

#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/controls/qt/kvPaintedControls.h"
#include "ui/messages/KomTypes.h"
#include "ui/report/TextFormat.h"

namespace kv {

class TBitBtnKom : public TkvBitBtnWidget {
    Q_OBJECT
public:
    explicit TBitBtnKom(QWidget* parent = nullptr);

    // The bit button's kind change and, with it, the kind's glyph from the installed look.
    void SetKind(TBitBtnKind kind);
    TBitBtnKind Kind() const { return Model().Kind; }
    // A glyph of the button's own instead of the kind's ("NBARCHIW").
    void SetOwnGlyph(std::string_view resource);
    // The caption's font, for the platform's paint and the shared painter alike.
    void SetCaptionFont(const TkvFontDef& font);

    int Tag = 0;

protected:
    QImage Picture() const override;
    // Enter on the focused button presses it, as the space bar does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetGlyph(const QPixmap& glyph);

    QPixmap glyph_;
};

// A label that opens fLink through the desktop when clicked. Only web and e-mail links are
// opened (e-mail without its query part); anything else is ignored like a target that cannot
// be opened.
class TLabelLink : public TkvLabelWidget {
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
