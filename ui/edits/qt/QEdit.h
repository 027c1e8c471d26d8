#pragma once
// TQEdit: the suite's typed single-line edit as a Qt widget. Every rule lives in TQEditModel
// (ui/edits/QEditModel.h); the widget forwards typed characters, paste, entering and leaving to
// it, shows the model's text and selection, and does what the model answers: the red flash (a
// 300 ms timer), the beep, the message boxes and taking the focus back after a refused leave.
// While the edit has no focus a numeric kind paints its own face: the formatted number
// right-aligned, grey when disabled, then the flat frame.

#include <QTimer>

#include "ui/controls/qt/kvEdit.h"
#include "ui/edits/QEditModel.h"

namespace kv {

class TQEdit : public TkvEdit {
    Q_OBJECT
public:
    explicit TQEdit(QWidget* parent = nullptr,
                    const platform::FormatSettings& settings = platform::DefaultFormatSettings());

    // The rules and the properties (typdanych, Min, Max, MinCheck, MaxCheck, Wymagane, Precision,
    // OnFilter). After changing the kind or the text through the model call Refresh().
    TQEditModel& Model() { return model_; }
    const TQEditModel& Model() const { return model_; }
    void Refresh();

    void Settypdanych(TtypDanych kind);
    void SetPrecision(int value);
    // The error box for a field type the edit cannot hold.
    void ustawTyp(platform::TFieldType type);
    Variant Value() const { return model_.Value(); }
    void SetValue(const Variant& value);

    // While its window is being built the edit sends no change notification.
    void SetLoading(bool loading) { loading_ = loading; }

    // The leaving checks now, with the focus staying (a dialog's OK pressed by click or Enter):
    // false when refused, after the flash or the message; the edit then has the focus.
    bool CheckLeave();

    // Does what a refusal asks: the red flash for 300 ms, the beep, the message boxes.
    void Perform(const TEditReply& reply);
    // True while the red flash of a refused value is on.
    bool Flashing() const { return flash_.isActive(); }

signals:
    void Changed();
    // The exit notification: leaving passed its checks.
    void Exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PullState();
    void PushState();
    void TypeUnits(const QString& text, unsigned shift);
    void EndFlash();

    TQEditModel model_;
    QTimer flash_;
    QPalette normalPalette_;
    bool loading_ = false;
};

}  // namespace kv
