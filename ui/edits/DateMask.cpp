/*
 * Turns the short date format into a slot string, with a digit slot for each date letter and a
 * literal for anything else. Apply, Complete and the slot searches all walk this string, so every
 * masked text lines up with the format position by position.
 */
#include "ui/edits/DateMask.h"

#include <cctype>

namespace kv {
namespace {

bool IsDateLetter(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == 'R' || upper == 'Y' || upper == 'M' || upper == 'D';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TDateMask::TDateMask(const platform::FormatSettings& settings) : separator_(settings.DateSeparator) {
    for (const char c : settings.ShortDateFormat) {
        // A '/' in the format stands for the settings' date separator, so "dd/mm/yyyy" with
        // separator '-' lays out as "__-__-____".
        if (IsDateLetter(c)) slots_.push_back('\0');
        else slots_.push_back(c == '/' ? separator_ : c);
    }
}

std::string TDateMask::EditMask() const {
    std::string mask = "!";
    // Any literal equal to the separator is written back as '/', not only one that came from a '/'
    // in the format.
    for (const char c : slots_) mask.push_back(c == '\0' ? '0' : c == separator_ ? '/' : c);
    return mask + ";1;_";
}

std::string TDateMask::Blank() const { return Apply({}); }

std::string TDateMask::Apply(std::string_view text) const {
    std::string out(slots_.size(), kBlank);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] != '\0') out[i] = slots_[i];
        else if (i < text.size() && IsDigit(text[i])) out[i] = text[i];
    }
    return out;
}

bool TDateMask::Complete(std::string_view masked) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i] == '\0' && (i >= masked.size() || !IsDigit(masked[i]))) return false;
    return true;
}

int TDateMask::NextDigitSlot(int pos) const {
    for (int i = pos < 0 ? 0 : pos; i < Length(); ++i)
        if (IsDigitSlot(i)) return i;
    return -1;
}

int TDateMask::PreviousDigitSlot(int pos) const {
    // A pos past the end is clamped, so the search starts at the last slot; a pos of 0 or less
    // gives -1.
    for (int i = (pos > Length() ? Length() : pos) - 1; i >= 0; --i)
        if (IsDigitSlot(i)) return i;
    return -1;
}

bool TDateMask::IsEmptyText(std::string_view text, char dateSeparator) {
    for (const char c : text)
        if (c != kBlank && c != ' ' && c != dateSeparator) return false;
    return true;
}

}  // namespace kv
