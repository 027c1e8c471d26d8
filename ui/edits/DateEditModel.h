#pragma once
// TDateEditModel: the rules of the suite's date edit (TDateEdit) without a window. It keeps the
// text, caret and selection as the widget shows them, types digits into its own date mask
// (ui/edits/DateMask.h), reads and writes Date within the optional bounds, checks the text on
// leaving (the faulty part selected, an out-of-range date corrected to its bound) and steps the
// date with the numeric pad. Dates convert by the format's field order (ui/edits/DateText.h).
//
// The widget (ui/edits/qt/DateEdit.h) forwards its events here and does what the reply asks.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "ui/edits/DateMask.h"

namespace kv {

// A typed date outside the bounds (raised and handled inside leaving; empty message).
class EOutOfRangeError : public platform::Exception {
public:
    EOutOfRangeError() : platform::Exception("") {}
};

// The numeric-pad keys the edit steps its date with.
enum class TDateKey { PadPlus, PadMinus };
// Their step: a day without modifiers, a month with Ctrl, 12 months with Ctrl+Shift.
enum class TDateStep { Day, Month, Year };

// Why leaving was refused.
enum class TDateFault { None, IncompleteMask, NotADate, OutOfRange };

class TDateEditModel {
public:
    explicit TDateEditModel(platform::FormatSettings settings = platform::DefaultFormatSettings());

    const platform::FormatSettings& Settings() const { return settings_; }
    const TDateMask& Mask() const { return mask_; }

    // ---- the edit's state, as the widget shows it ----
    const std::string& Text() const { return text_; }
    // Text write. An empty text while not focused also drops the mask (an empty field shows
    // nothing); while focused the mask stays and shows its blanks.
    void SetText(std::string_view text);
    int Caret() const { return caret_; }
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SetSelection(int start, int length);
    void SelectAll() { SetSelection(0, static_cast<int>(text_.size())); }
    bool Focused() const { return focused_; }
    // The mask is on while the field is focused or holds a text.
    bool MaskActive() const { return focused_ || !text_.empty(); }
    // Empty: no digit typed (blanks and separators only).
    bool IsEmpty() const { return TDateMask::IsEmptyText(text_, settings_.DateSeparator); }

    // ---- properties ----
    int CalendarFontSize = 6;
    platform::TDateTime MinDate() const { return minDate_; }
    void SetMinDate(platform::TDateTime value);  // also CheckMinDate = (value != 0)
    platform::TDateTime MaxDate() const { return maxDate_; }
    void SetMaxDate(platform::TDateTime value);  // also CheckMaxDate = (value != 0)
    bool CheckMinDate = false;
    bool CheckMaxDate = false;
    bool UzyjWlasnychKolorow = false;
    platform::TDateTime DefaultDate = 0;
    bool ReadOnly = false;
    bool Enabled = true;

    // 0 for an empty text or one that does not convert.
    platform::TDateTime Date() const;
    // Clamped to the checked bounds; 0 and 186471 (15 July 2410) empty the field.
    void SetDate(platform::TDateTime value);
    void SetDateFromPopup(platform::TDateTime value) { SetDate(value); }

    // ---- events ----
    // A typed character: a digit fills the next blank or digit from the caret on. False when
    // refused (anything else, or no room left): the widget beeps.
    bool KeyChar(char32_t ch);
    void Backspace();
    void Delete();
    // Clipboard text: its digits typed from the caret on.
    void Paste(std::string_view clipboard);

    // Focus gained: the mask is set and the text kept (the whole text selected).
    void Enter();
    struct TLeave {
        bool Exited = false;  // leaving passed: the exit notification runs
        TDateFault Fault = TDateFault::None;  // refused: red flash, focus back, selection below
    };
    [[nodiscard]] TLeave Leave();

    // A numeric-pad step; false when the edit is read-only or disabled (nothing happens). A step
    // past year 9999 or before year 1 changes nothing.
    bool Step(TDateKey key, TDateStep step);

    // Before the calendar opens (false when read-only): DefaultDate into an empty date, then the
    // date raised to MinDate or lowered to MaxDate.
    bool PrepareCalendar();

    // With UzyjWlasnychKolorow: the window colour while focused, else white ($F3F3F3 read-only).
    std::optional<platform::TColor> OwnColor() const;

private:
    void SelectFaultyPart();
    void Blank(int from, int to);

    platform::FormatSettings settings_;
    TDateMask mask_;
    std::string text_;
    int caret_ = 0;
    int selStart_ = 0;
    int selLength_ = 0;
    bool focused_ = false;
    platform::TDateTime minDate_ = 0;
    platform::TDateTime maxDate_ = 0;
};

}  // namespace kv
