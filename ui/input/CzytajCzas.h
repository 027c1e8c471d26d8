#pragma once
// The input dialog's two time forms: kvCzytajCzas asks for a time of day with the platform's time
// picker ("HH:mm"), kvCzytajCzas1 for a number of hours with the suite's time edit (TCzasEdit
// counting hours). In both the entry field is hidden and the time control, 113 wide, stands at
// top 10 right of the prompt with the focus. MinDate and MaxDate are accepted and not used.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace kv {

// Wartosc's time of day is the picker's initial time; Wartosc receives the picker's time of day
// (whole days dropped) after OK and after Cancel. True when the operator confirmed.
bool kvCzytajCzas(const std::string& Nazwa, platform::TDateTime& Wartosc, platform::TDateTime MinDate,
                  platform::TDateTime MaxDate);
// Wartosc is shown as hours and minutes (1.5 days as 36:00) and receives the edit's value, also
// after Cancel. True when the operator confirmed.
bool kvCzytajCzas1(const std::string& Nazwa, platform::TDateTime& Wartosc, platform::TDateTime MinDate,
                   platform::TDateTime MaxDate);

// The picker's text of a time of day, "HH:mm".
std::string CzasPickerText(platform::TDateTime time);
// A time of day typed as the picker shows it: hours 0..23 (one or two digits), ":", two digits of
// minutes 0..59; none for anything else.
std::optional<platform::TDateTime> CzasPickerValue(std::string_view text);

}  // namespace kv
