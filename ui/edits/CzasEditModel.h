#pragma once
// TCzasEditModel: the rules of the suite's time edit (TCzasEdit) without a window: a time of day
// or a number of hours shown as hh:mm (more hour digits when needed, optionally negative). It
// reads the quick forms people type (930, 7,5, 1:5), normalises the text on leaving, clamps hours
// and minutes, and gives the value as text, as hours with a fraction and as a date-time.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

namespace kv {

enum TkvRodzaj { rCzas24h, rIloscGodz };
// How digits typed without a separator are split.
enum TsrRodzWpisywania { rwStandardowy, rwDwaMiejscOdKonMin };

// The numeric-pad keys the edit steps its value with.
enum class TCzasKey { PadPlus, PadMinus };

class TCzasEditModel {
public:
    std::string Text;  // the edit's text as typed

    TkvRodzaj RodzajCzasu() const { return rodzaj_; }
    // rCzas24h also switches MaxIlosc off; the text is normalised again.
    void SetRodzajCzasu(TkvRodzaj value);
    TsrRodzWpisywania RodzajWpisywania = rwStandardowy;
    bool UzyjWlasnychKolorow = false;  // stored only
    bool MaxIlosc = false;             // limit the hours (for rIloscGodz)
    std::uint16_t MaxIloscGodzin() const { return maxGodzin_; }
    void SetMaxIloscGodzin(std::uint16_t value);

    // The normalised form of a text; the empty text when it cannot be read.
    std::string Normalise(std::string_view text) const;

    std::string ValueText() const { return Normalise(Text); }
    void SetValueText(std::string_view text) { Text = Normalise(text); }
    // Hours with the minutes as a fraction (4 decimals). A text that cannot be read is cleared
    // and reads as 0.
    platform::Currency Numeric();
    void SetNumeric(platform::Currency value);
    platform::TDateTime DateTime();
    void SetDateTime(platform::TDateTime value);

    // A numeric-pad step: a minute, with Ctrl an hour. True when the caret goes to the start.
    bool Step(TCzasKey key, bool ctrl);
    // Whether a typed character is taken.
    bool Accepts(char32_t ch) const;
    // Leaving: the text is replaced by its normalised form.
    void Leave() { Text = Normalise(Text); }

private:
    TkvRodzaj rodzaj_ = rCzas24h;
    std::uint16_t maxGodzin_ = 999;
};

}  // namespace kv
