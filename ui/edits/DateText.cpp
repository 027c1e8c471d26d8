/*
 * Reads and writes the edit's date texts by the field order of the short date format. FirstDate
 * and LastDate set the year range 1..9999 that DateToText enforces.
 */
#include "ui/edits/DateText.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "platform/dataset/TextFormat.h"
#include "ui/edits/DateMask.h"

namespace kv {
namespace {

// The order of the fields in the format: 'D', 'M' and 'Y' (R counts as Y), each once.
std::string FieldOrder(std::string_view format) {
    // Only the first letter of each field counts, so "dd-mm-yyyy" gives "DMY"; a format that lacks
    // a field gives fewer than three letters and fails the check below.
    std::string order;
    for (const char c : format) {
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper == 'R') upper = 'Y';
        if ((upper == 'D' || upper == 'M' || upper == 'Y') && order.find(upper) == std::string::npos)
            order.push_back(upper);
    }
    return order;
}

}  // namespace

platform::TDateTime FirstDate() { return platform::EncodeDate(1, 1, 1); }
platform::TDateTime LastDate() { return platform::EncodeDate(9999, 12, 31); }

bool TryDateFromText(std::string_view text, const platform::FormatSettings& settings, platform::TDateTime& out) {
    const std::string order = FieldOrder(settings.ShortDateFormat);
    if (order.size() != 3) return false;
    if (text.find(TDateMask::kBlank) != std::string_view::npos) return false;  // a digit not typed yet
    std::vector<std::string> groups;
    bool inGroup = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (!inGroup) groups.emplace_back();
            groups.back().push_back(c);
            inGroup = true;
        } else {
            inGroup = false;
        }
    }
    if (groups.size() != 3) return false;
    int day = 0, month = 0, year = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& digits = groups[i];
        // A group of more than four digits is no date, which also keeps std::stoi within int.
        if (digits.size() > 4) return false;
        const int value = std::stoi(digits);
        switch (order[i]) {
            case 'D': day = value; break;
            case 'M': month = value; break;
            // A one- or two-digit year pivots at 50, so "24" reads as 2024 and "87" as 1987. Three
            // or four digits are taken as written, so "024" is year 24.
            default: year = digits.size() <= 2 ? (value < 50 ? 2000 + value : 1900 + value) : value; break;
        }
    }
    return platform::TryEncodeDate(year, month, day, out);
}

std::string DateToText(platform::TDateTime date, const platform::FormatSettings& settings) {
    if (!std::isfinite(date)) return {};
    // The time of day is dropped before the range check and the formatting.
    const platform::TDateTime day = std::trunc(date);
    if (day < FirstDate() || day > LastDate()) return {};
    return platform::DateToStr(day, settings);
}

}  // namespace kv
