#pragma once
// TkvProgressBar: the suite's progress bar, painted from its model (ui/controls/ProgressBarModel.h):
// the filled part in the progress colour, the rest in the background colour, an optional
// percentage in the middle and a one-pixel border.

#include <QWidget>

#include "ui/controls/ProgressBarModel.h"

namespace kv {

class TkvProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit TkvProgressBar(QWidget* parent = nullptr);

    const TkvProgressBarModel& Model() const { return model_; }
    // Changes the numbers or the look and repaints.
    void SetModel(const TkvProgressBarModel& model);
    void SetPosition(std::int32_t position);
    void StepIt();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TkvProgressBarModel model_;
};

// $BBGGRR (or a system colour, resolved first) to a Qt colour.
QColor ToQColor(platform::TColor color);

}  // namespace kv
