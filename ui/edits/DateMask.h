#pragma once
// TDateMask: the edit mask of a date field, built from the short date format of the settings:
// every letter of the year, month and day (R, Y, M, D in either case) becomes a required digit,
// every other character a literal kept in the text; blanks show as "_". The edit's text under
// the mask always has the mask's length. Texts here are ASCII (digits, blanks, separators), so
// positions are characters.

#include <string>
#include <string_view>

#include "platform/core/Locale.h"

namespace kv {

class TDateMask {
public:
    static constexpr char kBlank = '_';

    explicit TDateMask(const platform::FormatSettings& settings);

    // The mask in the platform's notation: "!" + the format with digits as "0" and the date
    // separator as "/", then ";1;_" (dd-mm-yyyy gives !00/00/0000;1;_).
    std::string EditMask() const;

    int Length() const { return static_cast<int>(slots_.size()); }
    bool IsDigitSlot(int pos) const { return pos >= 0 && pos < Length() && slots_[pos] == '\0'; }
    // The mask with every digit blank: "__-__-____".
    std::string Blank() const;
    // A text laid into the mask position by position: digits stay in digit slots, anything else
    // there becomes a blank; literal slots show their literal.
    std::string Apply(std::string_view text) const;
    // Every digit slot holds a digit.
    bool Complete(std::string_view masked) const;
    // The first digit slot at or after pos; -1 when none.
    int NextDigitSlot(int pos) const;
    // The last digit slot before pos; -1 when none.
    int PreviousDigitSlot(int pos) const;

    // Empty: nothing left after removing blanks, spaces and date separators.
    static bool IsEmptyText(std::string_view text, char dateSeparator);

private:
    std::string slots_;  // '\0' for a digit, otherwise the literal shown
    char separator_;
};

}  // namespace kv
