#pragma once
// TkvEdit: the suite's single-line edit, the base of its typed edits (numeric, date, time).
// It adds two things to the line edit:
//  - BeepOff: the edits built on it ring the system beep while a character is processed only
//    through CharacterBeep(), which stays silent while BeepOff is set (the line edit itself
//    never beeps on a character);
//  - the flat frame: with FlatFrame() on (the default, the suite's single border) a one-pixel
//    frame in the theme's edge colour for the state (ui/controls/FlatFrame.h) is drawn over the
//    line edit's own border, with a second ring inside it in the edit's background colour.
// Derived edits that paint their own face call PaintFlatFrame after it.

#include <QLineEdit>

#include "ui/controls/FlatFrame.h"

class QPainter;

namespace kv {

class TkvEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TkvEdit(QWidget* parent = nullptr);

    bool BeepOff = false;

    bool FlatFrame() const { return flatFrame_; }
    void SetFlatFrame(bool on);
    // The state the frame's colour is chosen by, as the widget is now.
    TFlatFrameState FrameState() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

    void PaintFlatFrame(QPainter& painter) const;
    // The system beep of a refused character, unless BeepOff.
    void CharacterBeep() const;

private:
    bool flatFrame_ = true;
    bool mouseInside_ = false;
};

}  // namespace kv
