/*
 * Provides a date edit with a calendar button at its right. For each edit, PullSelection copies
 * the widget's text, caret, selection and read-only or enabled state into the model; the model
 * call changes them; PushState writes them back, so the model decides what reaches the screen.
 * Leaving either emits Exited or takes the focus back and flashes the text red. While the calendar
 * is open, inCalendar_ stops the focus loss from counting as a leave.
 */
#include "ui/edits/qt/DateEdit.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>

#include "ui/edits/qt/CalPop.h"
#include "ui/edits/qt/EventGuard.h"
#include "ui/look/Themes.h"
#include "ui/report/qt/RichEditQt.h"

namespace kv {

// ---- TDateButton ----

TDateButton::TDateButton(QWidget* parent) : TkvSpeedButtonWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    Model().RepoName = "DATEBUTTON_PNG";
    Model().RepoSize = 24;
    RefreshLook();
}

void TDateButton::RefreshLook() {
    TButtonLook& look = Model().Look;
    look = NewButtonLook();
    // The button image is tinted with the theme's default image colour in every state: normal, hot
    // and pushed.
    const platform::TColor ink = CurrentTheme().GetDefaultImageColor();
    look.ColorizeImage = true;
    look.ColorImage = ink;
    look.ColorHotImage = ink;
    look.ColorPushedImage = ink;
    look.IntersectMargin = 0;
    update();
}

void TDateButton::SetPictureSize(int pixels) {
    // LayoutButton passes height-8, which is zero or less on a very short edit, so the size is
    // kept at least 1.
    Model().RepoSize = std::max(pixels, 1);
    update();
}

// ---- TDateEdit ----

TDateEdit::TDateEdit(QWidget* parent, const platform::FormatSettings& settings) : TkvEdit(parent), model_(settings) {
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);  // its paste and undo would pass the mask by
    FDateBtn = new TDateButton(this);
    FDateBtn->show();
    FDateBtn->Model().OnClick = [this] { GuardEvent("Pole daty", [this] { OpenCalendar(); }); };
    flash_.setSingleShot(true);
    flash_.setInterval(300);
    // When the single-shot timer fires, 300 ms after Flash starts, the palette saved before the
    // flash is restored.
    connect(&flash_, &QTimer::timeout, this, [this] { setPalette(normalPalette_); });
    LayoutButton();
}

void TDateEdit::Refresh() {
    PushState();
    ApplyOwnColour();
}

void TDateEdit::PullSelection() {
    model_.ReadOnly = isReadOnly();
    model_.Enabled = isEnabled();
    const std::string shown = text().toStdString();
    if (shown != model_.Text()) model_.SetText(shown);
    // The selection length is the size of the selected QString, so it is counted in UTF-16 units.
    if (hasSelectedText()) model_.SetSelection(selectionStart(), static_cast<int>(selectedText().size()));
    else model_.SetSelection(cursorPosition(), 0);
}

void TDateEdit::PushState() {
    const QString wanted = QString::fromStdString(model_.Text());
    if (text() != wanted) setText(wanted);
    if (model_.SelLength() > 0) setSelection(model_.SelStart(), model_.SelLength());
    else setCursorPosition(model_.Caret());
}

platform::TDateTime TDateEdit::Date() {
    PullSelection();
    return model_.Date();
}

void TDateEdit::SetDate(platform::TDateTime value) {
    model_.SetDate(value);
    PushState();
}

void TDateEdit::SetText(const std::string& text) {
    model_.SetText(text);
    PushState();
}

void TDateEdit::SetMinDate(platform::TDateTime value) { model_.SetMinDate(value); }
void TDateEdit::SetMaxDate(platform::TDateTime value) { model_.SetMaxDate(value); }

void TDateEdit::SetEnabled(bool enabled) {
    setEnabled(enabled);
    FDateBtn->setEnabled(enabled);
    model_.Enabled = enabled;
}

void TDateEdit::SetReadOnly(bool readOnly) {
    setReadOnly(readOnly);
    model_.ReadOnly = readOnly;
    ApplyOwnColour();
}

void TDateEdit::changeEvent(QEvent* event) {
    TkvEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) FDateBtn->setEnabled(isEnabled());
}

void TDateEdit::resizeEvent(QResizeEvent* event) {
    TkvEdit::resizeEvent(event);
    LayoutButton();
}

void TDateEdit::LayoutButton() {
    const int top = FlatFrame() || !hasFrame() ? 1 : 0;
    const int h = height();
    // Example: an edit 24 pixels high with top 0 gets a button 22 wide and 20 high, ending 4
    // pixels from the right, with a 16-pixel picture; the 24-pixel right margin keeps the text out
    // from under the button.
    FDateBtn->setGeometry(width() - h - 2, top, h - 2, h + 2 * top - 4);
    FDateBtn->SetPictureSize(h - 8);
    setTextMargins(0, 0, h, 0);
}

void TDateEdit::ApplyOwnColour() {
    const auto own = model_.OwnColor();
    if (!own) return;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ToQColor(*own, Qt::white));
    setPalette(colours);
    // The saved palette is replaced only while no flash is running; otherwise the red palette
    // would be saved and then restored as the normal one.
    if (!flash_.isActive()) normalPalette_ = colours;
}

void TDateEdit::Flash() {
    // A flash that is already running leaves the saved palette alone, because palette() is red at
    // that moment.
    if (!flash_.isActive()) normalPalette_ = palette();
    QPalette red = normalPalette_;
    red.setColor(QPalette::Text, Qt::red);
    setPalette(red);
    // repaint rather than update, so the red shows at once, even if the event loop is busy.
    repaint();
    flash_.start();
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
    GuardEvent("Pole daty", [&] {
        const Qt::KeyboardModifiers mods = event->modifiers();
        const bool pad = (mods & Qt::KeypadModifier) != 0;
        if (pad && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus) && isEnabled() && !isReadOnly()) {
            // Without Ctrl the value steps by a day, with Ctrl by a month, and with Ctrl and Shift
            // by a year.
            const TDateStep step = (mods & Qt::ControlModifier) == 0 ? TDateStep::Day
                                   : (mods & Qt::ShiftModifier) != 0 ? TDateStep::Year
                                                                     : TDateStep::Month;
            PullSelection();
            model_.Step(event->key() == Qt::Key_Plus ? TDateKey::PadPlus : TDateKey::PadMinus, step);
            PushState();
            home(false);
            FDateBtn->update();
            return;
        }
        if (event->key() == Qt::Key_F6 || (event->key() == Qt::Key_Down && (mods & Qt::AltModifier) != 0)) {
            OpenCalendar();
            return;
        }
        // Undo and redo are swallowed, because the line edit's own history would restore text the
        // model never approved.
        if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) return;
        const bool editing = !isReadOnly() && isEnabled();
        if (event->matches(QKeySequence::Paste)) {
            if (!editing) return;
            PullSelection();
            model_.Paste(QApplication::clipboard()->text().toStdString());
            PushState();
            return;
        }
        if (event->matches(QKeySequence::Cut)) {
            // Cut copies before the editing check, so in a read-only or disabled edit it acts as a
            // plain copy.
            copy();
            if (!editing) return;
            PullSelection();
            model_.Delete();
            PushState();
            return;
        }
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
            if (!editing) return;
            PullSelection();
            if (event->key() == Qt::Key_Backspace) model_.Backspace();
            else model_.Delete();
            PushState();
            return;
        }
        const QString typed = event->text();
        const bool shortcut = (mods & (Qt::ControlModifier | Qt::AltModifier)) != 0;
        // Printable means a code of 32 or more other than 127, typed without Ctrl or Alt.
        if (!typed.isEmpty() && !shortcut && typed.at(0).unicode() >= 32 && typed.at(0).unicode() != 127) {
            if (!editing) return;
            PullSelection();
            for (const char32_t ch : typed.toUcs4())
                if (!model_.KeyChar(ch)) CharacterBeep();
            PushState();
            FDateBtn->update();
            return;
        }
        TkvEdit::keyPressEvent(event);  // caret moves, copy, select all
    });
}

// Input-method composition is ignored, so text reaches the model only through key presses.
void TDateEdit::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

void TDateEdit::focusInEvent(QFocusEvent* event) {
    TkvEdit::focusInEvent(event);
    GuardEvent("Pole daty", [&] {
        if (model_.Focused()) {  // back from the calendar or after a refused leave
            PushState();
            return;
        }
        PullSelection();
        model_.Enter();
        ApplyOwnColour();
        PushState();
    });
}

void TDateEdit::focusOutEvent(QFocusEvent* event) {
    TkvEdit::focusOutEvent(event);
    // A window or pop-up coming up over the edit is no leaving.
    if (inCalendar_ || event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    // A leave is checked only after the model has been entered, so a second focus loss does
    // nothing.
    if (!model_.Focused()) return;
    GuardEvent("Pole daty", [&] { Leave(); });
}

void TDateEdit::Leave() {
    PullSelection();
    const auto leave = model_.Leave();
    PushState();
    if (leave.Exited) {
        ApplyOwnColour();
        emit Exited();
        return;
    }
    // The focus comes back once the focus change is over; then the flash with the selection.
    QTimer::singleShot(0, this, [this] {
        // The timer runs after Qt has finished moving the focus, so setting the focus here is not
        // overridden straight away.
        setFocus(Qt::OtherFocusReason);
        PushState();
        Flash();
    });
}

TDateFault TDateEdit::CheckLeave() {
    TDateFault fault = TDateFault::None;
    GuardEvent("Pole daty", [&] {
        PullSelection();
        // The check can run without the edit ever having had the focus; entering first gives the
        // model the state its leave check expects.
        if (!model_.Focused()) model_.Enter();
        const auto leave = model_.Leave();
        PushState();
        fault = leave.Fault;
        if (leave.Exited) {
            emit Exited();
            return;
        }
        setFocus(Qt::OtherFocusReason);
        PushState();
        Flash();
    });
    return fault;
}

void TDateEdit::OpenCalendar() {
    if (isReadOnly() || !isEnabled()) return;
    PullSelection();
    // The model can refuse to open the calendar, and then nothing changes.
    if (!model_.PrepareCalendar()) return;
    setFocus(Qt::OtherFocusReason);
    PushState();
    inCalendar_ = true;
    struct Back {
        bool& flag;
        // The flag is cleared in a destructor, so it is reset even if Run throws.
        ~Back() { flag = false; }
    } back{inCalendar_};
    {
        // The inner block destroys the calendar before the edit takes the focus back.
        const auto calendar = TfrmCalPop::CreateSize(*this, model_.CalendarFontSize);
        calendar->Run();
    }
    window()->activateWindow();  // the edit's window is active again with the focus in the edit
    setFocus(Qt::OtherFocusReason);
    PushState();
    FDateBtn->update();
}

}  // namespace kv
