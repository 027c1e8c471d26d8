/*
 * Wraps the control set's date-time picker as an ICzasPicker and converts between QTime and the
 * platform time value in both directions. MakeCzasPicker creates the control as a child of the
 * given widget, so Qt's parent owns it while the returned object only points to it.
 */
#include "ui/input/qt/CzasPicker.h"

#include "ui/controls/qt/kvFramedControls.h"

namespace kv {
namespace {

class TkvCzasPicker : public ICzasPicker {
public:
    // The widget is owned by parent, so this wrapper must not be used after parent is destroyed.
    explicit TkvCzasPicker(QWidget& parent) : edit_(new TkvDateTimePicker(&parent)) {
        edit_->SetKind(TDateTimeKind::dtkTime);
        edit_->setDisplayFormat(QStringLiteral("HH:mm"));
    }
    QWidget& Widget() override { return *edit_; }
    platform::TDateTime Time() const override {
        const QTime time = edit_->time();
        // Seconds and milliseconds that QTime holds are passed on, although the display shows only
        // hours and minutes.
        return platform::EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
    }
    void SetTime(platform::TDateTime time) override {
        int hour = 0, minute = 0, second = 0, msec = 0;
        platform::DecodeTime(time, hour, minute, second, msec);
        edit_->setTime(QTime(hour, minute, second, msec));
    }

private:
    TkvDateTimePicker* edit_;
};

}  // namespace

std::unique_ptr<ICzasPicker> MakeCzasPicker(QWidget& parent) { return std::make_unique<TkvCzasPicker>(parent); }

}  // namespace kv
