#pragma once
// Date texts of the date edit, read and written by the short date format's field order (the
// platform's general reader guesses the order by the text's shape; these never guess): the
// format "dd-mm-yyyy" reads "05-03-2024" as 5 March, "yyyy-mm-dd" reads "2024-03-05" so too.
// Only whole days; years 1..9999.

#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/Locale.h"

namespace kv {

// The three digit groups of the text (anything but digits separates them) taken as day, month
// and year in the format's order; a blank of the mask ("_") left in the text is no date. A year of one or two digits is 2000-2049 below 50, else
// 1950-1999. False for another number of groups or a date that does not exist.
bool TryDateFromText(std::string_view text, const platform::FormatSettings& settings, platform::TDateTime& out);

// The date in the short date format; empty for a value outside years 1..9999.
std::string DateToText(platform::TDateTime date, const platform::FormatSettings& settings);

// The first and last day the edit and the calendar can show.
platform::TDateTime FirstDate();
platform::TDateTime LastDate();

}  // namespace kv
