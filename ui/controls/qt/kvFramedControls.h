#pragma once
// The suite's framed controls as Qt widgets: the masked edit, the date-time picker, the memo,
// the combo box, the list box and the check list, and the rich edit of the report window. Each
// carries the flat frame (FlatFramed.h); their rules live in ui/controls/kvFramedControls.h.

#include <memory>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "ui/controls/kvFramedControls.h"
#include "ui/controls/qt/FlatFramed.h"
#include "ui/report/KonwerterTextToRtf.h"

namespace kv {

class TkvMaskEdit : public TFlatFramed<QLineEdit> {
    Q_OBJECT
public:
    explicit TkvMaskEdit(QWidget* parent = nullptr);
    // The platform's edit mask as Qt's input mask ("99-99-9999" ...); empty for none.
    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString& mask) { setInputMask(mask); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool FrameReadOnly() const override { return isReadOnly(); }
};

enum class TDateTimeKind { dtkDate, dtkTime };

// A date with its calendar drop-down, or a time ("HH:mm:ss") as the input dialog's time field.
class TkvDateTimePicker : public TFlatFramed<QDateTimeEdit> {
    Q_OBJECT
public:
    explicit TkvDateTimePicker(QWidget* parent = nullptr);
    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind kind);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool FrameReadOnly() const override { return isReadOnly(); }

private:
    TDateTimeKind kind_ = TDateTimeKind::dtkDate;
};

// Plain multi-line text; its background follows the focus (MemoColors).
class TkvMemo : public TFlatFramed<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TkvMemo(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool FrameReadOnly() const override { return isReadOnly(); }

private:
    void ApplyColors(bool focused);
};

// Style: csDropDownList is a choice of the items only (no inner ring), the others are
// editable. With Win10Look the drop-down arrow is drawn flat after the combo box's paint.
class TkvXComboBox : public TFlatFramed<QComboBox> {
    Q_OBJECT
public:
    // The start value of Win10Look for new combo boxes; the style object sets it for all.
    static bool DefaultWin10Look;

    explicit TkvXComboBox(QWidget* parent = nullptr);
    TComboBoxStyle Style() const { return style_; }
    // Ignored while LockStyle is set.
    void SetStyle(TComboBoxStyle style);
    bool LockStyle = false;
    bool Win10Look() const { return win10Look_; }
    void SetWin10Look(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    QColor FrameInnerColor() const override;

private:
    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
    bool win10Look_;
};

// HotIndex: the row under the mouse, -1 when none; every change is signalled.
class TkvListBox : public TFlatFramed<QListWidget> {
    Q_OBJECT
public:
    explicit TkvListBox(QWidget* parent = nullptr);
    int HotIndex() const { return hot_.Value(); }

signals:
    void ListBoxHotIndexChange(int index);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    THotIndex hot_;
};

// Items with check boxes; Checked asks whether an item's state is one of the ticked states.
class TkvCheckListBox : public TFlatFramed<QListWidget> {
    Q_OBJECT
public:
    explicit TkvCheckListBox(QWidget* parent = nullptr);
    QListWidgetItem* AddItem(const QString& text, TCheckBoxState state = TCheckBoxState::cbUnchecked);
    TCheckBoxState State(int index) const;
    void SetState(int index, TCheckBoxState state);
    bool Checked(int index) const { return ticked_.IsTicked(State(index)); }
    void SetChecked(int index, bool on) {
        SetState(index, on ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
    }
    TTickedStates& TickedStates() { return ticked_; }

protected:
    bool event(QEvent* event) override;

private:
    TTickedStates ticked_;
};

// The report window's rich edit: the converter's documents are written into it.
class TkvXRichEdit : public TFlatFramed<QTextEdit> {
    Q_OBJECT
public:
    explicit TkvXRichEdit(QWidget* parent = nullptr);
    ~TkvXRichEdit() override;
    IkvRichEdit& RichEdit() { return *richEdit_; }

protected:
    bool event(QEvent* event) override;
    bool FrameReadOnly() const override { return isReadOnly(); }

private:
    std::unique_ptr<IkvRichEdit> richEdit_;
};

}  // namespace kv
