/*
 * Creates, places, focuses and reads back the one time control that the model's form asks for.
 */
#include "ui/input/qt/CzytajCzasControl.h"

#include "ui/edits/qt/CzasEdit.h"

namespace kv {

std::unique_ptr<TCzytajCzasControl> TCzytajCzasControl::For(TfCzytajCos& model, QWidget& parent) {
    // Forms that are not timed get no control.
    if (!model.Timed()) return nullptr;
    return std::unique_ptr<TCzytajCzasControl>(new TCzytajCzasControl(model, parent));
}

TCzytajCzasControl::TCzytajCzasControl(TfCzytajCos& model, QWidget& parent) : model_(model) {
    // The Czas form gets the picker and every other timed form the TCzasEdit. Exactly one of
    // picker_ and edit_ is ever set, which Widget() relies on.
    if (model_.Rodzaj == TCzytajCosRodzaj::Czas) {
        picker_ = MakeCzasPicker(parent);
        picker_->SetTime(model_.Czas);
    } else {
        // Parented to parent, which owns and deletes the edit.
        edit_ = new TCzasEdit(&parent);
        edit_->Model() = model_.CzasEdit;
        edit_->Refresh();
    }
    Place();
}

QWidget& TCzytajCzasControl::Widget() { return picker_ ? picker_->Widget() : *edit_; }

void TCzytajCzasControl::Place() {
    const TCzytajCosRect& r = model_.CzasPos;
    Widget().setGeometry(r.Left, r.Top, r.Width, r.Height);
}

void TCzytajCzasControl::Focus() {
    // Takes the focus only when the model asks for it.
    if (model_.CzasFocused) Widget().setFocus(Qt::ActiveWindowFocusReason);
}

void TCzytajCzasControl::Pull() {
    if (picker_) {
        model_.Czas = picker_->Time();
    } else {
        // The typed text goes into the edit's model first, so the whole model copied to CzasEdit
        // carries it.
        edit_->Model().Text = edit_->text().toStdString();
        model_.CzasEdit = edit_->Model();
    }
}

}  // namespace kv
