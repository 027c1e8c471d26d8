#pragma once
// The framework's common unit: containers and the free utilities nearly every
// other unit calls. Texts are UTF-8; a "character" is a code point. Everything
// here runs on the main thread; the wait-cursor depth is the only state.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/Containers.h"
#include "common/Variant.h"
#include "platform/core/Color.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

namespace platform {
struct FormatSettings;
}

namespace kv {

using platform::TDateTime;

// ---- Token lists: items separated by one character, numbered from 1 ----

int TokenCount(std::string_view text, char sep);
// Index 0 counts as 1; the empty text when there are fewer items.
std::string GetToken(std::string_view text, int index, char sep);
void SetToken(std::string_view newItem, std::string& text, int index, char sep);
int TokenIndex(std::string_view item, std::string_view text, char sep);
bool ContainsToken(std::string_view item, std::string_view text, char sep);
void CutFirstToken(std::string& text, char sep, std::string& item);
void AppendToken(std::string_view item, std::string& text, char sep);
void DeleteToken(std::string& text, int index, char sep);

// ---- Texts ----

// Case-sensitive, left to right, inserted text never re-scanned; returns the count.
int ReplaceAll(std::string_view oldText, std::string_view newText, std::string& text);
std::string ReplaceText(std::string_view oldText, std::string_view newText, std::string_view source);
bool SameTextCI(std::string_view a, std::string_view b);
// 1-based position in characters, 0 when absent.
int PosCI(std::string_view sub, std::string_view text);
// side 'L' pads on the right (text left-aligned), 'P' on the left; longer texts are cut.
std::string PadText(std::string_view text, int width, char side, char32_t padChar);
std::string VariantToText(const Variant& value);
// Windows-1250 bytes <-> text; characters without a Windows-1250 byte become "?".
std::string AnsiToText(std::string_view ansi);
std::string TextToAnsi(std::string_view text);

// ---- Numbers (locale: platform::DefaultFormatSettings, or the settings given) ----

std::int32_t TextToInt(std::string_view text);
platform::Currency TextToAmount(std::string_view text);
platform::Currency TextToAmount(std::string_view text, const platform::FormatSettings& fs);
platform::Currency RoundToPrecision(int decimals, double x);
platform::Currency RoundToPrecision(int decimals, double x, const platform::FormatSettings& fs);
// Options "-s": plain fixed format without thousand separators.
std::string FormatNumber(int decimals, std::string_view options, double x);
std::string FormatNumber(int decimals, std::string_view options, double x, const platform::FormatSettings& fs);

// ---- Dates ----

// Letters R/Y, M, D, G/H, N, S, I (either case); any other letter gives 0.
std::uint16_t DatePart(char letter, TDateTime date);
// As DatePart's letters, plus O: the month's last day (value unused).
TDateTime SetDatePart(std::uint16_t value, char letter, TDateTime date);
int DaysInMonth(TDateTime date);
bool IsLeapYear(int year);
// "'mm-dd-yyyy'", or "null" for the zero date with option "-n".
std::string SqlDateText(std::string_view options, TDateTime date);
// "dd-mm-yyyy hh:nn:ss"; empty for the zero date.
std::string DateTimeText(TDateTime date);
// Whole hours (not limited to 24) ":" minutes [":" seconds [":" milliseconds]].
std::string DurationText(TDateTime span, bool withSeconds, bool withMilliseconds);
// Polish public holidays; with sundaysCount every Sunday counts too.
bool IsPublicHoliday(bool sundaysCount, TDateTime date);

// ---- Other ----

// A Polish account number (26 digits, optional "PL" and spaces) passing the mod-97 check.
bool IsValidIban(std::string_view text);
std::string JoinPath(std::string_view dir, std::string_view name);
// Nested wait cursor; kind 0 the wait cursor, kind 1 the application-starting cursor.
void WaitCursorOn(bool force = false, int kind = 0);
void WaitCursorOff(bool force = false);
platform::TColor LightenColor(platform::TColor color, int amount);
platform::TColor DarkenColor(platform::TColor color, int amount);
// Mode 0: the standard error box; mode 1: raises platform::Exception(text); else nothing.
void ReportText(const std::string& text, int mode);

}  // namespace kv
