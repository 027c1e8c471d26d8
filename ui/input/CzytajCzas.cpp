/*
 * Builds the input dialog's two time forms and converts between a time of day and the picker's
 * "HH:mm" text. Both entry points prepare a TfCzytajCos with the typed edit hidden, hand it to the
 * installed presenter and copy the time back whatever the result. CzasPickerText and
 * CzasPickerValue are the text round trip that the console reader uses for the picker form.
 */
#include "ui/input/CzytajCzas.h"

#include <cstdio>

#include "ui/input/CzytajCos.h"

namespace kv {
namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The kind decides which time control the presenter shows; the typed edit is hidden and the time
// control takes the focus.
void PrepareTimeForm(TfCzytajCos& dialog, const std::string& prompt, TCzytajCosRodzaj kind) {
    dialog.Label1 = prompt;
    dialog.Rodzaj = kind;
    dialog.EditVisible = false;
    dialog.CzasFocused = true;
}

}  // namespace

std::string CzasPickerText(platform::TDateTime time) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    platform::DecodeTime(time, hour, minute, second, msec);
    char text[8];
    // Eight bytes hold "HH:mm" and its terminator; seconds and milliseconds are dropped, so
    // 13:45:30 gives "13:45".
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

std::optional<platform::TDateTime> CzasPickerValue(std::string_view text) {
    const auto colon = text.find(':');
    // The colon must stand at position 1 or 2 with exactly two characters after it: "9:05" and
    // "09:05" pass, "905", "9:5" and "123:00" do not.
    if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != colon && !Digit(text[i])) return std::nullopt;
    int hour = 0;
    // "9:05" gives hour 9 and minute 0*10+5 = 5; ranges such as "24:00" or "9:75" are left to
    // TryEncodeTime to refuse.
    for (std::size_t i = 0; i < colon; ++i) hour = hour * 10 + (text[i] - '0');
    const int minute = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
    platform::TDateTime time = 0;
    if (!platform::TryEncodeTime(hour, minute, 0, 0, time)) return std::nullopt;
    return time;
}

bool kvCzytajCzas(const std::string& Nazwa, platform::TDateTime& Wartosc, platform::TDateTime /*MinDate*/,
                  platform::TDateTime /*MaxDate*/) {
    TfCzytajCos dialog;
    PrepareTimeForm(dialog, Nazwa, TCzytajCosRodzaj::Czas);
    dialog.Czas = platform::TimeOf(Wartosc);
    CzytajCosPresenter()->ShowModal(dialog);
    Wartosc = platform::TimeOf(dialog.Czas);
    return dialog.ModalResult == TCzytajCosResult::Ok;
}

bool kvCzytajCzas1(const std::string& Nazwa, platform::TDateTime& Wartosc, platform::TDateTime /*MinDate*/,
                   platform::TDateTime /*MaxDate*/) {
    TfCzytajCos dialog;
    PrepareTimeForm(dialog, Nazwa, TCzytajCosRodzaj::Godziny);
    // The edit is switched to counting hours before the value is set, so SetDateTime reads Wartosc
    // in that kind.
    dialog.CzasEdit.SetRodzajCzasu(rIloscGodz);
    dialog.CzasEdit.SetDateTime(Wartosc);
    CzytajCosPresenter()->ShowModal(dialog);
    // Copied back without looking at ModalResult.
    Wartosc = dialog.CzasEdit.DateTime();
    return dialog.ModalResult == TCzytajCosResult::Ok;
}

}  // namespace kv
