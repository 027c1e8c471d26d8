/*
 * Keeps the process-wide display and edit format pairs, maps each display kind to its pair, puts
 * them on a field, and counts a format's decimal places. ResetFormatyPol fills the pairs.
 * UstawFormatyW reads them through ParaFormatow each time it is called, so a change to FormatyPol
 * affects only fields formatted afterwards.
 */
#include "data/FieldFormats.h"

#include "platform/dataset/Field.h"

namespace kv {

TFormatyPol& FormatyPol() {
    // Built on first use; its pairs stay empty until ResetFormatyPol runs.
    static TFormatyPol formats;
    return formats;
}

void ResetFormatyPol() {
    TFormatyPol& f = FormatyPol();
    f.Liczba = {",##0.00", "##0.00"};
    f.Procent = {",##0.00%", "##0.00"};
    f.Czas = {",##0.00 dni", ",##0.00"};
    f.Waga = {",##0.00 kg", ",##0.00"};
    f.Cztery = {",##0.0000", "##0.0000"};
    f.BezPrzecinka = {",##0", "##0"};
    f.Trzy = {"##0.000", ",##0.000"};
}

const TParaFormatow* ParaFormatow(TrodzajWysw kind) {
    TFormatyPol& f = FormatyPol();
    switch (kind) {
        case rwIlosc: case rwIloscZero: case rwCena: case rwWartosc: case rwWartoscZero: case rwCenaBezWal:
        case rwCenaBezWalZero: case rwProcentBezProc: case rwWartoscBezWal: case rwCenaZakupuKart:
        case rwIloscGM: case rwIloscZeroGM: case rwIloscZZerem: case rwCenaSprzUmProm:
            return &f.Liczba;
        case rwProcent: return &f.Procent;
        case rwCzas: return &f.Czas;
        case rwWaga: return &f.Waga;
        case rwCztery: return &f.Cztery;
        case rwBezPrecinka: case rwIloscKPCzynnosci: return &f.BezPrzecinka;
        case rwWartoscTrzy: return &f.Trzy;
        default: return nullptr;
    }
}

void UstawFormatyW(platform::TField& field, bool& isCurrency, TrodzajWysw kind) {
    // Only this branch changes isCurrency.
    if (kind == rwInne) {
        isCurrency = false;
        return;
    }
    if (kind == rwCenaEwid) {
        field.SetDisplayFormat({});
        field.SetEditFormat({});
        return;
    }
    // A kind without a pair leaves the field's formats as they are.
    if (const TParaFormatow* pair = ParaFormatow(kind)) {
        field.SetDisplayFormat(pair->Wysw);
        field.SetEditFormat(pair->Edycja);
    }
}

// Counts 0 and # after the first unquoted point, up to the first ';'. ",##0.00" gives 2,
// "0.00;-0.000" gives 2, and text inside quotes such as '.kg' is skipped.
int MiejscaDziesietne(std::string_view format) {
    bool quoted = false;
    char quote = 0;
    int digits = -1;
    for (const char c : format) {
        if (quoted) {
            if (c == quote) quoted = false;
            continue;
        }
        if (c == '"' || c == '\'') {
            quoted = true;
            quote = c;
        } else if (c == ';') {
            break;
        } else if (c == '.' && digits < 0) {
            digits = 0;
        } else if ((c == '0' || c == '#') && digits >= 0) {
            ++digits;
        }
    }
    // A format without a point has no decimals.
    return digits < 0 ? 0 : digits;
}

}  // namespace kv
