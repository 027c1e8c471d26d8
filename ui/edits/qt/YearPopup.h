#pragma once
// TfmYearPop: the calendar's year picker, seven years with the latest at the top, the current
// one bold and framed while in view, and three buttons on the right (later years, earlier
// years, close); over TYearPickerModel (ui/edits/CalendarModel.h).

#include <memory>
#include <optional>

#include "ui/edits/CalendarModel.h"
#include "ui/edits/qt/CalPopLook.h"
#include "ui/forms/qt/XPForm.h"

namespace kv {

class TfmYearPop : public TXPForm {
    Q_OBJECT
public:
    [[nodiscard]] static std::unique_ptr<TfmYearPop> MCreate(QWidget* owner, int AFontSize);

    // Its bottom-right corner at a screen point (the calendar's bottom-right corner).
    void PlaceBottomRight(const QPoint& corner);
    // Modal; true only when closed with OK on another year, which is then stored in rok.
    bool Run(int& rok);

    const TYearPickerModel* Model() const { return model_ ? &*model_ : nullptr; }
    QRect RowRect(int row) const;  // 0..6
    QRect LaterButton() const;
    QRect EarlierButton() const;
    QRect CloseButton() const;

    // Esc, the close button or the window closed: cancelled.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TfmYearPop(QWidget* owner, int fontSize);
    void Answer(TCalAnswer answer);

    TCalPopMetrics metrics_;
    std::optional<TYearPickerModel> model_;
};

}  // namespace kv
