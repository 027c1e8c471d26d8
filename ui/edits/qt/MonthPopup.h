#pragma once
// TfmMontPopup: the calendar's month picker, twelve month names in rows with the current one
// bold and framed, and a close button; over TMonthPickerModel (ui/edits/CalendarModel.h).

#include <memory>
#include <optional>

#include "ui/edits/CalendarModel.h"
#include "ui/edits/qt/CalPopLook.h"
#include "ui/forms/qt/XPForm.h"

namespace kv {

class TfmMontPopup : public TXPForm {
    Q_OBJECT
public:
    [[nodiscard]] static std::unique_ptr<TfmMontPopup> MCreate(QWidget* owner, int AFontSize);

    // Its bottom-left corner at a screen point (the calendar's bottom-left corner).
    void PlaceBottomLeft(const QPoint& corner);
    // Modal; true only when closed with OK on another month, which is then stored in miesiac.
    bool Run(int& miesiac);

    int CurrentMonth() const { return model_ ? model_->Current() : 0; }
    QRect RowRect(int row) const;  // 0..11
    QRect CloseButton() const;

    // Esc, the close button or the window closed: cancelled.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TfmMontPopup(QWidget* owner, int fontSize);
    void Answer(TCalAnswer answer);

    TCalPopMetrics metrics_;
    std::optional<TMonthPickerModel> model_;
};

}  // namespace kv
