// The dialog object's methods that forward to the entry points.
#include "ui/input/CzytajCos.h"
#include "ui/input/CzytajCzas.h"

namespace kv {

// Each member here reads nothing of the object it is called on and returns the result of a free
// entry point, which builds and shows a dialog of its own; Nazwa, Wartosc and the flags are passed
// on unchanged.
bool TfCzytajCos::CzytajCos(const std::string& Nazwa, std::string& Wartosc, int MaxDlugosc, bool ASelectAll,
                            bool AAjustWindowWidthToLengh) const {
    return kvCzytajCos(Nazwa, Wartosc, MaxDlugosc, ASelectAll, AAjustWindowWidthToLengh);
}

// The same arguments as CzytajCos, handed to kvCzytajCosServer instead of kvCzytajCos.
bool TfCzytajCos::CzytajCosServer(const std::string& Nazwa, std::string& Wartosc, int MaxDlugosc, bool ASelectAll,
                                  bool AAjustWindowWidthToLengh) const {
    return kvCzytajCosServer(Nazwa, Wartosc, MaxDlugosc, ASelectAll, AAjustWindowWidthToLengh);
}

// The key handler is taken by value and moved on, so the entry point gets this call's own copy of
// the handler.
bool TfCzytajCos::CzytajCosStringEvent(const std::string& ANazwa, std::string& Wartosc, int MaxDlugosc,
                                       bool ASelectAll, TCzytajCosKeyDown aKeyDown) const {
    return kvCzytajCos(ANazwa, Wartosc, MaxDlugosc, ASelectAll, std::move(aKeyDown));
}

// The integer form: AWartMin and AWartMax go to the kvCzytajCos overload that takes an int32_t
// reference.
bool TfCzytajCos::CzytajCosInteger(const std::string& ANazwa, std::int32_t& AWartosc, std::int32_t AWartMin,
                                   std::int32_t AWartMax, bool ASelectAll) const {
    return kvCzytajCos(ANazwa, AWartosc, AWartMin, AWartMax, ASelectAll);
}

// The currency form: bounds, precision, range kind and the two flags are passed in the entry
// point's order.
bool TfCzytajCos::CzytajCosCurrency(const std::string& Nazwa, platform::Currency& Wartosc,
                                    platform::Currency WartMin, platform::Currency WartMax, int prec,
                                    TZakresMinMax atypzakr, bool AWstawJakoZnak, bool ASelectAll) const {
    return kvCzytajCos(Nazwa, Wartosc, WartMin, WartMax, prec, atypzakr, AWstawJakoZnak, ASelectAll);
}

// A time of day through kvCzytajCzas; Wartosc loses its whole days even after Cancel.
bool TfCzytajCos::CzytajCzas(const std::string& Nazwa, platform::TDateTime& Wartosc, platform::TDateTime MinDate,
                             platform::TDateTime MaxDate) const {
    return kvCzytajCzas(Nazwa, Wartosc, MinDate, MaxDate);
}

// A number of hours through kvCzytajCzas1, which writes Wartosc back also after Cancel.
bool TfCzytajCos::CzytajCzas1(const std::string& Nazwa, platform::TDateTime& Wartosc, platform::TDateTime MinDate,
                              platform::TDateTime MaxDate) const {
    return kvCzytajCzas1(Nazwa, Wartosc, MinDate, MaxDate);
}

// The chosen entry of Items is returned through AWartosc.
bool TfCzytajCos::CzytajCosZCombo(const std::string& Nazwa, std::int32_t& AWartosc, const Variant& Items) const {
    return kvCzytajCosZCombo(Nazwa, AWartosc, Items);
}

// A combo filled with the whole numbers from aFrom to aTo.
bool TfCzytajCos::CzytajCosZComboLiczbaCalkowita(const std::string& Nazwa, std::int32_t& AWartosc,
                                                 std::int32_t aFrom, std::int32_t aTo) const {
    return kvCzytajCosZComboLiczbaCalkowita(Nazwa, AWartosc, aFrom, aTo);
}

// aChecked receives the ticks of aItems.
bool TfCzytajCos::CzytajCosCheckBoxList(const std::string& aNazwa, const platform::TStringList& aItems,
                                        platform::TStringList& aChecked) const {
    return kvCzytajCosCheckBoxList(aNazwa, aItems, aChecked);
}

}  // namespace kv
