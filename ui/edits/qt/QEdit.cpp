/*
 * Connects a Qt line edit to TQEditModel. Before each model action PullState copies the shown text
 * and selection into the model, and afterwards PushState writes the model's text and selection
 * back. Printable characters, Backspace and paste go through the model, while other keys keep the
 * line edit's own handling. Focus in calls the model's Enter and focus out its Leave; a refused
 * leave takes the focus back and performs the model's reply. Positions are converted between the
 * model's characters and Qt's UTF-16 units.
 */
#include "ui/edits/qt/QEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include "ui/forms/HotKeys.h"
#include "ui/messages/Komunikaty.h"

namespace kv {
namespace {

// Positions: the model counts characters, Qt counts UTF-16 units.
int ToUnits(const QString& text, int chars) {
    int units = 0;
    // Walks the text one character at a time, adding two units for a high surrogate. For an emoji
    // followed by "a", 2 characters give 3 units. The loop stops at the end of the text, so a
    // count that is too large gives the text's length.
    for (int c = 0; c < chars && units < text.size(); ++c) units += text.at(units).isHighSurrogate() ? 2 : 1;
    return units;
}
// Counts the code points in the first `units` units, the reverse of ToUnits.
int ToChars(const QString& text, int units) { return static_cast<int>(text.left(units).toUcs4().size()); }

// Turns Qt's modifiers into the ss flag set that the model's KeyChar takes.
unsigned ShiftOf(Qt::KeyboardModifiers modifiers) {
    unsigned shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    return shift;
}

}  // namespace

TQEdit::TQEdit(QWidget* parent, const platform::FormatSettings& settings) : TkvEdit(parent), model_(settings) {
    flash_.setSingleShot(true);
    flash_.setInterval(300);
    connect(&flash_, &QTimer::timeout, this, [this] { EndFlash(); });
    // While loading_ is set, text changes, including those made by PushState while the window is
    // being built, emit no Changed.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!loading_) emit Changed();
    });
    Refresh();
}

void TQEdit::Refresh() {
    setAlignment((model_.RightAligned() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    PushState();
    update();
}

void TQEdit::Settypdanych(TtypDanych kind) {
    model_.Settypdanych(kind);
    Refresh();
}

void TQEdit::SetPrecision(int value) {
    model_.SetPrecision(value);
    Refresh();
}

void TQEdit::ustawTyp(platform::TFieldType type) {
    const TEditReply reply = model_.ustawTyp(type);
    Refresh();
    // The reply is performed only after Refresh has shown the state for the new type.
    Perform(reply);
}

void TQEdit::SetValue(const Variant& value) {
    model_.SetValue(value);
    Refresh();
}

void TQEdit::PullState() {
    const QString shown = text();
    model_.SetText(shown.toStdString());
    if (hasSelectedText()) {
        const int start = selectionStart();
        // Both ends are converted separately, because a selection holding surrogate pairs is
        // longer in units than in characters.
        model_.SetSelection(ToChars(shown, start), ToChars(shown, start + static_cast<int>(selectedText().size())) -
                                                       ToChars(shown, start));
    } else {
        model_.SetSelection(ToChars(shown, cursorPosition()), 0);
    }
}

void TQEdit::PushState() {
    const QString wanted = QString::fromStdString(model_.Text());
    // The text is written only when it differs; the selection or caret is set either way.
    if (text() != wanted) setText(wanted);
    if (model_.SelLength() > 0)
        setSelection(ToUnits(wanted, model_.SelStart()),
                     ToUnits(wanted, model_.SelStart() + model_.SelLength()) - ToUnits(wanted, model_.SelStart()));
    else
        setCursorPosition(ToUnits(wanted, model_.Caret()));
}

void TQEdit::TypeUnits(const QString& typed, unsigned shift) {
    PullState();
    // Each UTF-16 unit goes to the model as its own character, so a surrogate pair arrives as two
    // KeyChar calls.
    for (const QChar unit : typed) model_.KeyChar(unit.unicode(), shift);
    PushState();
}

void TQEdit::keyPressEvent(QKeyEvent* event) {
    const unsigned shift = ShiftOf(event->modifiers());
    if (event->matches(QKeySequence::Paste)) {
        PullState();
        // When Paste returns false the line edit pastes by itself. The state is then pulled again
        // so the model sees the pasted text before it gets character 22.
        if (!model_.Paste(QApplication::clipboard()->text().toStdString())) {
            TkvEdit::keyPressEvent(event);  // the ordinary paste, then the character 22
            PullState();
            model_.KeyChar(22, shift);
        }
        PushState();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        // Backspace is routed to the model as character 8. Its own event text is below 32, so
        // without this it would fall through to the line edit.
        TypeUnits(QString(QChar(8)), shift);
        return;
    }
    const QString typed = event->text();
    // Ctrl without Alt counts as a shortcut. Ctrl with Alt is treated as typing, since AltGr
    // reports both modifiers.
    const bool shortcut = (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier);
    // Only printable text reaches the model. Codes below 32 and 127 go to the line edit.
    if (!typed.isEmpty() && !shortcut && typed.at(0).unicode() >= 32 && typed.at(0).unicode() != 127) {
        TypeUnits(typed, shift);
        return;
    }
    TkvEdit::keyPressEvent(event);  // caret moves, delete, copy, cut, select all
}

void TQEdit::focusInEvent(QFocusEvent* event) {
    TkvEdit::focusInEvent(event);
    // Getting the active window back while the model already counts itself focused is not a new
    // entering, so Enter is skipped.
    if (event->reason() == Qt::ActiveWindowFocusReason && model_.Focused()) return;
    PullState();
    model_.Enter();
    PushState();
    update();
}

void TQEdit::focusOutEvent(QFocusEvent* event) {
    TkvEdit::focusOutEvent(event);
    // A window or pop-up coming up over the edit is no leaving.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    // The leave checks run only while the model counts itself focused, so each entering is checked
    // at most once.
    if (!model_.Focused()) return;
    PullState();
    const auto leave = model_.Leave();
    PushState();
    update();
    if (leave.Exited) {
        emit Exited();
        return;
    }
    // The focus comes back once the focus change is over; then the flash or the message.
    QTimer::singleShot(0, this, [this, reply = leave.Reply] {
        setFocus(Qt::OtherFocusReason);
        Perform(reply);
    });
}

bool TQEdit::CheckLeave() {
    PullState();
    const auto leave = model_.Leave();
    PushState();
    if (leave.Exited) {
        emit Exited();
        update();
        return true;
    }
    // Unlike focusOutEvent, no focus change is under way here, so the focus and the reply are
    // applied at once.
    setFocus(Qt::OtherFocusReason);
    Perform(leave.Reply);
    return false;
}

void TQEdit::Perform(const TEditReply& reply) {
    if (reply.FlashRed) {
        // The normal palette is saved only when no flash is running; a refusal during a flash
        // would otherwise save the red palette. start() restarts the timer, so the red lasts 300
        // ms from the latest refusal.
        if (!flash_.isActive()) normalPalette_ = palette();
        QPalette red = normalPalette_;
        red.setColor(QPalette::Base, Qt::red);
        setPalette(red);
        flash_.start();
    }
    if (reply.Beep) QApplication::beep();
    if (!reply.Information.empty()) KomInf(reply.Information, 100);
    if (!reply.Error.empty()) KomBlad(reply.Error, 100);
}

void TQEdit::EndFlash() {
    setPalette(normalPalette_);
    update();
}

void TQEdit::paintEvent(QPaintEvent* event) {
    // Numeric kinds paint their own face only while neither the model nor Qt has the focus; in
    // every other case the line edit paints.
    if (!model_.IsNumeric() || model_.Focused() || hasFocus()) {
        TkvEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    QString face = text();
    if (echoMode() == QLineEdit::Password || echoMode() == QLineEdit::PasswordEchoOnEdit) {
        const QChar mask(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, this));
        // The password modes show one mask character per code point, so a surrogate pair gives one
        // mask, not two.
        face = QString(static_cast<int>(face.toUcs4().size()), mask);
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const int margin = textMargins().left() + (FlatFrame() ? 2 : 1);
    // The text is right-aligned by hand. x is the width minus the text's advance, minus the left
    // margin plus 2 for a flat frame or 1 otherwise, minus 1. For width 100, advance 40, margin 0
    // and a flat frame, x = 100 - 40 - 2 - 1 = 57.
    const int x = width() - fontMetrics().horizontalAdvance(face) - margin - 1;
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, face);
    PaintFlatFrame(painter);
}

}  // namespace kv
