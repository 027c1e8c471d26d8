#pragma once
// The flat frame on any Qt control: TFlatFramed<Base> follows the mouse and the focus and paints
// the frame (ui/controls/FlatFrame.h) over the control's own border after the control's paint.
// Scroll areas (lists, memo, rich edit) keep a plain 2-pixel box for it, so their viewport never
// covers it; the control asks for the frame's paint from its paintEvent (or event() for scroll
// areas) through PaintFlatFrame().

#include <QApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QPainter>

#include "ui/controls/FlatFrame.h"

namespace kv {

// Draws the frame over the whole widget: a one-pixel rectangle in the state's edge colour and,
// when `inner` is valid, a second one one pixel inside it in that colour.
void PaintFlatFrameRings(QWidget& widget, const TFlatFrameState& state, const QColor& inner);

template <class Base>
class TFlatFramed : public Base {
public:
    explicit TFlatFramed(QWidget* parent = nullptr) : Base(parent) {
        this->setAttribute(Qt::WA_Hover);
        if constexpr (std::is_base_of_v<QFrame, Base>) {
            this->setFrameStyle(QFrame::Box | QFrame::Plain);
            this->setLineWidth(2);
        }
    }

    bool FlatFrame() const { return flatFrame_; }
    void SetFlatFrame(bool on) {
        if (flatFrame_ == on) return;
        flatFrame_ = on;
        this->update();
    }
    bool MouseInside() const { return mouseInside_; }
    // The state the frame's colour is chosen by, as the widget is now; the focus may lie on an
    // inner part (the line edit of a combo box or a date-time picker).
    TFlatFrameState FrameState() const {
        const QWidget* focus = QApplication::focusWidget();
        const bool focused = focus && (focus == this || this->isAncestorOf(focus));
        return TFlatFrameState{focused, this->isEnabled(), FrameReadOnly(), mouseInside_};
    }

protected:
    virtual bool FrameReadOnly() const { return false; }
    // The colour of the second ring; invalid for none.
    virtual QColor FrameInnerColor() const { return this->palette().color(QPalette::Base); }

    void PaintFlatFrame() {
        if (flatFrame_) PaintFlatFrameRings(*this, FrameState(), FrameInnerColor());
    }

    void enterEvent(QEnterEvent* event) override {
        mouseInside_ = true;
        Base::enterEvent(event);
        this->update();
    }
    void leaveEvent(QEvent* event) override {
        mouseInside_ = false;
        Base::leaveEvent(event);
        this->update();
    }
    void focusInEvent(QFocusEvent* event) override {
        Base::focusInEvent(event);
        this->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        Base::focusOutEvent(event);
        this->update();
    }
    void changeEvent(QEvent* event) override {
        Base::changeEvent(event);
        if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange) this->update();
    }

private:
    bool flatFrame_ = true;
    bool mouseInside_ = false;
};

}  // namespace kv
