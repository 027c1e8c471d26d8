#pragma once
// The time picker of kvCzytajCzas: the control set's date-time picker (TkvDateTimePicker) in its
// time kind, showing "HH:mm". The dialog knows it only through ICzasPicker.

#include <memory>

#include "platform/core/DateTime.h"

class QWidget;

namespace kv {

class ICzasPicker {
public:
    virtual ~ICzasPicker() = default;
    // The control on the window (owned by its parent widget).
    virtual QWidget& Widget() = 0;
    // The time of day shown (no whole days).
    virtual platform::TDateTime Time() const = 0;
    virtual void SetTime(platform::TDateTime time) = 0;
};

[[nodiscard]] std::unique_ptr<ICzasPicker> MakeCzasPicker(QWidget& parent);

}  // namespace kv
