#pragma once
// The framework-wide number formats of the display kinds: one (display, edit) pair per group
// of kinds, with start-up values that programs may change, and SetFormatW's rule that puts
// them on a float, currency or decimal field.

#include <string>
#include <string_view>

#include "data/DefFields.h"

namespace platform {
class TField;
}

namespace kv {

struct TParaFormatow {
    std::string Wysw;    // display format
    std::string Edycja;  // edit format
};

struct TFormatyPol {
    TParaFormatow Liczba;        // amounts, prices and quantities
    TParaFormatow Procent;       // rwProcent
    TParaFormatow Czas;          // rwCzas (days)
    TParaFormatow Waga;          // rwWaga
    TParaFormatow Cztery;        // rwCztery
    TParaFormatow BezPrzecinka;  // rwBezPrecinka, rwIloscKPCzynnosci
    TParaFormatow Trzy;          // rwWartoscTrzy
};

// The process-wide pairs.
TFormatyPol& FormatyPol();
// Puts the start-up values back (the dictionary's start-up; tests).
void ResetFormatyPol();

// The pair a display kind takes, nullptr for kinds without one (rwInne, rwCenaEwid and the
// kinds that keep their formats).
const TParaFormatow* ParaFormatow(TrodzajWysw kind);

// SetFormatW: rwInne switches the money form off and sets nothing, rwCenaEwid empties both
// formats, a kind with a pair takes it, every other kind leaves the field alone.
void UstawFormatyW(platform::TField& field, bool& isCurrency, TrodzajWysw kind);

// Digits after the decimal point of a number format's first section (0 without a point).
int MiejscaDziesietne(std::string_view format);

}  // namespace kv
