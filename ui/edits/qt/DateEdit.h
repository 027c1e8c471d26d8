#pragma once
// TDateEdit: the suite's date field as a Qt widget over TDateEditModel (ui/edits/DateEditModel.h),
// with a small button at its right end that opens the calendar (TfrmCalPop). Typed characters,
// paste, backspace and delete go to the model's own mask; the numeric-pad + and - step the date
// (a day, with Ctrl a month, with Ctrl+Shift 12 months) and put the caret at the start; F6 and
// Alt+Down open the calendar. A refused leave flashes the text red for 300 ms (a timer), selects
// the faulty part and takes the focus back. No exception leaves an event handler.
//
// TDateButton: the button, the suite's speed button with the picture "DATEBUTTON_PNG" tinted
// with the theme's image colour on the theme's button colour, and the arrow cursor over it (not
// the edit's text cursor).

#include <QTimer>

#include "ui/controls/qt/kvButtonWidgets.h"
#include "ui/controls/qt/kvEdit.h"
#include "ui/edits/CalendarModel.h"
#include "ui/edits/DateEditModel.h"

namespace kv {

class TDateButton : public TkvSpeedButtonWidget {
    Q_OBJECT
public:
    explicit TDateButton(QWidget* parent = nullptr);
    // The theme's colours again, after a change of the theme.
    void RefreshLook();
    // The picture shown at `pixels` pixels.
    void SetPictureSize(int pixels);
};

class TDateEdit : public TkvEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr,
                       const platform::FormatSettings& settings = platform::DefaultFormatSettings());

    // The rules and the properties (CalendarFontSize, MinDate, MaxDate, CheckMinDate,
    // CheckMaxDate, UzyjWlasnychKolorow, DefaultDate). After changing them call Refresh().
    TDateEditModel& Model() { return model_; }
    const TDateEditModel& Model() const { return model_; }
    void Refresh();

    platform::TDateTime Date();
    void SetDate(platform::TDateTime value);
    void SetDateFromPopup(platform::TDateTime value) { SetDate(value); }
    // Text write: an empty text while not focused also drops the mask.
    void SetText(const std::string& text);
    void SetMinDate(platform::TDateTime value);
    void SetMaxDate(platform::TDateTime value);
    // Also enables or disables the button.
    void SetEnabled(bool enabled);
    void SetReadOnly(bool readOnly);

    // Today for the calendar; the system date unless replaced.
    TTodayClock Today;

    // The calendar: nothing when read-only; the default date, the bounds, then the modal pop-up.
    void OpenCalendar();

    // The leaving checks now, with the focus staying (a dialog's OK by click or Enter): None when
    // passed; otherwise why it was refused, after the flash and the selection, with the focus kept.
    TDateFault CheckLeave();

    TDateButton* DateButton() const { return FDateBtn; }
    // True while the red flash of a refused value is on.
    bool Flashing() const { return flash_.isActive(); }

signals:
    // Leaving passed its checks.
    void Exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void PullSelection();
    void PushState();
    void LayoutButton();
    void Flash();
    void ApplyOwnColour();
    void Leave();

    TDateEditModel model_;
    TDateButton* FDateBtn = nullptr;
    QTimer flash_;
    QPalette normalPalette_;
    bool inCalendar_ = false;
};

}  // namespace kv
