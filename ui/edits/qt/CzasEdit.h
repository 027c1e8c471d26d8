#pragma once
// TCzasEdit: the suite's time edit as a Qt widget over TCzasEditModel (ui/edits/CzasEditModel.h):
// typed characters pass the model's rule, the numeric-pad + and - step the value (a minute, with
// Ctrl an hour) and put the caret at the start, and leaving shows the normalised text. The flat
// frame comes from TkvEdit.

#include "ui/controls/qt/kvEdit.h"
#include "ui/edits/CzasEditModel.h"

namespace kv {

class TCzasEdit : public TkvEdit {
    Q_OBJECT
public:
    explicit TCzasEdit(QWidget* parent = nullptr);

    // The rules and properties; after changing them through the model call Refresh().
    TCzasEditModel& Model() { return model_; }
    void Refresh();

    std::string ValueText();
    void SetValueText(std::string_view text);
    platform::Currency Numeric();
    void SetNumeric(platform::Currency value);
    platform::TDateTime DateTime();
    void SetDateTime(platform::TDateTime value);

signals:
    void Exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Pull() { model_.Text = text().toStdString(); }

    TCzasEditModel model_;
};

}  // namespace kv
