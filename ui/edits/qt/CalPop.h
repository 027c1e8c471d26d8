#pragma once
// TfrmCalPop: the date edit's month calendar, a borderless modal window that draws itself over
// TCalendarModel (ui/edits/CalendarModel.h): the header with the month and year between its
// buttons (month back, month picker, year picker, month forward), the day names, six week rows
// with their ISO week numbers, red Sundays and holidays, today circled, the selection framed;
// the close button in the grid's last cell, which no month uses. Keys, clicks and drags go to
// the model; confirming hands the date to the owner.

#include <memory>

#include "platform/core/DateTime.h"
#include "ui/edits/CalendarModel.h"
#include "ui/edits/qt/CalPopLook.h"
#include "ui/forms/qt/XPForm.h"

namespace kv {

class TDateEdit;

class TfrmCalPop : public TXPForm {
    Q_OBJECT
public:
    // For a date edit: starts on its text (or its date, or today), within its bounds, placed
    // below it; confirming writes the edit's date.
    [[nodiscard]] static std::unique_ptr<TfrmCalPop> CreateSize(TDateEdit& owner, int aFontSize);
    // For a stored date: starts on it (today for 0), confirming writes it.
    [[nodiscard]] static std::unique_ptr<TfrmCalPop> MCreate(QWidget* owner, platform::TDateTime& aDATA, int aFontSize,
                                                             TDateBounds bounds = {}, TTodayClock today = {});

    // Modal; true when closed with a confirmed date.
    bool Run();

    TCalendarModel& Model() { return model_; }
    const TCalPopMetrics& Metrics() const { return metrics_; }

    // Where things are (window coordinates).
    QRect CellRect(int cell) const;  // 1..42
    QRect PrevMonthButton() const;
    QRect MonthButton() const;
    QRect YearButton() const;
    QRect NextMonthButton() const;
    QRect CloseButton() const;
    int CellAt(const QPoint& point) const;  // 0 outside the grid

    // Esc, the close button or the window closed: cancelled.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TfrmCalPop(QWidget* parent, platform::TDateTime initial, TDateBounds bounds, TTodayClock today, int fontSize);
    void Answer(TCalAnswer answer);
    void PickMonth();
    void PickYear();
    int ButtonSide() const;

    TDateEdit* ctlParent_ = nullptr;
    platform::TDateTime* stored_ = nullptr;
    TCalendarModel model_;
    TCalPopMetrics metrics_;
    int FFontSize = 6;
    bool m_MouseDown = false;
    bool confirmed_ = false;
};

}  // namespace kv
