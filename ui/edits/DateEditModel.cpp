/*
 * Keeps the date edit's masked text with its caret and selection. Digits fill the mask's digit
 * slots one by one, while the separators stay in place. Enter switches the text to the full mask,
 * and Leave checks it for completeness, a real date and the bounds before letting focus go. Step,
 * PrepareCalendar and SetDate clamp every date they write to the optional minimum and maximum.
 */
#include "ui/edits/DateEditModel.h"

#include <cmath>

#include "platform/core/TextCase.h"
#include "ui/edits/DateText.h"

namespace kv {
namespace {

constexpr platform::TDateTime kEmptyDate = 186471;  // 15 July 2410: "no date" in stored data

// The date moved by whole months, the day kept where the month has it and otherwise the
// month's last day; none outside years 1..9999.
std::optional<platform::TDateTime> AddMonths(platform::TDateTime date, int months) {
    int year = 0, month = 0, day = 0;
    platform::DecodeDate(date, year, month, day);
    const int index = year * 12 + (month - 1) + months;
    const int newYear = index / 12;
    const int newMonth = index % 12 + 1;
    // Month indices count from year 0, so a negative index or a year outside 1..9999 gives no
    // date.
    if (index < 0 || newYear < 1 || newYear > 9999) return std::nullopt;
    const int last = platform::DaysInAMonth(newYear, newMonth);
    // 31 January plus one month is the last day of February.
    return platform::EncodeDate(newYear, newMonth, day < last ? day : last);
}

}  // namespace

TDateEditModel::TDateEditModel(platform::FormatSettings settings)
    : settings_(std::move(settings)), mask_(settings_) {}

void TDateEditModel::SetText(std::string_view text) {
    // Only an unfocused edit can show the empty text; a focused one always shows the mask.
    if (text.empty() && !focused_) text_.clear();
    else text_ = mask_.Apply(text);
    caret_ = 0;
    selStart_ = 0;
    selLength_ = 0;
}

void TDateEditModel::SetSelection(int start, int length) {
    const int size = static_cast<int>(text_.size());
    start = start < 0 ? 0 : start > size ? size : start;
    // With 10 characters, start 8 and length 5 become length 2, and the caret goes to 10.
    length = length < 0 ? 0 : start + length > size ? size - start : length;
    selStart_ = start;
    selLength_ = length;
    caret_ = start + length;
}

void TDateEditModel::SetMinDate(platform::TDateTime value) {
    minDate_ = value;
    // A bound of 0 switches its check off.
    CheckMinDate = value != 0;
}

void TDateEditModel::SetMaxDate(platform::TDateTime value) {
    maxDate_ = value;
    CheckMaxDate = value != 0;
}

platform::TDateTime TDateEditModel::Date() const {
    if (IsEmpty()) return 0;
    platform::TDateTime date = 0;
    // Text that does not read as a date gives 0, the same as an empty edit.
    return TryDateFromText(text_, settings_, date) ? date : 0;
}

void TDateEditModel::SetDate(platform::TDateTime value) {
    // Only one bound is applied; a value below the minimum is never also compared with the
    // maximum.
    if (CheckMinDate && value < minDate_) value = minDate_;
    else if (CheckMaxDate && value > maxDate_) value = maxDate_;
    const platform::TDateTime day = std::isfinite(value) ? std::trunc(value) : 0;
    // A NaN date, 0 and the stored "no date" value all give the empty text.
    if (day == 0 || day == kEmptyDate) SetText({});
    else SetText(DateToText(day, settings_));
}

void TDateEditModel::Blank(int from, int to) {
    for (int i = from; i < to && i < static_cast<int>(text_.size()); ++i)
        if (mask_.IsDigitSlot(i)) text_[i] = TDateMask::kBlank;
}

bool TDateEditModel::KeyChar(char32_t ch) {
    if (ReadOnly || !Enabled) return false;
    // The first key, even one that is not a digit, turns the text into the blank mask.
    if (!MaskActive()) text_ = mask_.Blank();
    if (ch < U'0' || ch > U'9') return false;
    // A selection is blanked first, and typing goes on from its start.
    if (selLength_ > 0) {
        Blank(selStart_, selStart_ + selLength_);
        caret_ = selStart_;
        selLength_ = 0;
    }
    const int slot = mask_.NextDigitSlot(caret_);
    // False when no digit slot is left after the caret.
    if (slot < 0) return false;
    text_[slot] = static_cast<char>(ch);
    caret_ = slot + 1;
    while (caret_ < mask_.Length() && !mask_.IsDigitSlot(caret_)) ++caret_;  // over the separator
    selStart_ = caret_;
    return true;
}

void TDateEditModel::Backspace() {
    if (ReadOnly || !Enabled || text_.empty()) return;
    if (selLength_ > 0) {
        Blank(selStart_, selStart_ + selLength_);
        caret_ = selStart_;
    } else {
        const int slot = mask_.PreviousDigitSlot(caret_);
        if (slot < 0) return;
        text_[slot] = TDateMask::kBlank;
        caret_ = slot;
    }
    selStart_ = caret_;
    selLength_ = 0;
}

void TDateEditModel::Delete() {
    if (ReadOnly || !Enabled || text_.empty()) return;
    if (selLength_ > 0) Blank(selStart_, selStart_ + selLength_);
    else Blank(caret_, caret_ + 1);
    // selLength_ is still the old length here, so a selection leaves the caret at its start and a
    // single delete leaves it where it was.
    caret_ = selStart_ = selLength_ > 0 ? selStart_ : caret_;
    selLength_ = 0;
}

void TDateEditModel::Paste(std::string_view clipboard) {
    for (const char c : clipboard)
        if (c >= '0' && c <= '9' && !KeyChar(static_cast<char32_t>(c))) break;
}

void TDateEditModel::Enter() {
    const std::string kept = text_;
    focused_ = true;
    // The text is copied first because IsEmptyText needs the old text while text_ is being
    // replaced.
    text_ = TDateMask::IsEmptyText(kept, settings_.DateSeparator) ? mask_.Blank() : mask_.Apply(kept);
    SetSelection(0, static_cast<int>(text_.size()));
}

void TDateEditModel::SelectFaultyPart() {
    struct Part {
        const char* name;
        int low, high;
    };
    // Each part is checked on the two characters at its place in the format. DD accepts no value:
    // it is reached only when the year and month pass, so the day is then the faulty part.
    static constexpr Part kParts[] = {{"YYYY", 1, 9999}, {"YY", 1, 99}, {"MM", 1, 12}, {"DD", 1, 0}};
    const std::string format = platform::AnsiUpperCase(settings_.ShortDateFormat);
    for (const Part& part : kParts) {
        const auto at = format.find(part.name);
        if (at == std::string::npos) continue;
        bool passes = at + 2 <= text_.size();
        int value = 0;
        for (std::size_t i = at; passes && i < at + 2; ++i) {
            passes = text_[i] >= '0' && text_[i] <= '9';
            value = value * 10 + (text_[i] - '0');
        }
        if (!passes || value < part.low || value > part.high) {
            SetSelection(static_cast<int>(at), static_cast<int>(std::string_view(part.name).size()));
            return;
        }
    }
    SetSelection(0, static_cast<int>(text_.size()));
}

TDateEditModel::TLeave TDateEditModel::Leave() {
    TLeave leave;
    if (!IsEmpty()) {
        platform::TDateTime date = 0;
        try {
            // An incomplete mask selects the whole text and keeps the focus.
            if (!mask_.Complete(text_)) {
                leave.Fault = TDateFault::IncompleteMask;
                SetSelection(0, static_cast<int>(text_.size()));
                return leave;
            }
            if (!TryDateFromText(text_, settings_, date)) {
                leave.Fault = TDateFault::NotADate;
                SelectFaultyPart();
                return leave;
            }
            if ((CheckMinDate && date < minDate_) || (CheckMaxDate && date > maxDate_)) throw EOutOfRangeError();
        } catch (const EOutOfRangeError&) {
            leave.Fault = TDateFault::OutOfRange;
            // The date is clamped onto the violated bound and shown, but focus stays, so the
            // operator sees the change.
            SetDate(date);  // the violated bound
            return leave;
        }
        // A valid date is written back in the format's own form.
        SetDate(date);
    }
    focused_ = false;
    // Once focus is off, SetText with the empty text clears the blank mask.
    if (IsEmpty()) SetText({});
    leave.Exited = true;
    return leave;
}

bool TDateEditModel::Step(TDateKey key, TDateStep step) {
    if (ReadOnly || !Enabled) return false;
    const platform::TDateTime now = Date();
    const int sign = key == TDateKey::PadPlus ? 1 : -1;
    std::optional<platform::TDateTime> next;
    if (step == TDateStep::Day) {
        const platform::TDateTime day = now + sign;
        // A day step past the calendar's ends leaves the date unchanged.
        if (day >= FirstDate() && day <= LastDate()) next = day;
    } else {
        // A month or year step goes through AddMonths. SetDate then clamps the result to the
        // bounds.
        next = AddMonths(now, sign * (step == TDateStep::Month ? 1 : 12));
    }
    if (next) SetDate(*next);
    SetSelection(0, 0);
    return true;
}

bool TDateEditModel::PrepareCalendar() {
    if (ReadOnly) return false;
    // An empty edit opens the calendar on DefaultDate when one is set.
    if (DefaultDate > 0 && Date() == 0) SetDate(DefaultDate);
    const platform::TDateTime date = Date();
    if (date != 0) {
        // The date is clamped into the bounds before the calendar opens on it.
        if (CheckMinDate && date < minDate_) SetDate(minDate_);
        else if (CheckMaxDate && date > maxDate_) SetDate(maxDate_);
    }
    return true;
}

std::optional<platform::TColor> TDateEditModel::OwnColor() const {
    // No colour means the edit keeps its normal colours.
    if (!UzyjWlasnychKolorow) return std::nullopt;
    if (focused_) return platform::clWindow;
    return ReadOnly ? platform::TColor(0xF3F3F3) : platform::clWhite;
}

}  // namespace kv
