/*
 * Keeps the text, caret and selection of a single-line edit whose accepted characters, conversion
 * and leave checks depend on kind_. A typed key passes FilterChar and the optional OnFilter hook,
 * then Insert or Backspace, then tidying of the minus and the decimals. Enter re-formats the value
 * and strips thousand separators. Leave parses the number and checks the bounds, then either
 * refuses with a reply or re-formats the text and drops focus.
 */
#include "ui/edits/QEditModel.h"

#include <algorithm>
#include <optional>

#include "common/Global.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextCase.h"

namespace kv {
namespace {

constexpr std::u32string_view kPolishLetters = U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
constexpr char32_t kCopy = 3, kBackspace = 8, kEnter = 13, kPaste = 22, kCut = 24;

bool IsDigit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

// A currency amount made whole, halves to even, in 64 bits.
std::int64_t WholeHalfEven(platform::Currency amount) {
    const std::int64_t scale = platform::Currency::Scale;
    std::int64_t whole = amount.raw / scale;
    const std::int64_t rest = amount.raw % scale;  // same sign as raw
    const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
    const int sign = amount.raw < 0 ? -1 : 1;
    // A tie goes to the even neighbour, and the sign is added separately because % keeps the sign
    // of raw. With a Scale of 100, raw 250 gives 2, 350 gives 4, -350 gives -4 and 251 gives 3.
    if (twice > scale || (twice == scale && whole % 2 != 0)) whole += sign;
    return whole;
}

std::string Plain(std::int64_t n) { return platform::IntToStr(n); }

}  // namespace

TQEditModel::TQEditModel(platform::FormatSettings settings)
    : settings_(std::move(settings)),
      decimal_(platform::Utf8ToU32(settings_.DecimalSeparator)),
      thousand_(platform::Utf8ToU32(settings_.ThousandSeparator)),
      currency_(platform::Utf8ToU32(settings_.CurrencyString)) {}

std::string TQEditModel::Text() const { return platform::U32ToUtf8(text_); }

void TQEditModel::SetText(std::string_view text) {
    text_ = platform::Utf8ToU32(text);
    caret_ = selStart_ = selLength_ = 0;
}

// Both values are clamped into the text, so a start past the end selects nothing at the end; the
// caret sits at the selection's end.
void TQEditModel::SetSelection(int start, int length) {
    start = std::clamp(start, 0, Length());
    length = std::clamp(length, 0, Length() - start);
    selStart_ = start;
    selLength_ = length;
    caret_ = start + length;
}

bool TQEditModel::IsNumeric() const {
    return kind_ == TWORD || kind_ == TINTEGER || kind_ == TDOUBLE || kind_ == TINTEGER_Z_SEPARATOR;
}

// ---- properties ----

void TQEditModel::Settypdanych(TtypDanych kind) {
    if (kind == kind_) return;
    kind_ = kind;
    SetText("");
    min_ = max_ = 0;
    MinCheck = MaxCheck = false;
}

void TQEditModel::SetMin(std::int32_t value) {
    // A new minimum clears the text, and TWORD raises a negative minimum to 0; setting 0 leaves
    // MinCheck as it was.
    if (value == min_ || kind_ == TSTRING || kind_ == TBOOLEAN) return;
    SetText("");
    if (kind_ == TWORD && value < 0) value = 0;
    min_ = value;
    if (min_ != 0) MinCheck = true;
}

void TQEditModel::SetMax(std::int32_t value) {
    if (value == max_) return;
    if (kind_ == TSTRING || kind_ == TBOOLEAN) return;
    max_ = kind_ == TWORD ? std::min<std::int32_t>(value, 65535) : value;
    if (max_ != 0) MaxCheck = true;
}

void TQEditModel::SetPrecision(int value) {
    if (value > 4 || value < 0 || value == precision_) return;
    precision_ = value;
    // Only a precision of 0..4 is taken. The current text loses its surplus decimals and any
    // trailing separator, and if anything was cut the caret goes to 0.
    if (!text_.empty()) TrimDecimals(precision_, true, false);
}

TEditReply TQEditModel::ustawTyp(platform::TFieldType type) {
    // ftSmallint maps to TBOOLEAN, and float, currency and BCD map to TDOUBLE; any other type
    // keeps the kind and returns a message in Error.
    switch (type) {
        case platform::ftString: Settypdanych(TSTRING); return {};
        case platform::ftSmallint: Settypdanych(TBOOLEAN); return {};
        case platform::ftInteger: Settypdanych(TINTEGER); return {};
        case platform::ftFloat:
        case platform::ftCurrency:
        case platform::ftBCD: Settypdanych(TDOUBLE); return {};
        default: {
            TEditReply reply;
            reply.Error = "Zły typ danych dla komponentu QEdit.";
            return reply;
        }
    }
}

platform::TFieldType TQEditModel::podajTyp() const {
    switch (kind_) {
        case TINTEGER:
        case TINTEGER_Z_SEPARATOR: return platform::ftInteger;
        case TDOUBLE: return platform::ftCurrency;
        case TSTRING: return platform::ftString;
        case TBOOLEAN: return platform::ftBoolean;
        case TWORD: break;
    }
    return platform::ftUnknown;
}

void TQEditModel::NonZero(std::string_view text) {
    // An empty argument leaves a field whose value reads as zero alone; if that value fails to
    // convert, zero stays false and the argument is applied anyway. Otherwise the argument, with
    // thousand separators removed, becomes the value through SetValue.
    if (text.empty()) {
        bool zero = false;
        try {
            zero = Value().AsDouble() == 0.0;
        } catch (const platform::Exception&) {
        }
        if (zero) return;
    }
    std::string plain(text);
    if (!settings_.ThousandSeparator.empty()) ReplaceAll(settings_.ThousandSeparator, "", plain);
    SetValue(Variant(plain));
}

// ---- characters ----

bool TQEditModel::WholeTextSelected() const {
    return !text_.empty() && selStart_ == 0 && selLength_ == Length();
}

bool TQEditModel::FilterChar(char32_t& ch) const {
    // Each of these may appear once: a second one is refused unless the whole text is selected,
    // since typing then replaces the whole text.
    const auto duplicate = [this](char32_t c) {
        return (c == U'-' || c == U'.' || c == U',' || c == U'+') && !WholeTextSelected() &&
               text_.find(c) != std::u32string::npos;
    };
    switch (kind_) {
        case TWORD: return IsDigit(ch);
        case TDOUBLE:
            if (!IsDigit(ch) && ch != U'-' && ch != U',' && ch != U'.') return false;
            // Either point key becomes the decimal separator when that separator is ',' or '.',
            // and the duplicate check then runs on the mapped character.
            if (ch == U'.' && decimal_ == U",") ch = U',';
            else if (ch == U',' && decimal_ == U".") ch = U'.';
            return !duplicate(ch);
        case TSTRING:
            return (ch >= 32 && ch <= 126) || kPolishLetters.find(ch) != std::u32string_view::npos;
        case TBOOLEAN:
            // Accepted only into an empty text: 1, T and Y in either case become T; 0 and N in
            // either case become N.
            if (!text_.empty()) return false;
            if (std::u32string_view(U"1TYty").find(ch) != std::u32string_view::npos) ch = U'T';
            else if (std::u32string_view(U"0Nn").find(ch) != std::u32string_view::npos) ch = U'N';
            else return false;
            return true;
        case TINTEGER:
        case TINTEGER_Z_SEPARATOR:
            if (!IsDigit(ch) && ch != U'-') return false;
            return !duplicate(ch);
    }
    return false;
}

void TQEditModel::Insert(char32_t ch) {
    const int at = selLength_ > 0 ? selStart_ : caret_;
    text_.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(selLength_));
    text_.insert(text_.begin() + at, ch);
    SetSelection(at + 1, 0);
}

void TQEditModel::Backspace() {
    if (selLength_ > 0) {
        text_.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
        SetSelection(selStart_, 0);
    } else if (caret_ > 0) {
        text_.erase(static_cast<std::size_t>(caret_ - 1), 1);
        SetSelection(caret_ - 1, 0);
    }
}

void TQEditModel::KeyChar(std::uint16_t key, unsigned shift) {
    char32_t ch = key;
    const bool control = ch == kCopy || ch == kBackspace || ch == kEnter || ch == kPaste || ch == kCut;
    if (!control) {
        // A refused character becomes 0, yet OnFilter still gets it along with the shift state and
        // may set any code, whether accepted or not.
        if (!FilterChar(ch)) ch = 0;
        if (OnFilter) {
            auto code = static_cast<std::uint16_t>(ch);
            OnFilter(code, shift);
            ch = code;
        }
    }
    if (ch == kBackspace) Backspace();
    else if (ch >= 32 && !(ch >= 0xD800 && ch <= 0xDFFF)) Insert(ch);
    // For every kind except TSTRING, a minus is moved to the front; for TDOUBLE, digits beyond the
    // precision are dropped while the caret is kept.
    if (kind_ != TSTRING) NormaliseMinus();
    if (kind_ == TDOUBLE) TrimDecimals(precision_, false, true);
}

bool TQEditModel::Paste(std::string_view clipboard) {
    // Without an OnFilter handler, nothing is pasted and the method returns false. Otherwise each
    // UTF-16 unit of the clipboard goes through KeyChar as if it were typed.
    if (!OnFilter) return false;
    std::u16string units;
    for (const char32_t cp : platform::Utf8ToU32(clipboard)) {
        if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    for (const char16_t unit : units) KeyChar(unit);
    return true;
}

void TQEditModel::NormaliseMinus() {
    // The loop ends once the first minus found is at position 0, so "12-" becomes "-12"; the caret
    // is not moved.
    for (std::size_t at = text_.find(U'-'); at != std::u32string::npos && at >= 1; at = text_.find(U'-')) {
        text_.erase(at, 1);
        text_.insert(text_.begin(), U'-');
    }
}

void TQEditModel::TrimDecimals(int decimals, bool dropTrailingSeparator, bool keepCaret) {
    const int caret = caret_;
    const auto overlong = [&] {
        const std::size_t at = decimal_.empty() ? std::u32string::npos : text_.find(decimal_);
        // With separator ',' and 2 decimals, "1,234" gives 1+1+2 < 5, so one digit is popped from
        // the end, giving "1,23".
        return at != std::u32string::npos && at + decimal_.size() + static_cast<std::size_t>(decimals) < text_.size();
    };
    bool changed = false;
    while (overlong()) {
        text_.pop_back();
        changed = true;
    }
    if (dropTrailingSeparator && !text_.empty()) {
        for (const std::u32string* sep : {&decimal_, &thousand_}) {
            if (!sep->empty() && text_.size() >= sep->size() &&
                text_.compare(text_.size() - sep->size(), sep->size(), *sep) == 0) {
                text_.resize(text_.size() - sep->size());
                changed = true;
                break;
            }
        }
    }
    if (!changed) return;
    if (keepCaret) SetSelection(caret, 0);
    else SetSelection(0, 0);
}

// ---- entering and leaving ----

void TQEditModel::RemoveAll(const std::u32string& what) {
    if (what.empty()) return;
    for (std::size_t at = text_.find(what); at != std::u32string::npos; at = text_.find(what, at)) text_.erase(at, what.size());
}

std::u32string TQEditModel::Cleaned() const {
    // Works on a copy, so the shown text keeps its separators: with '.' as thousand separator,
    // "1.234" gives "1234".
    std::u32string plain = text_;
    for (const std::u32string* what : {&thousand_, &currency_}) {
        if (what->empty()) continue;
        for (std::size_t at = plain.find(*what); at != std::u32string::npos; at = plain.find(*what, at))
            plain.erase(at, what->size());
    }
    return plain;
}

void TQEditModel::Enter() {
    // A required or non-empty field is re-formatted first; SetValue resets the caret, so SelectAll
    // has to come after it.
    if (Wymagane || !text_.empty()) {
        try {
            SetValue(Value());
        } catch (const platform::Exception&) {
            // A text that does not convert is left as the user typed it.
        }
    }
    if (IsNumeric()) {
        RemoveAll(thousand_);
        SelectAll();
    }
    focused_ = true;
}

void TQEditModel::RemoveLeadingZeros() {
    const auto decimalAt = [this](std::size_t index) {
        return !decimal_.empty() && text_.compare(index, decimal_.size(), decimal_) == 0;
    };
    for (bool changed = true; changed;) {
        changed = false;
        // A leading zero is removed unless it stands alone or the decimal separator follows it:
        // "007" gives "7" and "00,5" gives "0,5". After a minus the same rule applies, so "-005"
        // gives "-5".
        if (text_.size() > 1 && text_[0] == U'0' && !decimalAt(1)) {
            text_.erase(0, 1);
            changed = true;
        } else if (text_.size() >= 3 && text_[0] == U'-' && text_[1] == U'0' && !decimalAt(2)) {
            text_.erase(1, 1);
            changed = true;
        }
    }
}

TQEditModel::TLeave TQEditModel::Leave() {
    TLeave leave;
    if (IsNumeric()) {
        RemoveLeadingZeros();
        if (Wymagane && text_.empty())
            text_ = platform::Utf8ToU32(kind_ == TDOUBLE ? FormatNumber(precision_, "", 0.0, settings_) : "0");
        if (!text_.empty()) {
            text_ = Cleaned();
            SetSelection(caret_, 0);
            const std::string plain = Text();
            std::optional<std::int64_t> n;
            if (kind_ == TDOUBLE) {
                platform::Currency amount;
                // The bounds are checked on the amount rounded half to even: 10,5 becomes 10 and
                // passes a maximum of 10, while 11,5 becomes 12.
                if (platform::TryStrToCurr(plain, amount, settings_)) n = WholeHalfEven(amount);
            } else {
                std::int32_t whole = 0;
                if (platform::TryStrToInt(plain, whole) && (kind_ != TWORD || (whole >= 0 && whole <= 65535)))
                    n = whole;
            }
            if (!n) {
                // An unreadable number is replaced by "0", and leaving is refused with a red flash
                // and a beep.
                SetText("0");
                leave.Reply.Refused = leave.Reply.FlashRed = leave.Reply.Beep = true;
                return leave;
            }
            // With both bounds checked, a value outside either one gives the range message. Any
            // bound message refuses leaving and keeps the text.
            if (MinCheck && MaxCheck && (*n < min_ || *n > max_)) {
                leave.Reply.Information =
                    "Podaj wartość z zakresu \rod: " + Plain(min_) + "\r" + "do: " + Plain(max_) + ".";
            } else if (MinCheck && *n < min_) {
                leave.Reply.Information = "Podaj wartość większą lub równą : " + Plain(min_);
            } else if (MaxCheck && *n > max_) {
                leave.Reply.Information = "Podaj wartość mniejszą lub równą: " + Plain(max_);
            }
            if (!leave.Reply.Information.empty()) {
                leave.Reply.Refused = true;
                return leave;
            }
        }
    }
    // Leaving passed: the value is written back in its formatted form and focus is dropped.
    // Non-numeric kinds always reach this point.
    leave.Exited = true;
    if (Wymagane || !text_.empty()) {
        try {
            SetValue(Value());
        } catch (const platform::Exception&) {
        }
    }
    focused_ = false;
    return leave;
}

// ---- the value ----

Variant TQEditModel::Value() const {
    // Numeric kinds read the text without its thousand separators and currency string; TBOOLEAN is
    // true only for the text "T".
    switch (kind_) {
        case TWORD:
        case TINTEGER:
        case TINTEGER_Z_SEPARATOR: return Variant(platform::StrToInt(platform::U32ToUtf8(Cleaned())));
        case TDOUBLE: return Variant(TextToAmount(platform::U32ToUtf8(Cleaned()), settings_));
        case TSTRING: return Variant(Text());
        case TBOOLEAN: return Variant(text_ == U"T");
    }
    return {};
}

void TQEditModel::SetValue(const Variant& value) {
    std::string text;
    // TDOUBLE is rounded to the precision before formatting. Any platform::Exception empties the
    // field, and SetText then resets the caret and selection.
    try {
        switch (kind_) {
            case TWORD:
            case TINTEGER: text = Plain(value.AsInt64()); break;
            case TDOUBLE: {
                const platform::Currency rounded = RoundToPrecision(precision_, value.AsDouble(), settings_);
                text = FormatNumber(precision_, "", rounded.ToDouble(), settings_);
                break;
            }
            case TSTRING: text = value.AsString(); break;
            case TBOOLEAN: text = value.AsBoolean() ? "T" : "N"; break;
            case TINTEGER_Z_SEPARATOR: text = FormatNumber(0, "", value.AsDouble(), settings_); break;
        }
    } catch (const platform::Exception&) {
        text.clear();
    }
    SetText(text);
}

}  // namespace kv
