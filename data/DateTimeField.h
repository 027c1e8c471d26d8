#pragma once
// The suite's date-time field TmyDTF: dates as "yyyy-mm-dd", the no-date marker, times of
// day, durations kept as date-times, and the entry of times as "hhmm" or "hh:mm".

#include <string>
#include <string_view>

#include "data/SuiteField.h"
#include "platform/dataset/Fields.h"

namespace kv {

// 15 July 2410: a date-time field holding it has no date.
inline constexpr platform::TDateTime kBrakDaty = 186471;

// The display text of a date-time value by display kind (the value is not NULL).
std::string TekstDatyCzasu(platform::TDateTime value, TrodzajWysw kind, const std::string& displayFormat);
// A duration kept as a date-time: hours (not limited to 24) ":" minutes [":" seconds].
std::string TekstOkresu(platform::TDateTime value, bool withSeconds);
// The entered time text as the field reads it: "0930" -> "09:30", "12:" -> "12:0", cut to 5.
std::string NormalizujCzas(std::string_view text);

class TmyDTF : public TmyPole<platform::TDateTimeField> {
public:
    PLATFORM_COMPONENT_CLASS(TmyDTF, platform::TDateTimeField)
    explicit TmyDTF(platform::TComponent* owner = nullptr);

    platform::TDateTime asDateTime_N() const { return AsDateTime(); }
    void SetAsDateTime_N(platform::TDateTime value);  // 0 clears

protected:
    std::string TekstPola(bool displayText) const override;
    // rwCzasGodzMin, rwCzasGodzMinSek: the time entry; a time the platform cannot read shows
    // the message, clears the field and ends the action silently.
    void UstawTekstPola(std::string_view text) override;
};

}  // namespace kv
