/*
 * Keeps no state of its own besides the model. Pull copies the shown text into model_.Text before
 * a model call, and Refresh writes the model's text back afterwards; getters that may normalise or
 * clear the text refresh too.
 */
#include "ui/edits/qt/CzasEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace kv {

TCzasEdit::TCzasEdit(QWidget* parent) : TkvEdit(parent) {}

void TCzasEdit::Refresh() {
    const QString wanted = QString::fromStdString(model_.Text);
    // The text is written only when it differs, because QLineEdit::setText moves the caret to the
    // end.
    if (text() != wanted) setText(wanted);
}

std::string TCzasEdit::ValueText() {
    Pull();
    return model_.ValueText();
}

void TCzasEdit::SetValueText(std::string_view value) {
    model_.SetValueText(value);
    Refresh();
}

platform::Currency TCzasEdit::Numeric() {
    Pull();
    const platform::Currency value = model_.Numeric();
    Refresh();  // an unreadable text is cleared
    return value;
}

void TCzasEdit::SetNumeric(platform::Currency value) {
    model_.SetNumeric(value);
    Refresh();
}

platform::TDateTime TCzasEdit::DateTime() {
    Pull();
    const platform::TDateTime value = model_.DateTime();
    Refresh();
    return value;
}

void TCzasEdit::SetDateTime(platform::TDateTime value) {
    model_.SetDateTime(value);
    Refresh();
}

void TCzasEdit::keyPressEvent(QKeyEvent* event) {
    const bool pad = (event->modifiers() & Qt::KeypadModifier) != 0;
    // A keypad + or - is always consumed, even when the edit is disabled or read-only, so it never
    // types a character.
    if (pad && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        if (isEnabled() && !isReadOnly()) {
            const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
            // Only a bare keypad key or one with Ctrl alone steps the value; other modifiers just
            // move the caret.
            if (others == Qt::NoModifier || others == Qt::ControlModifier) {
                Pull();
                model_.Step(event->key() == Qt::Key_Plus ? TCzasKey::PadPlus : TCzasKey::PadMinus,
                            others == Qt::ControlModifier);
                Refresh();
            }
            setCursorPosition(0);
        }
        return;
    }
    const QString typed = event->text();
    const bool shortcut = (event->modifiers() & Qt::ControlModifier) != 0;
    // Only printable characters without Ctrl are checked by the model; a single rejected character
    // swallows the whole event. Control keys and shortcuts go straight to the base edit.
    if (!typed.isEmpty() && !shortcut && typed.at(0).unicode() >= 32) {
        Pull();
        for (const char32_t ch : typed.toUcs4())
            if (!model_.Accepts(ch)) return;  // swallowed
    }
    TkvEdit::keyPressEvent(event);
}

void TCzasEdit::focusOutEvent(QFocusEvent* event) {
    TkvEdit::focusOutEvent(event);
    // Losing the focus to another window or a pop-up is not a leave: no normalising and no Exited
    // signal.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    Pull();
    model_.Leave();
    Refresh();
    emit Exited();
}

}  // namespace kv
